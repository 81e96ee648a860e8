// Exploring a curve from the keyboard: a point moved column by column along
// a traced curve, and from one of the study's points to the next, each said
// on the readout's lines and to a screen reader, for a student who cannot
// see the plot. The point is a ring over the picture, never in it.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <exception>
#include <map>

#include "accessibility.h"
#include "numeric/number_text.h"
#include "platform/locale_separator.h"
#include "plot/marks.h"
#include "plot/scale.h"
#include "readout.h"
#include "study_panel.h"
#include "window/frm_funzioni.h"

namespace utracciax {

namespace {

const QString kPlotName = QStringLiteral("Piano cartesiano");

}  // namespace

// Before the study in the plot area's menu: both are about the curve.
void TfrmFunzioni::CreateTraceAction() {
  // Ctrl+Shift+T: no access key of the window is a Ctrl key, and Ctrl+T
  // (the study) stays as it was.
  actEsploraCurva = AddCommand("actEsploraCurva", "Esplora la curva",
                               {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T)},
                               &TfrmFunzioni::actEsploraCurvaTriggered);
  pntPianoCartesiano->insertAction(actStudio, actEsploraCurva);
  connect(pntPianoCartesiano, &PlotArea::TraceKeyPressed, this, &TfrmFunzioni::TraceKey);
  connect(pntPianoCartesiano, &PlotArea::TraceFocusLost, this, &TfrmFunzioni::StopTrace);
}

void TfrmFunzioni::actEsploraCurvaTriggered() {
  const std::vector<plot::Curve>& curves = session_->Curves();
  if (!session_->PlaneDrawn() || curves.empty()) return;
  const std::optional<int> selected = tabPannello->SelectedCurve();
  traceCurve_ = selected && *selected < static_cast<int>(curves.size())
                    ? static_cast<std::size_t>(*selected)
                    : curves.size() - 1;
  tabPannello->SelectCurve(static_cast<int>(traceCurve_));
  const plot::PlaneGeometry& geometry = session_->Geometry();
  // Where the eye would start: the mouse, else the y axis, else the middle.
  traceColumn_ = geometry.CentreX;
  if (pointer_) {
    traceColumn_ = pointer_->x();
  } else if (const plot::PlotRange& r = session_->Range();
             std::min(r.XMin, r.XMax) <= 0 && 0 <= std::max(r.XMin, r.XMax)) {
    try {
      traceColumn_ = plot::ColumnNearestX(geometry, r, 0.0);
    } catch (const std::exception&) {
      // Steps past the double range: the middle column it is.
    }
  }
  traceColumn_ = std::clamp(traceColumn_, 0, geometry.PlotWidth - 1);
  if (!Tracing()) focusBeforeTrace_ = QApplication::focusWidget();
  pntPianoCartesiano->SetTracing(true);
  pntPianoCartesiano->setFocus(Qt::ShortcutFocusReason);
  const plot::Curve& curve = curves[traceCurve_];
  ShowTraceAt(traceColumn_,
              QStringLiteral("Esplora la curva %1, %2, %3: frecce per muoversi, Pagina su e giù "
                             "per i punti dello studio, Esc per uscire. ")
                  .arg(traceCurve_ + 1)
                  .arg(ColourName(curve.colourIndex, session_->Colours()),
                       QString::fromLatin1(curve.formula.Typed().c_str())));
}

void TfrmFunzioni::StopTrace() {
  if (!Tracing()) return;
  pntPianoCartesiano->SetTracing(false);
  pntPianoCartesiano->setAccessibleName(kPlotName);
  lblLettura->clear();
  if (focusBeforeTrace_ && pntPianoCartesiano->hasFocus())
    focusBeforeTrace_->setFocus(Qt::OtherFocusReason);
  focusBeforeTrace_.clear();
}

