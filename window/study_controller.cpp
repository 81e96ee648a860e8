/*
 * Runs a study of the session's formula through the runner and spreads its outcome over the panel,
 * the marks on the plot area and the readout. Start records the formula and range before the
 * runner begins, and Finished fills the panel, then the points and marks. The recorded formula
 * also tells whether a study is current: FollowView repeats it over the new range, and PointsOf
 * answers only for it.
 */
#include "study_controller.h"

#include <QLabel>
#include <algorithm>
#include <exception>

#include "platform/locale_separator.h"
#include "plot/audio_trace.h"
#include "plot/marks.h"
#include "plot/scale.h"
#include "readout.h"
#include "study_panel.h"
#include "study_runner.h"
#include "window/curve_panel.h"
#include "window/plot_area.h"

namespace utracciax {

StudyController::StudyController(const std::unique_ptr<plot::Session>& session,
                                 const Parts& parts, QObject* parent)
    : QObject(parent), session_(session), parts_(parts), runner_(new StudyRunner(this)) {
  connect(runner_, &StudyRunner::Progressed, parts_.panel, &StudyPanel::ShowProgress);
  connect(runner_, &StudyRunner::Finished, this, &StudyController::Finished);
}

void StudyController::Study(const QString& rejection) {
  parts_.tabs->setCurrentWidget(parts_.panel);
  const fcalcd::Formula& formula = session_->Formula();
  if (formula.Accepted()) {
    Start(formula);
    return;
  }
  Dismiss();
  if (formula.SyntaxError() == 0)
    parts_.panel->ShowMessage(
        {QStringLiteral("Nessuna formula da studiare:"),
         QString::fromUtf8("  scrivi la F(x) e premi «Inserisci F(x)»")});
  else
    parts_.panel->ShowMessage({QStringLiteral("F(x) errata: la formula non viene studiata"),
                               QStringLiteral("  ") + rejection});
}

// The formula is taken by value because FollowView passes the one held in studied_, which Dismiss
// resets before it is stored again.
void StudyController::Start(fcalcd::Formula formula) {
  Dismiss();
  studied_ = std::move(formula);
  studiedRange_ = session_->Range();
  parts_.panel->ShowStudying(studied_->Typed(), studiedRange_.XMin, studiedRange_.XMax,
                             platform::DecimalSeparator());
  runner_->Start(*studied_, studiedRange_.XMin, studiedRange_.XMax);
}

// The panel comes first, since ShowMarks reads the lines it holds. A study that is not complete
// leaves points_ empty.
void StudyController::Finished(const StudyResult& result) {
  parts_.panel->ShowStudy(result, platform::DecimalSeparator());
  points_.clear();
  if (result.study.outcome == analysis::StudyOutcome::Complete)
    points_ = plot::StudyPoints(result.study);
  ShowMarks();
}

// Stops only a running study, so a finished one keeps its panel and marks. Resetting studied_
// keeps the next FollowView from starting the cancelled study again.
void StudyController::Cancel() {
  if (!runner_->Studying()) return;
  runner_->Cancel();
  studied_.reset();
  parts_.panel->ShowCancelled();
}

void StudyController::Dismiss() {
  runner_->Cancel();
  studied_.reset();
  points_.clear();
  parts_.panel->Clear();
  markOfLine_.clear();
  parts_.plotArea->ShowMarks({}, std::nullopt);
  emit MarksChanged();
}

void StudyController::StopAll() {
  Cancel();
  runner_->StopAll();
}

void StudyController::FollowView() {
  if (studied_)
    Start(*studied_);
  else
    Dismiss();
}

bool StudyController::Studying() const { return runner_->Studying(); }

// The x bounds are compared exactly, and a change of the y range alone does not matter. While a
// study runs the result is empty, as Dismiss has cleared the points.
std::vector<double> StudyController::PointsOf(const fcalcd::Formula& formula,
                                              const plot::PlotRange& range) const {
  if (studied_ && studied_->Typed() == formula.Typed() && studiedRange_.XMin == range.XMin &&
      studiedRange_.XMax == range.XMax)
    return points_;
  return {};
}

void StudyController::ShowMarks() {
  const std::vector<analysis::ReportLine>& lines = parts_.panel->Lines();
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
  parts_.plotArea->ShowMarks(std::move(marks), std::nullopt);
  emit MarksChanged();
}

void StudyController::ChoosePoint(int line) {
  const plot::Session& session = *session_;
  const analysis::ReportLine& point = parts_.panel->Lines().at(static_cast<std::size_t>(line));
  const plot::PlaneGeometry& geometry = session.Geometry();
  // The column whose x is nearest the point's, the row of its value (of 0
  // for a point without one), as the mouse there would read them.
  std::int32_t column = 0;
  // Stays the centre row if the conversion below throws, while a column already found is kept.
  std::int32_t row = geometry.CentreY;
  try {
    // The column first, on its own: a value too far off for any row still
    // puts the readout at the point's column.
    column = plot::ColumnNearestX(geometry, session.Range(), *point.x);
    row = plot::PixelOfPoint(geometry, session.Range(), *point.x, point.y.value_or(0)).Row;
  } catch (const std::exception&) {
    // A range that gives no column or no row: the readout says so itself.
  }
  const char separator = platform::DecimalSeparator();
  parts_.readout->setText(PointReading(column, row, session, separator));
  parts_.tabs->ShowValues(CurveValues(column, session, separator));
  const std::optional<std::size_t> chosen = static_cast<std::size_t>(line) < markOfLine_.size()
                                                ? markOfLine_[static_cast<std::size_t>(line)]
                                                : std::nullopt;
  // The same marks are handed back with another one singled out; none is singled out for a line
  // that has no mark.
  parts_.plotArea->ShowMarks(parts_.plotArea->Marks(), chosen);
}

}  // namespace utracciax
