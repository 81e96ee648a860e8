// How much text a field of the window holds, and how a command gives one
// the focus. A line field lays out and shapes its whole text on every
// change and every blink of its cursor, so a pasted megabyte kept the
// window busy for seconds and then spent a quarter of a core doing nothing.
// The limit is that of the platform's usual single-line field, and a text
// cut to fit says so.
#pragma once

#include <QRect>
#include <QString>
#include <vector>

class QLabel;
class QLineEdit;

namespace utracciax {

// Qt's own default for a line field, and the usual edit control's: far
// beyond any formula typed by hand, small enough that the field stays
// quick (a layout in a few milliseconds). The engine takes a formula of any
// length, and the command line passes longer ones.
inline constexpr int kFieldMaxLength = 32767;

// Moves the focus to an edit field by command, selecting its whole text.
void SetFocus(QLineEdit* field);

// What the note says.
QString TextCutNote();

// Limits each of `fields` to kFieldMaxLength characters: whatever would run
// past the limit is left out (Qt's own rule for a paste, a drop or a key on
// a full field). A note then tells of it, and stays while that field is
// full, through the commands that read it. The note is a label made here,
// "lblTestoTroncato", beside `like` (same parent, font and colours) at
// `place`, out of the tab order; it is returned.
QLabel* LimitFieldLengths(const std::vector<QLineEdit*>& fields, const QLabel* like,
                          QRect place);

}  // namespace utracciax
