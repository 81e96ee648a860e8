#include "formula_help.h"

#include <QLabel>
#include <QPushButton>

#include "platform/fonts.h"
#include "help/formula_hint.h"

namespace utracciax {

FormulaHelp::FormulaHelp(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("formulaHelp"));
  const QFont font = platform::LayoutFont(QStringLiteral("MS Sans Serif"), 13);

  lblSuggerimento = new QLabel(this);
  lblSuggerimento->setObjectName(QStringLiteral("lblSuggerimento"));
  lblSuggerimento->setFont(font);
  lblSuggerimento->setTextFormat(Qt::PlainText);
  lblSuggerimento->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblSuggerimento->setWordWrap(true);
  lblSuggerimento->setGeometry(0, 0, 310, 32);

  lblForseIntendevi = new QLabel(this);
  lblForseIntendevi->setObjectName(QStringLiteral("lblForseIntendevi"));
  lblForseIntendevi->setFont(font);
  lblForseIntendevi->setTextFormat(Qt::PlainText);
  lblForseIntendevi->setGeometry(0, 36, 250, 24);

  btnUsa = new QPushButton(QStringLiteral("&Usa"), this);
  btnUsa->setObjectName(QStringLiteral("btnUsa"));
  btnUsa->setFont(font);
  // Alt+U reaches it; Tab does not, so the controls' own order stays whole.
  btnUsa->setFocusPolicy(Qt::NoFocus);
  btnUsa->setAutoDefault(false);
  btnUsa->setGeometry(254, 34, 56, 26);
  btnUsa->hide();
  connect(btnUsa, &QPushButton::clicked, this, [this] { emit SuggestionTaken(suggestion_); });
}

void FormulaHelp::ShowFor(const fcalcd::Formula& formula) {
  const help::Hint hint = help::HintFor(formula);
  lblSuggerimento->setText(QString::fromUtf8(hint.italian.c_str()));
  // The check reads Latin-1 bytes, so a suggestion is Latin-1 too.
  suggestion_ = hint.suggestion ? QString::fromLatin1(hint.suggestion->c_str()) : QString();
  const bool offered = !suggestion_.isEmpty();
  // Elided, so a long suggestion never runs under the button.
  const QString text = QStringLiteral("Forse intendevi: ") + suggestion_;
  lblForseIntendevi->setText(
      offered ? lblForseIntendevi->fontMetrics().elidedText(text, Qt::ElideRight,
                                                            lblForseIntendevi->width())
              : QString());
  lblForseIntendevi->setToolTip(offered ? suggestion_ : QString());
  btnUsa->setVisible(offered);
}

}  // namespace utracciax
