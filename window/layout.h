// The main window's layout: where each of the 37 controls stands, its size,
// caption, font and colours, and the tab order. Data, read once when the
// window is made.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <functional>

class QPushButton;
class QWidget;

namespace utracciax {

class TfrmFunzioni;

// The window's place and size when restored: outer 1046 x 733 at 186, 139,
// that is a client area of 1038 x 706 inside a frame of 4 pixels and a
// 23-pixel caption.
inline constexpr int kRestoredLeft = 186;
inline constexpr int kRestoredTop = 139;
inline constexpr int kRestoredClientWidth = 1038;
inline constexpr int kRestoredClientHeight = 706;

// The window's own font: MS Sans Serif, 11-pixel characters.
QFont WindowFont();

// A colour of a widget's palette.
void SetColour(QWidget* widget, QPalette::ColorRole role, QRgb colour);

// A button's click, to be wired to one of the window's handlers.
using ConnectButton = std::function<void(QPushButton*, void (TfrmFunzioni::*handler)())>;

// Makes the 37 controls on `content` at their places, stores each in its
// member of `window`, hands each button to `connect` with its handler, and
// sets the tab order.
void CreateControls(TfrmFunzioni& window, QWidget* content, const ConnectButton& connect);

}  // namespace utracciax
