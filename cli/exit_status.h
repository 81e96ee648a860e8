// The exit statuses of tracciax-cli. Scripts test them, so they never change.
#pragma once

#include <sysexits.h>

namespace cli {

inline constexpr int kExitOk = 0;
// check, derive and study: the formula is rejected. plot: the picture could
// not be written.
inline constexpr int kExitRejected = 1;
inline constexpr int kExitPictureNotWritten = 1;
// plot and study: a range text does not convert; no plane is drawn, no
// picture written, nothing studied.
inline constexpr int kExitRangeError = 2;
// eval: lines came on standard input and not one of them held an x.
inline constexpr int kExitNoNumber = 2;
// plot: a command raised an error the window would show in its error box;
// the picture is written as it stands when the run stopped.
inline constexpr int kExitRunError = 3;
// study: the study spent the evaluations or the time (2 s) one study may
// take before it was complete; nothing is printed.
inline constexpr int kExitStudyStopped = 3;
// derive: the derivative's text would pass the length the analysis allows
// (as from a product of very many factors); nothing is printed.
inline constexpr int kExitDerivativeTooLong = 4;
// plot --work and study --work: the work file could not be read, or is no
// good work; its reason on standard error, nothing drawn or studied.
inline constexpr int kExitWorkUnreadable = 5;
// Bad usage: an unknown command or option, a missing or malformed argument.
inline constexpr int kExitUsage = EX_USAGE;
// check, eval, derive and study: standard output could not be written.
inline constexpr int kExitOutputError = EX_IOERR;

}  // namespace cli
