// "Studio di f(x)" and what follows it: the formula studied and its range,
// the report's points marked over the plot area, a report line chosen, the
// study made again for a new view. The studies themselves run on the
// StudyRunner's thread; the StudyPanel shows them. The window only asks.
#pragma once

#include <QObject>
#include <QString>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "engine/fcalcd.h"
#include "plot/plane.h"
#include "plot/session.h"

class QLabel;

namespace utracciax {

class CurvePanel;
class PlotArea;
class StudyPanel;
class StudyRunner;
struct StudyResult;

class StudyController : public QObject {
  Q_OBJECT

public:
  // The window's widgets the study shows itself on.
  struct Parts {
    StudyPanel* panel = nullptr;   // the report, a tab of `tabs`
    CurvePanel* tabs = nullptr;    // the legend's values at a chosen point
    PlotArea* plotArea = nullptr;  // the marks
    QLabel* readout = nullptr;     // the reading at a chosen point
  };

  // `session` is the window's, which an opened work replaces: it is read
  // through the pointer each time.
  StudyController(const std::unique_ptr<plot::Session>& session, const Parts& parts,
                  QObject* parent);

  // "Studio di f(x)": the formula last judged over the current range; a
  // formula that was not judged or was rejected (`rejection` says where)
  // gets the panel's message instead.
  void Study(const QString& rejection);
  // Stops the study that runs, if any; the panel says so.
  void Cancel();
  // Neither report nor marks: the plane has been drawn afresh.
  void Dismiss();
  // Cancels every study and waits for the study's thread.
  void StopAll();
  // A new view: the study shown, or running, is made again over the
  // current range; a panel without a study is emptied.
  void FollowView();
  // The readout at the point of the report's line `line`, its mark singled
  // out.
  void ChoosePoint(int line);

  bool Studying() const;
  const StudyRunner& Runner() const { return *runner_; }
  // The study's points of the report shown, when it is the study of
  // `formula` over the x range of `range`; otherwise none.
  std::vector<double> PointsOf(const fcalcd::Formula& formula,
                               const plot::PlotRange& range) const;

signals:
  // The marks over the plot area came or went: what the plot shows changed.
  void MarksChanged();

private:
  void Start(fcalcd::Formula formula);
  void Finished(const StudyResult& result);
  // One mark per pixel: the points of the report's lines with a value,
  // where the trace would draw them in the range studied.
  void ShowMarks();

  const std::unique_ptr<plot::Session>& session_;
  Parts parts_;
  StudyRunner* runner_ = nullptr;
  // The formula of the study shown or running, and its range.
  std::optional<fcalcd::Formula> studied_;
  plot::PlotRange studiedRange_;
  // For each line of the report, the index of its mark, if it has one.
  std::vector<std::optional<std::size_t>> markOfLine_;
  // The points of the study shown, complete, for the clicks of the curve
  // heard.
  std::vector<double> points_;
};

}  // namespace utracciax
