// The user's work as a file: the curves in order, the fields as they stand,
// the colours, the plane and the views' history, written as lines of text a
// person can read ("tracciax-lavoro 2", then "name: value" lines, then
// "fine"). Reading is strict: a file that is not a work, is cut short, is
// damaged, comes from a newer version or is too large is refused whole, with
// the reason, so the window changes nothing for it. Nothing here draws; the
// front ends replay a Work with their own commands.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "plot/plane.h"

namespace plot {

class Navigator;
class Session;

// The format this version writes; it reads it and every older one, and
// refuses a larger one as coming from a newer version. Format 2 added
// "segni-dello-studio"; a format 1 file opens with the study's marks left
// out of the picture, as every work was before.
inline constexpr int kWorkFormat = 3;
// The file's first line, before the format.
inline constexpr const char* kWorkMagic = "tracciax-lavoro";
inline constexpr const char* kWorkSuffix = "tracciax";

// The bounds a work keeps within. A field holds 32,767 characters, so no
// text of a work is longer; the file itself is refused by its size before a
// byte of it is read, so a gigabyte costs nothing. The counts keep a
// hand-made file from asking for more work than any session gives.
inline constexpr std::size_t kWorkTextLimit = 32767;
inline constexpr std::int64_t kWorkSizeLimit = 4 << 20;
inline constexpr std::size_t kWorkCurveLimit = 1000;
inline constexpr std::size_t kWorkViewLimit = 10000;  // on each side of the current view

// What the plane of a work shows.
enum class WorkPlane {
  None,  // nothing drawn yet
  Axes,  // "Disegna Assi" at the starting range: no range was ever entered
  View,  // the history's current view, entered as "Inserisci X , Y" enters it
};

struct WorkCurve {
  std::string typed;  // Latin-1 bytes, as the session checked it
  std::size_t colourIndex = 0;
  bool shown = true;
};

// A work read or to be written. Texts the session holds (curves, views,
// the formula judged) are its Latin-1 bytes; the fields' texts are UTF-8,
// since a field may hold any character.
struct Work {
  char separator = ',';  // the decimal separator the range texts were typed with
  bool colours = false;  // "Curve a colori"
  bool studyMarks = false;  // "Includi i segni dello studio"
  // "Assi nell'origine" and "Curva interrotta dove non è calcolata"; a
  // work written before they were kept leaves the window's as they are.
  std::optional<bool> axesAtOrigin;
  std::optional<bool> gaps;
  std::string formulaField;
  RangeTexts rangeFields;
  WorkPlane plane = WorkPlane::None;
  std::vector<RangeTexts> behind;  // the views before the current one, the oldest first
  std::optional<RangeTexts> current;
  std::vector<RangeTexts> ahead;  // the views after it, the nearest first
  std::optional<RangeTexts> entered;  // the range last entered with "Inserisci X , Y"
  std::optional<std::string> judged;  // the formula last judged, if any was
  std::vector<WorkCurve> curves;
};

// Why a file was refused.
struct WorkProblem {
  enum class Kind {
    Unreadable,   // the system could not open or read it: `detail` says why
    NotAFile,     // a folder, a device, a pipe
    TooLarge,     // `size` bytes, beyond kWorkSizeLimit
    Empty,
    NotAWork,     // the first line is not "tracciax-lavoro N"
    Newer,        // format `format`, beyond kWorkFormat
    CutShort,     // the last line is not "fine"
    Damaged,      // line `line` is wrong: `detail` says how
  };
  Kind kind = Kind::Damaged;
  std::size_t line = 0;
  std::string detail;  // UTF-8, Italian
  std::int64_t size = 0;
  std::string format;  // the digits of a newer format
};

// The work of a session and its navigator, with the fields' texts the front
// end holds. A history longer than kWorkViewLimit on a side keeps the views
// nearest the current one.
Work WorkOf(const Session& session, const Navigator& navigator, char separator,
            const std::string& formulaField, const RangeTexts& rangeFields);

// The file's text, and the reading of one. ParseWork gives false and the
// problem when the text is refused; `work` is then left as it was.
std::string WorkText(const Work& work);
bool ParseWork(const std::string& text, Work& work, WorkProblem& problem);

// Reads `fileName` as a work: its size is judged before it is read, and
// only a regular file is read. False, with the problem, when refused.
bool ReadWorkFile(const QString& fileName, Work& work, WorkProblem& problem);

// Writes the work whole or not at all (platform::WriteWholeFile). False,
// with the reason in Italian, when it could not be written or is larger
// than a work may be.
bool WriteWorkFile(const QString& fileName, const Work& work, QString& reason);

// What the user reads for a refused file: the file's name and what is wrong.
QString WorkProblemText(const QString& fileName, const WorkProblem& problem);

// The range texts of a work typed with one separator, as typed with
// another: the views and the range fields.
void UseSeparator(Work& work, char separator);

}  // namespace plot
