// Qt's own texts in Italian, like the rest of the interface.
#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

#include "qt_texts.h"

namespace {

TEST(ItalianQtTexts, FieldsMenusAndButtonsSpeakItalian) {
  // The standard texts are looked up when the menu and the buttons are built, so the installation
  // comes first; it needs an application object to exist already.
  ASSERT_TRUE(app::InstallItalianQtTexts(*QCoreApplication::instance()));
  QLineEdit field(QStringLiteral("sin(x)"));
  // The caller owns this menu. Declared after the field, it is destroyed before it.
  const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
  QStringList texts;
  // An action's text may carry its shortcut after a tab: "&Copia\tCtrl+C" is kept as "&Copia".
  for (const QAction* action : menu->actions())
    if (!action->isSeparator()) texts << action->text().section(QLatin1Char('\t'), 0, 0);
  EXPECT_TRUE(texts.contains(QStringLiteral("&Copia"))) << texts.join('|').toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("&Incolla"))) << texts.join('|').toStdString();

  QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text(), QStringLiteral("Salva"));
  EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annulla"));
}

}  // namespace
