/*
 * Turns a work into lines of `name: value` text and back, and gathers one from a session and a
 * navigator. To save, WorkOf collects the state and WriteWorkFile writes what WorkText makes of
 * it, each text escaped so that it stays on one line. To load, ReadWorkFile checks the size and
 * ParseWork the first and closing lines before a Reader takes those between. The parse fills a
 * local work and hands it over only once it is complete, so a failed load leaves the caller's work
 * alone and describes itself in a WorkProblem, which WorkProblemText puts into words.
 */
#include "plot/work_file.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <utility>

#include "plot/navigator.h"
#include "plot/session.h"
#include "platform/whole_file.h"

namespace plot {

namespace {

// The names of the lines, in the order they are written. A work's values
// are single lines: a view is its four texts joined by ';'.
constexpr const char* kSeparatorKey = "separatore";
constexpr const char* kColoursKey = "curve-a-colori";
constexpr const char* kStudyMarksKey = "segni-dello-studio";  // from format 2
constexpr const char* kAxesAtOriginKey = "assi-nell-origine";    // from format 3
constexpr const char* kGapsKey = "curva-interrotta";             // from format 3
constexpr const char* kFormulaFieldKey = "campo-funzione";
constexpr const char* kXMaxFieldKey = "campo-x-max";
constexpr const char* kXMinFieldKey = "campo-x-min";
constexpr const char* kYFieldKey = "campo-y";
constexpr const char* kShiftFieldKey = "campo-spostamento-y";
constexpr const char* kPlaneKey = "piano";
constexpr const char* kBehindKey = "vista-precedente";
constexpr const char* kCurrentKey = "vista";
constexpr const char* kAheadKey = "vista-successiva";
constexpr const char* kEnteredKey = "intervallo-inserito";
constexpr const char* kJudgedKey = "funzione-giudicata";
constexpr const char* kCurveKey = "curva";
constexpr const char* kEnd = "fine";

// YesNo compares the whole value, so `si` without the accent is refused.
constexpr const char* kYes = "sì";
constexpr const char* kNo = "no";
constexpr const char* kShown = "mostrata";
constexpr const char* kHidden = "nascosta";

// --- Writing ----------------------------------------------------------------

void AppendUtf8(std::string& out, char32_t c) {
  // The lead byte tells the length and each following byte carries six bits: U+00EC, the last
  // letter of `sì`, becomes C3 AC. The range is not checked here, as callers pass single bytes or
  // code points that NextCodePoint has accepted.
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// One code point of a value as the file holds it: the characters that
// would end a line, split a view or hide in an editor are escaped, the
// rest is UTF-8.
void AppendEscaped(std::string& out, char32_t c) {
  static const char kHex[] = "0123456789ABCDEF";
  switch (c) {
    // Without the doubling, a backslash and an `n` typed one after the other would be read back as
    // a line end.
    case '\\': out += "\\\\"; return;
    case ';': out += "\\;"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
  }
  // Here c is below 0xA0, so two digits are enough: 0x85 is written as `\x85`.
  if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 0xF];
    return;
  }
  AppendUtf8(out, c);
}

// For texts that hold one byte per character, where the byte is the code point. The loop variable
// is unsigned because a plain char may be negative, and 0xE8 would then widen to a huge number
// instead of U+00E8.
std::string EscapedLatin1(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char byte : bytes) AppendEscaped(out, byte);
  return out;
}

// The joining ';' is raw while one inside a text is escaped, so Reader::View gets back exactly
// four parts, even when some are empty. Both sides rely on the order XMax, XMin, YMax, YShift.
std::string EscapedView(const RangeTexts& view) {
  return EscapedLatin1(view.XMax) + ';' + EscapedLatin1(view.XMin) + ';' +
         EscapedLatin1(view.YMax) + ';' + EscapedLatin1(view.YShift);
}

// The value must already be free of raw line ends: callers pass escaped texts, numbers or fixed
// words.
void Line(std::string& out, const char* key, const std::string& value) {
  out += key;
  out += ": ";
  out += value;
  out += '\n';
}

// --- Reading ----------------------------------------------------------------

