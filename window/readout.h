// The readout beside the plot area: what lies under the mouse (the column's
// x, the row's y, the formula's value there), and where a rejected formula
// went wrong. Plain texts from the session's state; nothing is drawn.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <exception>

#include "engine/fcalcd.h"
#include "plot/session.h"
#include "plot/view.h"

namespace utracciax {

// Significant digits of the readout's numbers: enough to tell neighbouring
// columns apart, few enough to read at a glance.
inline constexpr int kReadoutDigits = 10;

// The three lines of the readout for pixel (column, row) of the plot area:
//   x = the x at which "Disegna" evaluates that column,
//   y = the value a curve drawn on that row has, in the current range and
//       shift,
//   f(x) = the value of the formula last checked at that x, "errore" when
//       the evaluation fails, or the message of the run-time error that
//       stops it.
// Numbers in the general format with the given decimal separator. No error
// escapes: one that a quantity raises is shown in its place.
QString PointReading(std::int32_t column, std::int32_t row, const plot::Session& session,
                     char decimalSeparator);

// The values of the session's curves, in order, at the x of column
// `column` (the x of the readout's first line), with the f(x) line's rules:
// the number, "errore", or the run-time error's message; that message for
// every curve when the steps to the column fail.
QStringList CurveValues(std::int32_t column, const plot::Session& session,
                        char decimalSeparator);

// The point the keyboard explores on a curve, as heard and as the readout
// shows it: "x = 1,57; f(x) = 1" at the column's x (the one "Disegna"
// evaluates there), "x = 0; f non è calcolata" where the evaluation fails,
// and the run-time error's message after it where one stops it.
QString TraceReading(std::int32_t column, const fcalcd::Formula& formula,
                     const plot::Session& session, char decimalSeparator);

// Why a view is not shown, on the readout's lines.
QString ViewRefusalText(plot::ViewRefusal refusal);

// Why a view kept in the history could not be entered again.
QString ViewNotEnteredText(const std::exception& error);

// A run-time error that stopped a curve while a view or the legend's boxes
// re-drew the plane, on the readout's lines rather than in a box.
QString RedrawErrorText(const std::exception& error);

// Where the check stopped, for the user: "Errore al carattere 7: ')'", or
// that the brackets do not balance, or that the formula is empty; empty for
// an accepted formula. `typed` is the formula's text as typed, whose
// characters the position counts.
QString RejectionText(const fcalcd::Rejection& where, const QString& typed);

}  // namespace utracciax
