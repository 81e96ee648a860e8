#include "trace_controller.h"

#include <QApplication>
#include <QLabel>
#include <QStringList>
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
#include "window/curve_panel.h"
#include "window/plot_area.h"

namespace utracciax {

namespace {

const QString kPlotName = QStringLiteral("Piano cartesiano");

}  // namespace

TraceController::TraceController(const std::unique_ptr<plot::Session>& session,
                                 const Parts& parts, QObject* parent)
    : QObject(parent), session_(session), parts_(parts) {}

bool TraceController::Tracing() const { return parts_.plotArea->Tracing(); }

void TraceController::Start(std::optional<QPoint> pointer) {
  const plot::Session& session = *session_;
  const std::vector<plot::Curve>& curves = session.Curves();
  if (!session.PlaneDrawn() || curves.empty()) return;
  const std::optional<int> selected = parts_.legend->SelectedCurve();
  curve_ = selected && *selected < static_cast<int>(curves.size())
               ? static_cast<std::size_t>(*selected)
               : curves.size() - 1;
  parts_.legend->SelectCurve(static_cast<int>(curve_));
  const plot::PlaneGeometry& geometry = session.Geometry();
  // Where the eye would start: the mouse, else the y axis, else the middle.
  column_ = geometry.CentreX;
  if (pointer) {
    column_ = pointer->x();
  } else if (const plot::PlotRange& r = session.Range();
             std::min(r.XMin, r.XMax) <= 0 && 0 <= std::max(r.XMin, r.XMax)) {
    try {
      column_ = plot::ColumnNearestX(geometry, r, 0.0);
    } catch (const std::exception&) {
      // Steps past the double range: the middle column it is.
    }
  }
  column_ = std::clamp(column_, 0, geometry.PlotWidth - 1);
  if (!Tracing()) focusBefore_ = QApplication::focusWidget();
  parts_.plotArea->SetTracing(true);
  parts_.plotArea->setFocus(Qt::ShortcutFocusReason);
  const plot::Curve& curve = curves[curve_];
  ShowAt(column_,
         QStringLiteral("Esplora la curva %1, %2, %3: frecce per muoversi, Pagina su e giù "
                        "per i punti dello studio, Esc per uscire. ")
             .arg(curve_ + 1)
             .arg(ColourName(curve.colourIndex, session.Colours()),
                  QString::fromLatin1(curve.formula.Typed().c_str())));
}

void TraceController::Stop() {
  if (!Tracing()) return;
  parts_.plotArea->SetTracing(false);
  parts_.plotArea->setAccessibleName(kPlotName);
  parts_.readout->clear();
  if (focusBefore_ && parts_.plotArea->hasFocus()) focusBefore_->setFocus(Qt::OtherFocusReason);
  focusBefore_.clear();
}

void TraceController::FollowCommand() {
  if (!Tracing()) return;
  if (curve_ < session_->Curves().size() && session_->PlaneDrawn())
    ShowAt(std::min(column_, session_->Geometry().PlotWidth - 1));
  else
    Stop();
}

void TraceController::Key(int key) {
  if (key == Qt::Key_Escape) {
    Stop();
    return;
  }
  // A command may have emptied the plane since: nothing left to explore.
  if (curve_ >= session_->Curves().size() || !session_->PlaneDrawn()) {
    Stop();
    return;
  }
  // The last column the plot area shows.
  const std::int32_t last = session_->Geometry().PlotWidth - 1;
  switch (key) {
    case Qt::Key_Left:
      ShowAt(std::max(0, column_ - 1));
      return;
    case Qt::Key_Right:
      ShowAt(std::min(last, column_ + 1));
      return;
    case Qt::Key_Home:
      ShowAt(0);
      return;
    case Qt::Key_End:
      ShowAt(last);
      return;
    default:
      GoToStudyPoint(key == Qt::Key_PageDown);
  }
}

void TraceController::GoToStudyPoint(bool right) {
  if (!parts_.study->HasStudy()) {
    ShowAt(column_, QStringLiteral("Nessuno studio mostrato. "));
    return;
  }
  // The study's points by column, those on one column said together (a
  // zero that is also the minimum).
  struct Point {
    QStringList kinds;
    const analysis::ReportLine* line;
  };
  std::map<std::int32_t, Point> points;
  for (const analysis::ReportLine& line : parts_.study->Lines()) {
    if (!line.x) continue;
    try {
      const std::int32_t column =
          plot::ColumnNearestX(session_->Geometry(), session_->Range(), *line.x);
      Point& point = points.try_emplace(column, Point{{}, &line}).first->second;
      const QString kind = PointKind(line.text);
      if (!point.kinds.contains(kind)) point.kinds << kind;
    } catch (const std::exception&) {
      // A point no column reaches is not one to go to.
    }
  }
  const auto next = right ? points.upper_bound(column_)
                          : (points.lower_bound(column_) == points.begin()
                                 ? points.end()
                                 : std::prev(points.lower_bound(column_)));
  if (next == points.end()) {
    ShowAt(column_, right ? QStringLiteral("Nessun punto dello studio più a destra. ")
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
  ShowAt(next->first, said, false);
}

void TraceController::ShowAt(std::int32_t column, const QString& before, bool sayReading) {
  const plot::Session& session = *session_;
  column_ = column;
  const plot::Curve& curve = session.Curves().at(curve_);
  const char separator = platform::DecimalSeparator();
  const QString reading = TraceReading(column, curve.formula, session, separator);
  // The ring where "Disegna" drew the column: at its value, or on the zero
  // line where f is not computed, unless the curve is broken there; none
  // when that is off the area.
  std::optional<QPoint> pixel;
  try {
    const double x =
        plot::ColumnX(session.Range(), plot::XStepFor(session.Geometry(), session.Range()), column);
    const fcalcd::Evaluation v = fcalcd::TryEvaluate(curve.formula, x);
    if (v.kind == fcalcd::Evaluation::Value)
      pixel = plot::MarkPixel(session.Geometry(), session.Range(), x, v.value);
    else if (v.kind == fcalcd::Evaluation::Failed && !session.Gaps())
      pixel = plot::MarkPixel(session.Geometry(), session.Range(), x, 0.0);
  } catch (const std::exception&) {
    // Steps past the double range: no column to show.
  }
  parts_.plotArea->ShowTracePoint(pixel);
  parts_.readout->setText(QStringLiteral("Curva %1: %2\n").arg(curve_ + 1).arg(
                              QString::fromLatin1(curve.formula.Typed().c_str()).left(40)) +
                          QString(reading).replace(QStringLiteral("; "), QStringLiteral("\n")));
  parts_.legend->ShowValues(CurveValues(column, session, separator));
  // The name of the focused object changes: a screen reader says it.
  parts_.plotArea->setAccessibleName(kPlotName + QStringLiteral(": ") + before +
                                     (sayReading ? reading : QString()));
}

}  // namespace utracciax