// The next code point of UTF-8 `text` from `at`, which moves past it; false
// for bytes that are not UTF-8 (overlong forms and surrogates included).
bool NextCodePoint(const std::string& text, std::size_t& at, char32_t& c) {
  // `at` must be inside the text. It moves only on success, so after a false the caller can still
  // deal with the byte it stands on, as EscapedUtf8 does; `c` may have been overwritten by then.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  // The smallest code point that needs this many bytes. C0 AF would give 0x2F from two bytes;
  // being below 0x80, it is refused as overlong after the loop.
  char32_t least = 0;
  if (lead < 0x80) {
    c = lead;
    ++at;
    return true;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, c = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07, least = 0x10000;
  } else {
    return false;
  }
  // Has to come before the loop, which reads length - 1 bytes after the lead one. `at` is below
  // the size, so the subtraction cannot wrap.
  if (text.size() - at < length) return false;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return false;
    c = (c << 6) | (byte(at + i) & 0x3F);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
  at += length;
  return true;
}

// Small letters are read too, though the writer gives only capitals; -1 stands for any other
// character.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A value read back into code points. False, with the reason, for a byte
// the writer never writes raw (a control character), text that is not
// UTF-8, or an escape it does not know. `split` ends a part at each
// unescaped ';'.
bool Unescape(const std::string& text, std::vector<std::u32string>& parts, bool split,
              std::string& why) {
  // Even an empty value yields one empty part, which is why callers may use parts.front() after a
  // success. With `split`, `a;;b` gives three parts, the middle one empty.
  parts.assign(1, {});
  std::size_t at = 0;
  while (at < text.size()) {
    const unsigned char byte = static_cast<unsigned char>(text[at]);
    // Only the one-byte controls stop here. U+0080 to U+009F written as UTF-8 are accepted,
    // although the writer would escape them.
    if (byte < 0x20 || byte == 0x7F) {
      why = "un carattere di controllo scritto così com'è (codice " + std::to_string(byte) + ")";
      return false;
    }
    // Without `split` a raw ';' goes on as ordinary text, so a line edited by hand may hold one in
    // a field's text.
    if (byte == ';' && split) {
      parts.emplace_back();
      ++at;
      continue;
    }
    if (byte != '\\') {
      char32_t c = 0;
      if (!NextCodePoint(text, at, c)) {
        why = "byte che non sono testo UTF-8";
        return false;
      }
      parts.back() += c;
      continue;
    }
    if (at + 1 >= text.size()) {
      why = "una barra rovescia \\ in fondo alla riga";
      return false;
    }
    const char escape = text[at + 1];
    at += 2;
    switch (escape) {
      case '\\': parts.back() += U'\\'; break;
      case ';': parts.back() += U';'; break;
      case 'n': parts.back() += U'\n'; break;
      case 'r': parts.back() += U'\r'; break;
      case 't': parts.back() += U'\t'; break;
      case 'x': {
        // `at` already stands on the first digit. A missing digit and a wrong one both give -1, so
        // `\x4` and `\x4G` fail alike, while `\xE8` gives 14 * 16 + 8 = 232.
        const int high = at < text.size() ? HexDigit(text[at]) : -1;
        const int low = at + 1 < text.size() ? HexDigit(text[at + 1]) : -1;
        if (high < 0 || low < 0) {
          why = "\\x non seguito da due cifre esadecimali";
          return false;
        }
        parts.back() += static_cast<char32_t>(high * 16 + low);
        at += 2;
        break;
      }
      default:
        why = "una sequenza \\" + std::string(1, escape) +
              " che non esiste (si scrivono \\\\, \\;, \\n, \\r, \\t e \\xHH)";
        // Such a byte is a control or a piece of a longer UTF-8 character. Quoted alone it would
        // spoil the message, so this text replaces the one above.
        if (static_cast<unsigned char>(escape) >= 0x80 ||
            static_cast<unsigned char>(escape) < 0x20)
          why = "una barra rovescia \\ seguita da un carattere che non si scrive dopo di lei";
        return false;
    }
  }
  return true;
}

// The length of a text in a field's characters (UTF-16 units).
std::size_t FieldLength(const std::u32string& text) {
  std::size_t units = 0;
  // A code point from 0x10000 up takes a surrogate pair, so it counts as two towards
  // kWorkTextLimit.
  for (char32_t c : text) units += c >= 0x10000 ? 2 : 1;
  return units;
}

