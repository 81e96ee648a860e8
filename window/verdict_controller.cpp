#include "verdict_controller.h"

#include <QLabel>
#include <QLineEdit>

#include "accessibility.h"
#include "field_limit.h"
#include "formula_help.h"
#include "readout.h"

namespace utracciax {

std::string FieldText(const QLineEdit* field) { return field->text().toLatin1().toStdString(); }

VerdictController::VerdictController(const std::unique_ptr<plot::Session>& session,
                                     const Parts& parts)
    : session_(session), parts_(parts) {}

void VerdictController::ShowFault(const fcalcd::Formula& formula, const QString& typed) {
  rejection_ = RejectionText(formula.Where(), typed);
  parts_.fault->setText(rejection_);
  parts_.help->ShowFor(formula);
}

void VerdictController::ShowVerdict(const fcalcd::Formula& formula) {
  parts_.verdict->setText(formula.SyntaxError() == 1 ? QStringLiteral("F(x) errata")
                                                     : QStringLiteral("F(x) esatta"));
}

void VerdictController::Judged(const fcalcd::Formula& formula) {
  // The field's own characters, so a character beyond Latin-1 is named as
  // typed rather than as the "?" the check read.
  ShowFault(formula, parts_.formula->text());
  ShowVerdict(formula);
  if (formula.SyntaxError() == 1) SetFocus(parts_.formula);
  ShowWhetherModified();
}

void VerdictController::Adopted(bool judged, bool rejected) {
  const fcalcd::Formula& formula = session_->Formula();
  const std::string& typed = formula.Typed();
  ShowFault(formula, QString::fromLatin1(typed.data(), static_cast<qsizetype>(typed.size())));
  if (judged)
    ShowVerdict(formula);
  else
    parts_.verdict->clear();
  if (rejected) SetFocus(parts_.formula);
}

void VerdictController::ShowWhetherModified() {
  // Compared as the check reads the field, so a text the check would read
  // the same is no change.
  if (session_ == nullptr) return;
  parts_.modified->setVisible(FieldText(parts_.formula) != session_->Formula().Typed());
}

void VerdictController::Announce(const QString& verdict) {
  AnnounceStatus(parts_.verdict, QStringLiteral("Verdetto sulla formula"), verdict);
}

}  // namespace utracciax
