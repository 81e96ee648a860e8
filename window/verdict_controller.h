// The verdict on the formula: "F(x) esatta" or "F(x) errata" in the
// validity field, where a rejected formula went wrong and the form probably
// meant, and the note "Formula modificata" while the field holds another
// text than the one judged, which is the one "Disegna" draws.
#pragma once

#include <QString>
#include <memory>
#include <string>

#include "plot/session.h"

class QLabel;
class QLineEdit;

namespace utracciax {

class FormulaHelp;

// A field's text as the session's commands read it: a character beyond
// Latin-1 becomes "?", which no number and no formula accepts.
std::string FieldText(const QLineEdit* field);

class VerdictController {
public:
  struct Parts {
    QLineEdit* formula = nullptr;  // the formula typed
    QLineEdit* verdict = nullptr;  // "F(x) esatta", "F(x) errata"
    QLabel* fault = nullptr;       // where the check stopped
    FormulaHelp* help = nullptr;   // the hint and the form probably meant
    QLabel* modified = nullptr;    // "Formula modificata: …"
  };

  // `session` is the window's, which an opened work replaces: it is read
  // through the pointer each time, and may not be there yet.
  VerdictController(const std::unique_ptr<plot::Session>& session, const Parts& parts);

  // "Inserisci F(x)" has checked the field's formula: the verdict, and for
  // a rejected one where it went wrong, the focus back on the field.
  void Judged(const fcalcd::Formula& formula);
  // An opened work's formula judged last, as "Inserisci F(x)" gives it; no
  // verdict when none was `judged`, the focus on the field when one was
  // `rejected` on the way.
  void Adopted(bool judged, bool rejected);
  // The note shown while the field differs from the formula judged last.
  void ShowWhetherModified();
  // The verdict heard when it changes, as a sighted user sees it change.
  void Announce(const QString& verdict);
  // Where the formula last judged went wrong, empty when it did not.
  const QString& Rejection() const { return rejection_; }

private:
  // The fault and the help for `formula`, whose characters `typed` counts.
  void ShowFault(const fcalcd::Formula& formula, const QString& typed);
  void ShowVerdict(const fcalcd::Formula& formula);

  const std::unique_ptr<plot::Session>& session_;
  Parts parts_;
  QString rejection_;
};

}  // namespace utracciax