// Undoes the widening done by EscapedLatin1. On failure `out` keeps the characters before the bad
// one, so the caller has to give up the whole value.
bool ToLatin1(const std::u32string& text, std::string& out, std::string& why) {
  out.clear();
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c > 0xFF) {
      why = "un carattere che nessun campo del programma dà (oltre il Latin-1)";
      return false;
    }
    out += static_cast<char>(c);
  }
  return true;
}

std::string ToUtf8(const std::u32string& text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) AppendUtf8(out, c);
  return out;
}

std::string TooLongText() {
  return "un testo di più di " + std::to_string(kWorkTextLimit) +
         " caratteri, più di quanti un campo ne contenga";
}

// Reads the lines of a work after its first. Each method reads one name's
// value into the work; the names that may come once are checked by Once.
class Reader {
public:
  // Keeps references, so the work and the problem must outlive the reader.
  Reader(Work& work, WorkProblem& problem, int format)
      : work_(work), problem_(problem), format_(format) {}

  // Returns false so that a caller can report and leave in one statement. The line is a parameter
  // because Complete blames the closing line, not the last one read.
  bool Fail(std::size_t line, std::string detail) {
    problem_.kind = WorkProblem::Kind::Damaged;
    problem_.line = line;
    problem_.detail = std::move(detail);
    return false;
  }

  bool Read(std::size_t lineNumber, const std::string& line) {
    line_ = lineNumber;
    // Only the first `: ` splits the line, so the value may contain others. When there is none,
    // the whole line is tried as a name, which decides between the two messages below.
    const std::size_t colon = line.find(": ");
    const std::string key = colon == std::string::npos ? line : line.substr(0, colon);
    // The shape is checked before the name is quoted in any message: at most 32 small letters and
    // hyphens, so stray bytes of a damaged line never reach the reason.
    const bool keyIsName =
        !key.empty() && key.size() <= 32 &&
        std::all_of(key.begin(), key.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; });
    if (!keyIsName) return Fail(line_, "la riga non comincia con un nome seguito da «: »");
    if (colon == std::string::npos) return Fail(line_, "dopo «" + key + "» manca «: » con il valore");
    const std::string value = line.substr(colon + 2);
    // Curves and the views behind and ahead may repeat, so they are handled before Once, each kind
    // under its own limit.
    if (key == kCurveKey) return Curve(value);
    if (key == kBehindKey || key == kAheadKey) {
      std::vector<RangeTexts>& views = key == kBehindKey ? work_.behind : work_.ahead;
      if (views.size() >= kWorkViewLimit)
        return Fail(line_, "più di " + std::to_string(kWorkViewLimit) + " righe «" + key + "»");
      RangeTexts view;
      if (!View(value, view)) return false;
      views.push_back(std::move(view));
      return true;
    }
    if (!Once(key)) return false;
    if (key == kSeparatorKey) return Separator(value);
    if (key == kColoursKey) return YesNo(value, work_.colours);
    // In a file of format 1 this name matches nothing below either and ends as an unknown one; the
    // two formats' tests that follow work the same way.
    if (key == kStudyMarksKey && format_ >= 2) return YesNo(value, work_.studyMarks);
    // emplace fills the optional before the value is judged. A refused value ends the load and the
    // work is dropped, so that interim `false` is not seen. Without the line the optional stays
    // empty, which is different from «no».
    if (key == kAxesAtOriginKey && format_ >= 3) return YesNo(value, work_.axesAtOrigin.emplace());
    if (key == kGapsKey && format_ >= 3) return YesNo(value, work_.gaps.emplace());
    if (key == kFormulaFieldKey) return FieldText(value, work_.formulaField);
    if (key == kXMaxFieldKey) return FieldText(value, work_.rangeFields.XMax);
    if (key == kXMinFieldKey) return FieldText(value, work_.rangeFields.XMin);
    if (key == kYFieldKey) return FieldText(value, work_.rangeFields.YMax);
    if (key == kShiftFieldKey) return FieldText(value, work_.rangeFields.YShift);
    if (key == kPlaneKey) return Plane(value);
    if (key == kCurrentKey) return View(value, work_.current.emplace());
    if (key == kEnteredKey) return View(value, work_.entered.emplace());
    if (key == kJudgedKey) return SessionText(value, work_.judged.emplace());
    return Fail(line_, "il nome «" + key + "» non è di un lavoro");
  }

  // The names every work has, and what the plane needs.
  bool Complete(std::size_t endLine) {
    // Names that came with a later format are not required, since older files lack them. The
    // entered range and the judged formula are optional in every format.
    for (const char* key : {kSeparatorKey, kColoursKey, kFormulaFieldKey, kXMaxFieldKey,
                            kXMinFieldKey, kYFieldKey, kShiftFieldKey, kPlaneKey})
      if (std::find(seen_.begin(), seen_.end(), key) == seen_.end())
        return Fail(endLine, "prima di «fine» manca la riga «" + std::string(key) + "»");
    // ReplayWork dereferences `current` when the plane is a view; this test makes that valid for a
    // loaded work.
    if (work_.plane == WorkPlane::View && !work_.current)
      return Fail(endLine, "il piano mostra una vista, ma manca la riga «vista»");
    if (!work_.current && (!work_.behind.empty() || !work_.ahead.empty()))
      return Fail(endLine, "ci sono viste precedenti o successive, ma manca la riga «vista»");
    return true;
  }

