// The panel right of the plot area, below the readout: a tab "Curve" with
// the legend (one row per curve of the plane, in order: a check box that
// shows or hides it, its colour, the formula as typed, marked when it was
// rejected, and its value under the mouse) and the check boxes of the view:
// "Curve a colori", "Assi nell'origine", "Curva interrotta dove non è
// calcolata". A tab widget, so that more tabs can join it. Nothing of it is in
// the tab order of the 37 controls: it takes the focus only when clicked.
#pragma once

#include <QStringList>
#include <QTabWidget>
#include <optional>

#include "plot/session.h"

class QCheckBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace utracciax {

// Where "Curve a colori" is remembered between runs (QSettings, the user's
// scope, under the application's names).
inline constexpr const char* kColoursSetting = "curve/colori";
// Likewise "Assi nell'origine" and "Curva interrotta dove non è calcolata".
inline constexpr const char* kAxesAtOriginSetting = "piano/assi_nell_origine";
inline constexpr const char* kGapsSetting = "curve/interrotte";

class CurvePanel : public QTabWidget {
  Q_OBJECT

public:
  explicit CurvePanel(QWidget* parent = nullptr);

  QTreeWidget* CurveList() const { return list_; }
  QCheckBox* ColoursBox() const { return colours_; }
  QCheckBox* AxesAtOriginBox() const { return axesAtOrigin_; }
  QCheckBox* GapsBox() const { return gaps_; }

  // One row per curve of the session, in order, in the colours it draws.
  void ShowCurves(const plot::Session& session);

  // The value column, row by row; rows beyond `values` are left empty.
  void ShowValues(const QStringList& values);

  // The font of what the tabs show (the tabs' own names keep the
  // desktop's).
  void SetPageFont(const QFont& font);

  // The curve whose row is selected, if one is; the keyboard explores it.
  std::optional<int> SelectedCurve() const;
  void SelectCurve(int index);

signals:
  // The user checked or unchecked curve `index`'s box.
  void ShownChanged(int index, bool shown);
  // The user switched "Curve a colori".
  void ColoursChanged(bool colours);
  // The user switched "Assi nell'origine", "Curva interrotta dove non è
  // calcolata".
  void AxesAtOriginChanged(bool axesAtOrigin);
  void GapsChanged(bool gaps);

private:
  void ItemChanged(QTreeWidgetItem* item, int column);

  QTreeWidget* list_ = nullptr;
  QCheckBox* colours_ = nullptr;
  QCheckBox* axesAtOrigin_ = nullptr;
  QCheckBox* gaps_ = nullptr;
};

}  // namespace utracciax
