// The curves' colours. By default every curve is black, as "Disegna" has
// always drawn it; with colours on, the k-th curve of a plane takes the k-th
// colour of a palette that reads well on white and for colour-blind eyes
// (Okabe and Ito's, without its yellow, too faint on white), black first.
#pragma once

#include <QColor>
#include <array>
#include <cstddef>

#include "plot/plane.h"

namespace plot {

// The sky blue last: it is the nearest to the grid's own (166, 202, 240),
// so only a seventh curve gets it. The red of a shifted zero line is kept
// away from the early curves too: the vermilion comes third.
inline constexpr std::array<QRgb, 7> kCurvePalette = {
    kBlack,
    qRgb(0x00, 0x72, 0xB2),  // blue
    qRgb(0xD5, 0x5E, 0x00),  // vermilion
    qRgb(0x00, 0x9E, 0x73),  // bluish green
    qRgb(0xCC, 0x79, 0xA7),  // reddish purple
    qRgb(0xE6, 0x9F, 0x00),  // orange
    qRgb(0x56, 0xB4, 0xE9),  // sky blue
};

// The pen of the curve with colour index `index` (its place among the
// curves of its plane, from 0); the palette starts again after its last.
inline QRgb CurveColour(std::size_t index, bool colours) {
  return colours ? kCurvePalette[index % kCurvePalette.size()] : kBlack;
}

}  // namespace plot