private:
  // Records the name while testing it, because Complete later looks for the required names in the
  // same list.
  bool Once(const std::string& key) {
    if (std::find(seen_.begin(), seen_.end(), key) != seen_.end())
      return Fail(line_, "la riga «" + key + "» c'è già");
    seen_.push_back(key);
    return true;
  }

  // The limit applies to each part after unescaping: `\x41` counts as one character, and a view
  // may hold four texts of full length.
  bool Parts(const std::string& value, std::vector<std::u32string>& parts, bool split) {
    std::string why;
    if (!Unescape(value, parts, split, why)) return Fail(line_, why);
    for (const std::u32string& part : parts)
      if (FieldLength(part) > kWorkTextLimit) return Fail(line_, TooLongText());
    return true;
  }

  // A field may hold any Unicode text and is kept as UTF-8; SessionText differs in keeping one
  // byte per character. Not splitting leaves exactly one part to take.
  bool FieldText(const std::string& value, std::string& text) {
    std::vector<std::u32string> parts;
    if (!Parts(value, parts, false)) return false;
    text = ToUtf8(parts.front());
    return true;
  }

  // Refuses anything above U+00FF, since the result has one Latin-1 byte per character.
  bool SessionText(const std::string& value, std::string& text) {
    std::vector<std::u32string> parts;
    if (!Parts(value, parts, false)) return false;
    std::string why;
    if (!ToLatin1(parts.front(), text, why)) return Fail(line_, why);
    return true;
  }

  // Empty texts count as parts: `5;-5;;` is a valid view whose last two texts are empty.
  bool View(const std::string& value, RangeTexts& view) {
    std::vector<std::u32string> parts;
    if (!Parts(value, parts, true)) return false;
    if (parts.size() != 4)
      return Fail(line_, "una vista ha quattro testi separati da «;», qui ce ne sono " +
                             std::to_string(parts.size()));
    std::string why;
    if (!ToLatin1(parts[0], view.XMax, why) || !ToLatin1(parts[1], view.XMin, why) ||
        !ToLatin1(parts[2], view.YMax, why) || !ToLatin1(parts[3], view.YShift, why))
      return Fail(line_, why);
    return true;
  }

  // The length is tested after unescaping, so `\;` is one character. The upper bound makes it fit
  // the single char that a work keeps.
  bool Separator(const std::string& value) {
    std::vector<std::u32string> parts;
    if (!Parts(value, parts, false)) return false;
    if (parts.front().size() != 1 || parts.front()[0] > 0xFF || parts.front()[0] < 0x20)
      return Fail(line_, "il separatore dei decimali è un solo carattere, come «,» o «.»");
    work_.separator = static_cast<char>(parts.front()[0]);
    return true;
  }

  // `flag` changes only when the value is one of the two words.
  bool YesNo(const std::string& value, bool& flag) {
    if (value != kYes && value != kNo) return Fail(line_, "il valore è «sì» o «no»");
    flag = value == kYes;
    return true;
  }

  // These three words are also literals in WorkText, so a change has to be made in both places.
  bool Plane(const std::string& value) {
    if (value == "nessuno") {
      work_.plane = WorkPlane::None;
    } else if (value == "assi") {
      work_.plane = WorkPlane::Axes;
    } else if (value == "vista") {
      work_.plane = WorkPlane::View;
    } else {
      return Fail(line_, "il piano è «nessuno», «assi» o «vista»");
    }
    return true;
  }

  // "curva: INDEX;mostrata|nascosta;FORMULA". A curve's colour is its place
  // among the curves, so a file that says otherwise cannot be drawn as it
  // says.
  bool Curve(const std::string& value) {
    if (work_.curves.size() >= kWorkCurveLimit)
      return Fail(line_, "più di " + std::to_string(kWorkCurveLimit) + " curve");
    std::vector<std::u32string> parts;
    if (!Parts(value, parts, true)) return false;
    // A ';' inside the formula has to be escaped; a raw one would make a fourth part and be
    // refused here.
    if (parts.size() != 3)
      return Fail(line_, "una curva è «colore;mostrata;formula» (o «nascosta»)");
    const std::string index = ToUtf8(parts[0]);
    // The next free place, so curve lines must come in order from 0: the third has to begin with
    // `2`. The comparison is between texts, so `02` is refused.
    const std::size_t expected = work_.curves.size();
    if (index != std::to_string(expected))
      return Fail(line_, "la curva " + std::to_string(expected + 1) + " ha il colore «" + index +
                             "», ma il colore di una curva è il suo posto: " +
                             std::to_string(expected));
    WorkCurve curve;
    curve.colourIndex = expected;
    const std::string shown = ToUtf8(parts[1]);
    if (shown != kShown && shown != kHidden)
      return Fail(line_, "una curva è «mostrata» o «nascosta»");
    curve.shown = shown == kShown;
    std::string why;
    if (!ToLatin1(parts[2], curve.typed, why)) return Fail(line_, why);
    work_.curves.push_back(std::move(curve));
    return true;
  }

  Work& work_;
  WorkProblem& problem_;
  int format_;
  // Counted from 1 with the file's first line included, so the first line given to Read is 2.
  std::size_t line_ = 0;
  // Stays short enough for a linear search, since a repeated or unknown name ends the reading.
  std::vector<std::string> seen_;
};

