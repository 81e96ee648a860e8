#include "window/curve_panel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

#include "plot/curve_colours.h"
#include "accessibility.h"
#include "desktop_look.h"

namespace utracciax {

namespace {

constexpr int kFormulaColumn = 0;
constexpr int kValueColumn = 1;
// The formula's column at the layout's 13 pixels; it grows with the font.
constexpr int kFormulaColumnWidth = 170;
// A row shows this many characters of its formula at most (the tooltip a
// few more): a formula of a million characters would otherwise be laid out
// whole at every repaint.
constexpr int kShownCharacters = 200;
constexpr int kTooltipCharacters = 2000;

QString Cut(const QString& text, int characters) {
  return text.size() <= characters ? text : text.left(characters) + QChar(0x2026);
}

// A short stroke of the curve's pen, as it stands in the picture: on the
// plane's white, so that a black curve is seen on a dark palette too.
QIcon Swatch(QRgb colour) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.fillRect(QRect(0, 4, 16, 7), QColor(plot::kWhite));
  painter.fillRect(QRect(1, 6, 14, 3), QColor(colour));
  return QIcon(pixmap);
}

}  // namespace

CurvePanel::CurvePanel(QWidget* parent) : QTabWidget(parent) {
  setObjectName(QStringLiteral("tabPannello"));
  setFocusPolicy(Qt::NoFocus);
  tabBar()->setFocusPolicy(Qt::NoFocus);
  for (QWidget* part : tabBar()->findChildren<QWidget*>()) part->setFocusPolicy(Qt::NoFocus);

  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("tabCurve"));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(4, 4, 4, 4);

  list_ = new QTreeWidget(page);
  list_->setObjectName(QStringLiteral("lstCurve"));
  list_->setFocusPolicy(Qt::ClickFocus);
  list_->setColumnCount(2);
  list_->setHeaderLabels({QStringLiteral("Curva"), QStringLiteral("f(x)")});
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  // One row may be chosen: the curve the keyboard explores.
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setAccessibleName(QStringLiteral("Legenda delle curve"));
  list_->setAccessibleDescription(QString::fromUtf8(
      "Una riga per curva, nell'ordine: colore, formula e valore sotto il mouse; la casella "
      "mostra o nasconde la curva, la riga scelta è quella che Esplora la curva percorre"));
  list_->header()->setStretchLastSection(true);
  list_->header()->resizeSection(kFormulaColumn, kFormulaColumnWidth);
  layout->addWidget(list_);

  // The view's switches, two to a row under the list. Their captions are
  // also their accessible names: a screen reader says what each switches.
  const auto makeBox = [page](const char* caption, const char* name) {
    auto* box = new QCheckBox(QString::fromUtf8(caption), page);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(QString::fromUtf8(caption));
    box->setFocusPolicy(Qt::ClickFocus);
    return box;
  };
  colours_ = makeBox("Curve a colori", "chkColori");
  axesAtOrigin_ = makeBox("Assi nell'origine", "chkAssiOrigine");
  gaps_ = makeBox("Curva interrotta dove non è calcolata", "chkCurvaInterrotta");
  auto* firstRow = new QHBoxLayout;
  firstRow->addWidget(colours_);
  firstRow->addWidget(axesAtOrigin_);
  firstRow->addStretch();
  layout->addLayout(firstRow);
  layout->addWidget(gaps_);

  page->setAccessibleName(QStringLiteral("Curve"));
  addTab(page, QStringLiteral("Curve"));
  setAccessibleName(QStringLiteral("Pannello delle curve e dello studio"));

  connect(list_, &QTreeWidget::itemChanged, this, &CurvePanel::ItemChanged);
  connect(colours_, &QCheckBox::toggled, this, &CurvePanel::ColoursChanged);
  connect(axesAtOrigin_, &QCheckBox::toggled, this, &CurvePanel::AxesAtOriginChanged);
  connect(gaps_, &QCheckBox::toggled, this, &CurvePanel::GapsChanged);
}

