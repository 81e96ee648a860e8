// Fonts by the names the layout uses, resolved to installed ones: Liberation
// Sans for Arial, Liberation Serif for Times New Roman, the desktop's sans
// serif for MS Sans Serif. Sizes are pixel heights.
#pragma once

#include <QFont>
#include <QString>

namespace platform {

// Registers the substitutions once; call after the QGuiApplication exists.
void InstallFontSubstitutes();

// A font by layout name and pixel size. `antialiased` false gives crisp,
// repeatable pixels, as the plot area's labels need.
QFont LayoutFont(const QString& family, int pixelSize, bool bold = false,
                 bool italic = false, bool antialiased = true);

// The plot area's font: MS Sans Serif 11 px, regular, without antialiasing.
QFont PlotAreaFont();

}  // namespace platform