void TfrmFunzioni::TraceKey(int key) {
  if (key == Qt::Key_Escape) {
    StopTrace();
    return;
  }
  // A command may have emptied the plane since: nothing left to explore.
  if (traceCurve_ >= session_->Curves().size() || !session_->PlaneDrawn()) {
    StopTrace();
    return;
  }
  // The last column the plot area shows.
  const std::int32_t last = session_->Geometry().PlotWidth - 1;
  switch (key) {
    case Qt::Key_Left:
      ShowTraceAt(std::max(0, traceColumn_ - 1));
      return;
    case Qt::Key_Right:
      ShowTraceAt(std::min(last, traceColumn_ + 1));
      return;
    case Qt::Key_Home:
      ShowTraceAt(0);
      return;
    case Qt::Key_End:
      ShowTraceAt(last);
      return;
    default:
      break;
  }
  // The study's points by column, those on one column said together (a
  // zero that is also the minimum).
  if (!pnlStudio->HasStudy()) {
    ShowTraceAt(traceColumn_, QStringLiteral("Nessuno studio mostrato. "));
    return;
  }
  struct Point {
    QStringList kinds;
    const analysis::ReportLine* line;
  };
  std::map<std::int32_t, Point> points;
  for (const analysis::ReportLine& line : pnlStudio->Lines()) {
    if (!line.x) continue;
    try {
      const std::int32_t column = plot::ColumnNearestX(session_->Geometry(), session_->Range(), *line.x);
      Point& point = points.try_emplace(column, Point{{}, &line}).first->second;
      const QString kind = PointKind(line.text);
      if (!point.kinds.contains(kind)) point.kinds << kind;
    } catch (const std::exception&) {
      // A point no column reaches is not one to go to.
    }
  }
  const auto next = key == Qt::Key_PageDown
                        ? points.upper_bound(traceColumn_)
                        : (points.lower_bound(traceColumn_) == points.begin()
                               ? points.end()
                               : std::prev(points.lower_bound(traceColumn_)));
  if (next == points.end()) {
    ShowTraceAt(traceColumn_, key == Qt::Key_PageDown
                                  ? QStringLiteral("Nessun punto dello studio più a destra. ")
                                  : QStringLiteral("Nessun punto dello studio più a sinistra. "));
    return;
  }
  const char separator = platform::DecimalSeparator();
  const analysis::ReportLine& line = *next->second.line;
  const auto number = [separator](double v) {
    return QString::fromStdString(numeric::FloatToStrDigits(v, kReadoutDigits, separator));
  };
  QString said = next->second.kinds.join(QStringLiteral(", ")) + QStringLiteral(": x = ") +
                 number(*line.x);
  if (line.y) said += QStringLiteral("; f(x) = ") + number(*line.y);
  // The point itself is what was asked for; the readout shows its column.
  ShowTraceAt(next->first, said, false);
}

void TfrmFunzioni::ShowTraceAt(std::int32_t column, const QString& before, bool sayReading) {
  traceColumn_ = column;
  const plot::Curve& curve = session_->Curves().at(traceCurve_);
  const char separator = platform::DecimalSeparator();
  const QString reading = TraceReading(column, curve.formula, *session_, separator);
  // The ring where "Disegna" drew the column: at its value, or on the zero
  // line where f is not computed, unless the curve is broken there; none
  // when that is off the area.
  std::optional<QPoint> pixel;
  try {
    const double x = plot::ColumnX(session_->Range(),
                                   plot::XStepFor(session_->Geometry(), session_->Range()), column);
    const fcalcd::Evaluation v = fcalcd::TryEvaluate(curve.formula, x);
    if (v.kind == fcalcd::Evaluation::Value)
      pixel = plot::MarkPixel(session_->Geometry(), session_->Range(), x, v.value);
    else if (v.kind == fcalcd::Evaluation::Failed && !session_->Gaps())
      pixel = plot::MarkPixel(session_->Geometry(), session_->Range(), x, 0.0);
  } catch (const std::exception&) {
    // Steps past the double range: no column to show.
  }
  pntPianoCartesiano->ShowTracePoint(pixel);
  lblLettura->setText(QStringLiteral("Curva %1: %2\n").arg(traceCurve_ + 1).arg(
                          QString::fromLatin1(curve.formula.Typed().c_str()).left(40)) +
                      QString(reading).replace(QStringLiteral("; "), QStringLiteral("\n")));
  tabPannello->ShowValues(CurveValues(column, *session_, separator));
  // The name of the focused object changes: a screen reader says it.
  pntPianoCartesiano->setAccessibleName(kPlotName + QStringLiteral(": ") + before +
                                        (sayReading ? reading : QString()));
}

}  // namespace utracciax
