// The window's study: "Studio di f(x)", its panel, its marks over the plot
// area, and the view it follows.
#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <exception>

#include "window/error_box.h"
#include "window/frm_funzioni.h"
#include "platform/locale_separator.h"
#include "plot/audio_trace.h"
#include "plot/marks.h"
#include "readout.h"
#include "plot/scale.h"
#include "study_panel.h"
#include "study_runner.h"

namespace utracciax {

// The panel right of the plot area, below the readout, the formula's help
// and the note of a text cut to a field's length; down to the foot of the
// restored window. Its tabs stand out of the controls' tab order.
void TfrmFunzioni::CreateStudyPanel() {
  // The second tab of the panel beside the legend.
  pnlStudio = new StudyPanel;
  tabPannello->addTab(pnlStudio, QStringLiteral("Studio"));
  for (QToolButton* scroll : tabPannello->tabBar()->findChildren<QToolButton*>())
    scroll->setFocusPolicy(Qt::NoFocus);

  studies_ = new StudyRunner(this);
  connect(studies_, &StudyRunner::Progressed, pnlStudio, &StudyPanel::ShowProgress);
  connect(studies_, &StudyRunner::Finished, this, &TfrmFunzioni::StudyFinished);
  connect(pnlStudio, &StudyPanel::CancelAsked, this, &TfrmFunzioni::CancelStudy);
  connect(pnlStudio, &StudyPanel::PointChosen, this, &TfrmFunzioni::ChooseStudyPoint);
  connect(pnlStudio, &StudyPanel::DrawAsked, this, &TfrmFunzioni::DrawDerivative);
}

// In the plot area's context menu, before the picture commands, and from
// the keyboard anywhere in the window.
void TfrmFunzioni::CreateStudyAction() {
  actStudio = AddCommand("actStudio", "Studio di f(x)", {QKeySequence(Qt::CTRL | Qt::Key_T)},
                         &TfrmFunzioni::actStudioTriggered);
  auto* separator = new QAction(this);
  separator->setSeparator(true);
  pntPianoCartesiano->insertActions(actCopiaImmagine, {actStudio, separator});
}

void TfrmFunzioni::actStudioTriggered() {
  tabPannello->setCurrentWidget(pnlStudio);
  const fcalcd::Formula& formula = session_->Formula();
  if (formula.Accepted()) {
    StartStudy(formula);
    return;
  }
  DismissStudy();
  if (formula.SyntaxError() == 0)
    pnlStudio->ShowMessage(
        {QStringLiteral("Nessuna formula da studiare:"),
         QString::fromUtf8("  scrivi la F(x) e premi «Inserisci F(x)»")});
  else
    pnlStudio->ShowMessage({QStringLiteral("F(x) errata: la formula non viene studiata"),
                            QStringLiteral("  ") + rejection_});
}

void TfrmFunzioni::StartStudy(fcalcd::Formula formula) {
  DismissStudy();
  studied_ = std::move(formula);
  studiedRange_ = session_->Range();
  pnlStudio->ShowStudying(studied_->Typed(), studiedRange_.XMin, studiedRange_.XMax,
                          platform::DecimalSeparator());
  studies_->Start(*studied_, studiedRange_.XMin, studiedRange_.XMax);
}

void TfrmFunzioni::StudyFinished(const StudyResult& result) {
  pnlStudio->ShowStudy(result, platform::DecimalSeparator());
  studyPoints_.clear();
  if (result.study.outcome == analysis::StudyOutcome::Complete)
    studyPoints_ = plot::StudyPoints(result.study);
  ShowStudyMarks();
}

void TfrmFunzioni::CancelStudy() {
  ShowPendingView();  // a study the view started is one to stop
  if (!studies_->Studying()) return;
  studies_->Cancel();
  studied_.reset();
  pnlStudio->ShowCancelled();
}

void TfrmFunzioni::DismissStudy() {
  studies_->Cancel();
  studied_.reset();
  studyPoints_.clear();
  pnlStudio->Clear();
  markOfLine_.clear();
  pntPianoCartesiano->ShowMarks({}, std::nullopt);
  DescribePlot();
}

void TfrmFunzioni::StopStudies() {
  CancelStudy();
  studies_->StopAll();
}

void TfrmFunzioni::StudyFollowsView() {
  if (studied_)
    StartStudy(*studied_);
  else
    DismissStudy();
}

// One mark per pixel: the points of the report's lines with a value, where
// the trace would draw them in the range studied.
void TfrmFunzioni::ShowStudyMarks() {
  const std::vector<analysis::ReportLine>& lines = pnlStudio->Lines();
  std::vector<QPoint> marks;
  markOfLine_.assign(lines.size(), std::nullopt);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].x || !lines[i].y) continue;
    const std::optional<QPoint> pixel =
        plot::MarkPixel(session_->Geometry(), studiedRange_, *lines[i].x, *lines[i].y);
    if (!pixel) continue;
    const auto same = std::find(marks.begin(), marks.end(), *pixel);
    markOfLine_[i] = static_cast<std::size_t>(same - marks.begin());
    if (same == marks.end()) marks.push_back(*pixel);
  }
  pntPianoCartesiano->ShowMarks(std::move(marks), std::nullopt);
  DescribePlot();
}

void TfrmFunzioni::ChooseStudyPoint(int line) {
  const analysis::ReportLine& point = pnlStudio->Lines().at(static_cast<std::size_t>(line));
  const plot::PlaneGeometry& geometry = session_->Geometry();
  // The column whose x is nearest the point's, the row of its value (of 0
  // for a point without one), as the mouse there would read them.
  std::int32_t column = 0;
  std::int32_t row = geometry.CentreY;
  try {
    // The column first, on its own: a value too far off for any row still
    // puts the readout at the point's column.
    column = plot::ColumnNearestX(geometry, session_->Range(), *point.x);
    row = plot::PixelOfPoint(geometry, session_->Range(), *point.x, point.y.value_or(0)).Row;
  } catch (const std::exception&) {
    // A range that gives no column or no row: the readout says so itself.
  }
  const char separator = platform::DecimalSeparator();
  lblLettura->setText(PointReading(column, row, *session_, separator));
  tabPannello->ShowValues(CurveValues(column, *session_, separator));
  const std::optional<std::size_t> chosen = static_cast<std::size_t>(line) < markOfLine_.size()
                                                ? markOfLine_[static_cast<std::size_t>(line)]
                                                : std::nullopt;
  pntPianoCartesiano->ShowMarks(pntPianoCartesiano->Marks(), chosen);
}

void TfrmFunzioni::DrawDerivative(const QString& formula) {
  txtFunzione->setText(formula);
  // Through the buttons, as the user would: the verdict, the error box of a
  // run-time error, the curve joining the plane's curves.
  btnInserisciFn->click();
  btnDisegna->click();
}

platform::Canvas TfrmFunzioni::PictureOut() const {
  platform::Canvas picture = session_->Canvas();
  if (pnlStudio->chkIncludiSegni->isChecked())
    plot::DrawMarks(picture, pntPianoCartesiano->Marks(), pntPianoCartesiano->ChosenMark());
  return picture;
}

// Esc stops a study wherever the focus is, unless the widget with the focus
// takes the key for itself.
void TfrmFunzioni::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) ShowPendingView();
  if (event->key() == Qt::Key_Escape && studies_->Studying()) {
    CancelStudy();
    event->accept();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

}  // namespace utracciax