// The lines of `text`, a final line end or none; a "\r" before a line's
// end is dropped, as an editor on another system may write it.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    // For a last line without a line end this goes one past the size and still stops the loop.
    // `a\n` gives one line, not a second empty one.
    start = end + 1;
  }
  return lines;
}

// Rounds to the nearest tenth: 1572864 bytes are `1,5 MB`. The unit is chosen before rounding, so
// one byte short of a GB reads `1024,0 MB`.
std::string SizeText(std::int64_t bytes) {
  const auto oneDecimal = [](double value, const char* unit) {
    const long long tenths = static_cast<long long>(value * 10 + 0.5);
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " " + unit;
  };
  if (bytes >= (std::int64_t{1} << 30)) return oneDecimal(bytes / double(1 << 30), "GB");
  if (bytes >= (1 << 20)) return oneDecimal(bytes / double(1 << 20), "MB");
  return std::to_string(bytes) + " byte";
}

}  // namespace

namespace {

// A field's text comes as UTF-8 from the front end; each code point is
// escaped as above. Text that is not UTF-8 cannot come from a field, and
// its bytes are written as Latin-1 would read them, so the file stays
// readable.
std::string EscapedUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    char32_t c = 0;
    // Taking one byte on failure keeps the loop moving, and decoding starts afresh at the next
    // one. A lone E8 at the end is written as the UTF-8 of U+00E8.
    if (!NextCodePoint(text, at, c)) c = static_cast<unsigned char>(text[at++]);
    AppendEscaped(out, c);
  }
  return out;
}

