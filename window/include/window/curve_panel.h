// The panel right of the plot area, below the readout: a tab "Curve" with
// the legend (one row per curve of the plane, in order: a check box that
// shows or hides it, its colour, the formula as typed, marked when it was
// rejected, and its value under the mouse) and the check box "Curve a
// colori". A tab widget, so that more tabs can join it. Nothing of it is in
// the tab order of the 37 controls: it takes the focus only when clicked.
#pragma once

#include <QStringList>
#include <QTabWidget>

#include "plot/session.h"

class QCheckBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace utracciax {

// Where "Curve a colori" is remembered between runs (QSettings, the user's
// scope, under the application's names).
inline constexpr const char* kColoursSetting = "curve/colori";

class CurvePanel : public QTabWidget {
  Q_OBJECT

public:
  explicit CurvePanel(QWidget* parent = nullptr);

  QTreeWidget* CurveList() const { return list_; }
  QCheckBox* ColoursBox() const { return colours_; }

  // One row per curve of the session, in order, in the colours it draws.
  void ShowCurves(const plot::Session& session);

  // The value column, row by row; rows beyond `values` are left empty.
  void ShowValues(const QStringList& values);

signals:
  // The user checked or unchecked curve `index`'s box.
  void ShownChanged(int index, bool shown);
  // The user switched "Curve a colori".
  void ColoursChanged(bool colours);

private:
  void ItemChanged(QTreeWidgetItem* item, int column);

  QTreeWidget* list_ = nullptr;
  QCheckBox* colours_ = nullptr;
};

}  // namespace utracciax
