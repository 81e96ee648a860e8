// Help beside a rejected formula: why the check stopped, in one short line,
// and the formula the user probably meant, with a button that puts it into
// the formula field. The verdict stays the check's: the suggestion is only
// typed into the field, for the user to judge as any other text.
#pragma once

#include <QString>
#include <QWidget>

#include "engine/fcalcd.h"

class QLabel;
class QPushButton;

namespace utracciax {

class FormulaHelp : public QWidget {
  Q_OBJECT

public:
  explicit FormulaHelp(QWidget* parent);

  // The help for the formula just checked; nothing for an accepted one.
  void ShowFor(const fcalcd::Formula& formula);

  QLabel* lblSuggerimento = nullptr;  // the hint
  QLabel* lblForseIntendevi = nullptr;  // "Forse intendevi: ..."
  QPushButton* btnUsa = nullptr;      // "&Usa" (Alt+U), out of the tab order

signals:
  // The suggestion, to go into the formula field.
  void SuggestionTaken(const QString& formula);

protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  // The parts at their places for the help's size and font.
  void Place();
  // "Forse intendevi: …" cut to its label's width; nothing without a
  // suggestion.
  void ShowSuggestion();

  QString suggestion_;
};

}  // namespace utracciax