// The views nearest the current one, at most kWorkViewLimit.
std::vector<RangeTexts> Nearest(const std::vector<RangeTexts>& views, bool nearestLast) {
  if (views.size() <= kWorkViewLimit) return views;
  // Both cuts keep the order of the views. Trimming matters because the reader refuses a file with
  // more than kWorkViewLimit lines of either kind.
  if (nearestLast) return {views.end() - kWorkViewLimit, views.end()};
  return {views.begin(), views.begin() + kWorkViewLimit};
}

}  // namespace

Work WorkOf(const Session& session, const Navigator& navigator, char separator,
            const std::string& formulaField, const RangeTexts& rangeFields) {
  Work work;
  work.separator = separator;
  work.colours = session.Colours();
  work.axesAtOrigin = session.AxesAtOrigin();
  work.gaps = session.Gaps();
  work.formulaField = formulaField;
  work.rangeFields = rangeFields;
  const ViewHistory& history = navigator.History();
  work.behind = Nearest(history.Behind(), true);
  work.current = history.Current();
  // The history has its nearest view ahead at the back, so the list is reversed first: {D, C}
  // becomes {C, D}, and the cut drops the farthest. ViewHistory::Restore takes the nearest last
  // again.
  std::vector<RangeTexts> ahead = Nearest({history.Ahead().rbegin(), history.Ahead().rend()}, false);
  work.ahead = std::move(ahead);
  work.entered = navigator.Entered();
  // The plane is a view only when there is a current one, which is what Complete demands of a
  // file. With no plane drawn, work.plane keeps its initial value.
  if (session.PlaneDrawn()) work.plane = work.current ? WorkPlane::View : WorkPlane::Axes;
  const fcalcd::Formula& judged = session.Formula();
  // A formula whose SyntaxError is 1 is kept as well: ReplayWork checks it again and reports it as
  // rejected.
  if (judged.Compiled() || judged.SyntaxError() == 1) work.judged = judged.Typed();
  for (const Curve& curve : session.Curves())
    work.curves.push_back({curve.formula.Typed(), curve.colourIndex, curve.shown});
  return work;
}

// The first line has the shape ParseWork tests for: the magic word, one space, the format number.
// The reader takes the single names in any order, but repeated lines are appended as they come, so
// their order here is the order after loading.
std::string WorkText(const Work& work) {
  std::string out = std::string(kWorkMagic) + ' ' + std::to_string(kWorkFormat) + '\n';
  std::string separator;
  AppendEscaped(separator, static_cast<unsigned char>(work.separator));
  Line(out, kSeparatorKey, separator);
  Line(out, kColoursKey, work.colours ? kYes : kNo);
  Line(out, kStudyMarksKey, work.studyMarks ? kYes : kNo);
  // An unset optional gets no line, so it is still unset when read back.
  if (work.axesAtOrigin) Line(out, kAxesAtOriginKey, *work.axesAtOrigin ? kYes : kNo);
  if (work.gaps) Line(out, kGapsKey, *work.gaps ? kYes : kNo);
  Line(out, kFormulaFieldKey, EscapedUtf8(work.formulaField));
  Line(out, kXMaxFieldKey, EscapedUtf8(work.rangeFields.XMax));
  Line(out, kXMinFieldKey, EscapedUtf8(work.rangeFields.XMin));
  Line(out, kYFieldKey, EscapedUtf8(work.rangeFields.YMax));
  Line(out, kShiftFieldKey, EscapedUtf8(work.rangeFields.YShift));
  Line(out, kPlaneKey,
       work.plane == WorkPlane::View ? "vista" : work.plane == WorkPlane::Axes ? "assi" : "nessuno");
  for (const RangeTexts& view : work.behind) Line(out, kBehindKey, EscapedView(view));
  if (work.current) Line(out, kCurrentKey, EscapedView(*work.current));
  for (const RangeTexts& view : work.ahead) Line(out, kAheadKey, EscapedView(view));
  if (work.entered) Line(out, kEnteredKey, EscapedView(*work.entered));
  if (work.judged) Line(out, kJudgedKey, EscapedLatin1(*work.judged));
  for (const WorkCurve& curve : work.curves)
    Line(out, kCurveKey,
         std::to_string(curve.colourIndex) + ';' + (curve.shown ? kShown : kHidden) + ';' +
             EscapedLatin1(curve.typed));
  // This has to be the last line: ParseWork takes a file that ends otherwise as cut short.
  out += kEnd;
  out += '\n';
  return out;
}

