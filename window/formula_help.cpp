#include "formula_help.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <cmath>

#include "desktop_look.h"
#include "help/formula_hint.h"

namespace utracciax {

FormulaHelp::FormulaHelp(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("formulaHelp"));

  lblSuggerimento = new QLabel(this);
  lblSuggerimento->setObjectName(QStringLiteral("lblSuggerimento"));
  lblSuggerimento->setTextFormat(Qt::PlainText);
  lblSuggerimento->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblSuggerimento->setWordWrap(true);

  lblForseIntendevi = new QLabel(this);
  lblForseIntendevi->setObjectName(QStringLiteral("lblForseIntendevi"));
  lblForseIntendevi->setTextFormat(Qt::PlainText);

  btnUsa = new QPushButton(QStringLiteral("&Usa"), this);
  btnUsa->setObjectName(QStringLiteral("btnUsa"));
  // Alt+U reaches it; Tab does not, so the controls' own order stays whole.
  btnUsa->setFocusPolicy(Qt::NoFocus);
  btnUsa->setAutoDefault(false);
  btnUsa->hide();
  connect(btnUsa, &QPushButton::clicked, this, [this] { emit SuggestionTaken(suggestion_); });
}

void FormulaHelp::ShowFor(const fcalcd::Formula& formula) {
  const help::Hint hint = help::HintFor(formula);
  lblSuggerimento->setText(QString::fromUtf8(hint.italian.c_str()));
  // The check reads Latin-1 bytes, so a suggestion is Latin-1 too.
  suggestion_ = hint.suggestion ? QString::fromLatin1(hint.suggestion->c_str()) : QString();
  const bool offered = !suggestion_.isEmpty();
  ShowSuggestion();
  lblForseIntendevi->setToolTip(offered ? suggestion_ : QString());
  btnUsa->setVisible(offered);
}

void FormulaHelp::ShowSuggestion() {
  // Elided, so a long suggestion never runs under the button.
  const QString text = QStringLiteral("Forse intendevi: ") + suggestion_;
  lblForseIntendevi->setText(
      suggestion_.isEmpty() ? QString()
                            : lblForseIntendevi->fontMetrics().elidedText(
                                  text, Qt::ElideRight, lblForseIntendevi->width()));
}

void FormulaHelp::Place() {
  // At the layout's 13 pixels, in 310 x 62: the hint's two lines above,
  // the suggestion and a 56 x 26 button on the row below; the row and the
  // button grow with the font's lines.
  const double growth = LineGrowth(font());
  const int buttonWidth = static_cast<int>(std::lround(56 * growth));
  const int buttonHeight = static_cast<int>(std::lround(26 * growth));
  const int rowTop = height() - 2 - buttonHeight;
  lblSuggerimento->setGeometry(0, 0, width(), rowTop - 2);
  btnUsa->setGeometry(width() - buttonWidth, rowTop, buttonWidth, buttonHeight);
  lblForseIntendevi->setGeometry(0, rowTop + 2, width() - buttonWidth - 4, buttonHeight - 2);
  ShowSuggestion();
}

void FormulaHelp::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Place();
}

void FormulaHelp::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) Place();
}

}  // namespace utracciax