void CurvePanel::ShowCurves(const plot::Session& session) {
  const QSignalBlocker quiet(list_);
  const std::vector<plot::Curve>& curves = session.Curves();
  while (list_->topLevelItemCount() > static_cast<int>(curves.size()))
    delete list_->takeTopLevelItem(list_->topLevelItemCount() - 1);
  while (list_->topLevelItemCount() < static_cast<int>(curves.size())) {
    auto* item = new QTreeWidgetItem(list_);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    // Its value cell is empty until the mouse is over the plot area; a
    // screen reader still hears a name for it.
    item->setData(kValueColumn, Qt::AccessibleTextRole, QStringLiteral("nessun valore"));
  }
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const plot::Curve& curve = curves[i];
    QTreeWidgetItem* item = list_->topLevelItem(static_cast<int>(i));
    const QString typed = QString::fromLatin1(curve.formula.Typed().c_str(),
                                              static_cast<qsizetype>(curve.formula.Typed().size()));
    const bool rejected = curve.formula.SyntaxError() == 1;
    const QString mark = rejected ? QStringLiteral("  (errata)") : QString();
    item->setText(kFormulaColumn, Cut(typed, kShownCharacters) + mark);
    item->setToolTip(kFormulaColumn, Cut(typed, kTooltipCharacters) +
                                         (rejected ? QStringLiteral("\nF(x) errata") : QString()));
    item->setForeground(kFormulaColumn,
                        rejected ? QBrush(AccentColour(plot::kRed, list_->palette(), QPalette::Base,
                                                       QPalette::Text))
                                 : QBrush());
    item->setIcon(kFormulaColumn, Swatch(plot::CurveColour(curve.colourIndex, session.Colours())));
    item->setCheckState(kFormulaColumn, curve.shown ? Qt::Checked : Qt::Unchecked);
    // Heard as a row of a list: the number, the colour in words, the
    // formula, whether it is shown.
    item->setData(kFormulaColumn, Qt::AccessibleTextRole,
                  QStringLiteral("Curva %1, %2: %3%4")
                      .arg(i + 1)
                      .arg(ColourName(curve.colourIndex, session.Colours()),
                           Cut(typed, kShownCharacters),
                           rejected ? QStringLiteral(" (errata)") : QString()));
    item->setData(kFormulaColumn, Qt::AccessibleDescriptionRole,
                  curve.shown ? QStringLiteral("mostrata") : QStringLiteral("nascosta"));
  }
  for (auto [box, on] : {std::pair{colours_, session.Colours()},
                         std::pair{axesAtOrigin_, session.AxesAtOrigin()},
                         std::pair{gaps_, session.Gaps()}}) {
    const QSignalBlocker quietBox(box);
    box->setChecked(on);
  }
}

void CurvePanel::ShowValues(const QStringList& values) {
  for (int i = 0; i < list_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = list_->topLevelItem(i);
    const QString value = i < values.size() ? values[i] : QString();
    item->setText(kValueColumn, value);
    item->setData(kValueColumn, Qt::AccessibleTextRole,
                  value.isEmpty() ? QStringLiteral("nessun valore") : QStringLiteral("f(x) = ") + value);
  }
}

void CurvePanel::SetPageFont(const QFont& font) {
  for (int i = 0; i < count(); ++i) widget(i)->setFont(font);
  list_->header()->resizeSection(
      kFormulaColumn, static_cast<int>(std::lround(kFormulaColumnWidth * LineGrowth(font))));
}

std::optional<int> CurvePanel::SelectedCurve() const {
  const QList<QTreeWidgetItem*> selected = list_->selectedItems();
  if (selected.isEmpty()) return std::nullopt;
  return list_->indexOfTopLevelItem(selected.front());
}

void CurvePanel::SelectCurve(int index) {
  if (QTreeWidgetItem* item = list_->topLevelItem(index)) {
    const QSignalBlocker quiet(list_);
    list_->setCurrentItem(item);
    item->setSelected(true);
  }
}

void CurvePanel::ItemChanged(QTreeWidgetItem* item, int column) {
  if (column != kFormulaColumn) return;
  emit ShownChanged(list_->indexOfTopLevelItem(item), item->checkState(column) == Qt::Checked);
}

}  // namespace utracciax