// The verdicts go from the widest to the narrowest: empty, not a work, newer, cut short, then
// damaged at a given line. `problem` is written only on failure.
bool ParseWork(const std::string& text, Work& work, WorkProblem& problem) {
  using Kind = WorkProblem::Kind;
  if (text.empty()) {
    problem.kind = Kind::Empty;
    return false;
  }
  // The first line alone says whether this is a work and of which format;
  // nothing else is judged for a file of a newer one.
  const std::size_t firstEnd = std::min(text.find('\n'), text.size());
  // A file that is not a work may have no line end at all, so at most 64 bytes are copied; a
  // longer first line is turned down below through firstEnd.
  std::string first = text.substr(0, std::min<std::size_t>(firstEnd, 64));
  if (!first.empty() && first.back() == '\r') first.pop_back();
  const std::string magic = std::string(kWorkMagic) + ' ';
  const std::string digits = first.rfind(magic, 0) == 0 ? first.substr(magic.size()) : "";
  const bool numbered = !digits.empty() && firstEnd <= 64 && digits.size() <= 40 &&
                        std::all_of(digits.begin(), digits.end(),
                                    [](char c) { return c >= '0' && c <= '9'; });
  // A number made only of zeros is no format, and refusing it here guarantees that the search for
  // a nonzero digit below finds one.
  if (!numbered || digits.find_first_not_of('0') == std::string::npos) {
    problem.kind = Kind::NotAWork;
    return false;
  }
  // Leading zeros go, so `02` is format 2. The number stays text, so even 40 digits can be
  // reported without overflowing an integer.
  const std::string format = digits.substr(digits.find_first_not_of('0'));
  // Two digits or more count as newer whatever kWorkFormat is. Reader also gets its format from
  // this single digit, so a format 10 would need both places changed.
  const bool known = format.size() == 1 && format[0] - '0' <= kWorkFormat;
  if (!known) {
    problem.kind = Kind::Newer;
    problem.format = format;
    return false;
  }

  const std::vector<std::string> lines = Lines(text);
  // The shortest accepted shape is the first line plus «fine». Anything after «fine», even an
  // empty line, also counts as cut short.
  if (lines.size() < 2 || lines.back() != kEnd) {
    problem.kind = Kind::CutShort;
    return false;
  }
  Work read;
  Reader reader(read, problem, format[0] - '0');
  // The first and last lines are already judged. i + 1 turns an index into a line number counted
  // from 1.
  for (std::size_t i = 1; i + 1 < lines.size(); ++i)
    if (!reader.Read(i + 1, lines[i])) return false;
  if (!reader.Complete(lines.size())) return false;
  work = std::move(read);
  return true;
}

bool ReadWorkFile(const QString& fileName, Work& work, WorkProblem& problem) {
  using Kind = WorkProblem::Kind;
  const QFileInfo info(fileName);
  // A missing path is not a regular file either, so this test must precede isFile for the message
  // to be the right one.
  if (!info.exists()) {
    problem.kind = Kind::Unreadable;
    problem.detail = "il file non esiste";
    return false;
  }
  // A pipe or a device would be read until it ends, which may be never.
  if (!info.isFile()) {
    problem.kind = Kind::NotAFile;
    return false;
  }
  // Refused before opening, so a huge file is never loaded into memory.
  if (info.size() > kWorkSizeLimit) {
    problem.kind = Kind::TooLarge;
    problem.size = info.size();
    return false;
  }
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) {
    problem.kind = Kind::Unreadable;
    problem.detail = file.errorString().toStdString();
    return false;
  }
  // One byte beyond the limit says that the file grew since its size was
  // read.
  const QByteArray bytes = file.read(kWorkSizeLimit + 1);
  // A short or empty result does not tell a failure from the end of the file, so the error is
  // asked for before the bytes are used.
  if (file.error() != QFileDevice::NoError) {
    problem.kind = Kind::Unreadable;
    problem.detail = file.errorString().toStdString();
    return false;
  }
  if (bytes.size() > kWorkSizeLimit) {
    problem.kind = Kind::TooLarge;
    // This is the limit plus one, not the file's full size, since reading stopped there.
    problem.size = bytes.size();
    return false;
  }
  return ParseWork(bytes.toStdString(), work, problem);
}

bool WriteWorkFile(const QString& fileName, const Work& work, QString& reason) {
  const std::string text = WorkText(work);
  // Tested before the file is touched, so an oversized work does not replace an earlier file with
  // one that ReadWorkFile would refuse.
  if (static_cast<std::int64_t>(text.size()) > kWorkSizeLimit) {
    reason = QString::fromStdString("il lavoro occuperebbe " +
                                    SizeText(static_cast<std::int64_t>(text.size())) +
                                    ", più dei " + SizeText(kWorkSizeLimit) +
                                    " che un lavoro può avere");
    return false;
  }
  return platform::WriteWholeFile(
      fileName, QByteArray(text.data(), static_cast<qsizetype>(text.size())), reason);
}

QString WorkProblemText(const QString& fileName, const WorkProblem& problem) {
  using Kind = WorkProblem::Kind;
  const QString name = QStringLiteral("«%1»").arg(fileName);
  const QString detail = QString::fromStdString(problem.detail);
  switch (problem.kind) {
    case Kind::Unreadable:
      // Passing both texts to one arg call fills the places in a single pass, so a `%2` inside a
      // file name is not mistaken for a placeholder.
      return QStringLiteral("Impossibile leggere il lavoro %1: %2.").arg(name, detail);
    case Kind::NotAFile:
      return QStringLiteral("%1 non è un file: un lavoro di Tracciax è un file di testo.")
          .arg(name);
    case Kind::TooLarge:
      return QStringLiteral("Il file %1 è troppo grande per essere un lavoro di Tracciax "
                            "(%2; un lavoro non supera i %3).")
          .arg(name, QString::fromStdString(SizeText(problem.size)),
               QString::fromStdString(SizeText(kWorkSizeLimit)));
    case Kind::Empty:
      return QStringLiteral("Il file %1 è vuoto: non è un lavoro di Tracciax.").arg(name);
    case Kind::NotAWork:
      return QStringLiteral("Il file %1 non è un lavoro di Tracciax: la sua prima riga non è "
                            "«%2 %3».")
          .arg(name, QString::fromLatin1(kWorkMagic), QString::number(kWorkFormat));
    case Kind::Newer:
      return QStringLiteral("Il lavoro %1 è stato salvato da una versione più recente di "
                            "Tracciax (formato %2): questa versione legge il formato %3.")
          .arg(name, QString::fromStdString(problem.format), QString::number(kWorkFormat));
    case Kind::CutShort:
      return QStringLiteral("Il lavoro %1 è troncato: non arriva alla riga «%2» che lo chiude.")
          .arg(name, QString::fromLatin1(kEnd));
    // Leaves the switch for the return at the end. With no default label, a compiler can warn when
    // a new kind is not handled.
    case Kind::Damaged:
      break;
  }
  return QStringLiteral("Il lavoro %1 è danneggiato alla riga %2: %3.")
      .arg(name, QString::number(problem.line), detail);
}

// Replaces each occurrence of the old separator in the views' texts: from ',' to '.', `1,5`
// becomes `1.5`. Formulas, whether in the field, the curves or the judged one, are left as they
// are.
void UseSeparator(Work& work, char separator) {
  const char from = work.separator;
  if (from == separator) return;
  const auto swap = [from, separator](std::string& text) {
    std::replace(text.begin(), text.end(), from, separator);
  };
  const auto swapView = [&swap](RangeTexts& view) {
    swap(view.XMax), swap(view.XMin), swap(view.YMax), swap(view.YShift);
  };
  for (RangeTexts& view : work.behind) swapView(view);
  for (RangeTexts& view : work.ahead) swapView(view);
  if (work.current) swapView(*work.current);
  if (work.entered) swapView(*work.entered);
  // The fields' texts are UTF-8; a separator is a single Latin-1 byte, so
  // only an ASCII one can be swapped in them byte by byte.
  if (static_cast<unsigned char>(from) < 0x80 && static_cast<unsigned char>(separator) < 0x80)
    swapView(work.rangeFields);
  // Recorded last, so a second call with the same separator returns at once.
  work.separator = separator;
}

}  // namespace plot
