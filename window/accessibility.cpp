/*
 * Turns the session's state and the window's widgets into the Italian texts a screen reader
 * speaks. PlotDescription joins the range, the curves and the study's points into one string, with
 * helpers for figures, colours and formulas, and keeps nothing between calls. NameInnerParts and
 * AnnounceStatus write to widgets instead. Names pass down from owner to part, so a control's own
 * name has to be set before NameInnerParts runs.
 */
#include "accessibility.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QHeaderView>
#include <QMenu>
#include <QRubberBand>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <array>

#include "numeric/number_text.h"
#include "plot/curve_colours.h"

namespace utracciax {

namespace {

// The palette's colours in the order of plot::kCurvePalette.
constexpr std::array<const char*, plot::kCurvePalette.size()> kColourNames = {
    "nero", "blu", "vermiglio", "verde azzurro", "porpora", "arancio", "azzurro",
};

// A formula longer than this is told cut, with "…": a description is read
// whole, and a field's 32,767 characters would be heard for minutes.
constexpr int kToldCharacters = 200;

QString Number(double value, char separator) {
  return QString::fromStdString(numeric::FloatToStrDigits(value, 10, separator));
}

QString Told(const std::string& latin1) {
  // At most 201 bytes are converted, however long the formula is. The extra one only shows that
  // there is more: 200 characters come back unchanged, 201 or more come back as the first 200 and
  // the ellipsis.
  const QString text = QString::fromLatin1(latin1.data(),
                                           static_cast<qsizetype>(std::min<std::size_t>(
                                               latin1.size(), kToldCharacters + 1)));
  return text.size() <= kToldCharacters ? text : text.left(kToldCharacters) + QChar(0x2026);
}

}  // namespace

QString SeparatorInWords(char decimalSeparator) {
  switch (decimalSeparator) {
    case ',':
      return QStringLiteral("la virgola");
    case '.':
      return QStringLiteral("il punto");
    default:
      return QStringLiteral("«%1»").arg(QLatin1Char(decimalSeparator));
  }
}

QString ColourName(std::size_t colourIndex, bool colours) {
  // The index wraps round the table, so any curve gets a name: with the seven names above, index 9
  // gives 9 % 7 = 2, "vermiglio".
  return QString::fromUtf8(colours ? kColourNames[colourIndex % kColourNames.size()]
                                   : kColourNames[0]);
}

QString PlotDescription(const plot::Session& session,
                        const std::vector<analysis::ReportLine>& studyLines,
                        char decimalSeparator) {
  if (!session.PlaneDrawn()) return QStringLiteral("Piano cartesiano non ancora disegnato.");
  const plot::PlotRange& r = session.Range();
  const auto n = [decimalSeparator](double v) { return Number(v, decimalSeparator); };
  // The x ends are put in ascending order, because XMin may be the greater of the two; with 5 and
  // -5 the text still says "x da -5 a 5". The y ends are told as they stand.
  QString text = QStringLiteral("x da %1 a %2, y da %3 a %4")
                     .arg(n(std::min(r.XMin, r.XMax)), n(std::max(r.XMin, r.XMax)),
                          n(r.YMin), n(r.YMax));
  if (r.YShift != 0) text += QStringLiteral(", spostamento %1").arg(n(r.YShift));
  text += QLatin1Char('.');
  const std::vector<plot::Curve>& curves = session.Curves();
  if (curves.empty()) text += QStringLiteral(" Nessuna curva.");
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const plot::Curve& curve = curves[i];
    // Curves are counted from 1 for the listener. Colour and formula go in together, in one pass,
    // so a "%1" typed inside a formula is left alone and not taken for a place to fill.
    text += QStringLiteral(" Curva %1, %2: %3")
                .arg(i + 1)
                .arg(ColourName(curve.colourIndex, session.Colours()), Told(curve.formula.Typed()));
    if (curve.formula.SyntaxError() == 1) text += QStringLiteral(" (errata)");
    if (!curve.shown) text += QStringLiteral(" (nascosta)");
    text += QLatin1Char('.');
  }
  QStringList points;
  // Rows without a point, such as headings, are passed over; if none is left the whole sentence
  // about the study is omitted.
  for (const analysis::ReportLine& line : studyLines)
    if (line.x) points << QString::fromStdString(line.text).trimmed();
  if (!points.isEmpty()) text += QStringLiteral(" Punti dello studio: ") + points.join(QStringLiteral("; ")) + QLatin1Char('.');
  return text;
}

QString PointKind(const std::string& rowText) {
  QString text = QString::fromStdString(rowText).trimmed();
  // These two rows get a fixed wording: cut by the loop below, a row starting "f(x) = 0 in x ="
  // would be heard as "f(x) = 0".
  if (text.startsWith(QStringLiteral("asse y"))) return QStringLiteral("intersezione con l'asse y");
  if (text.startsWith(QStringLiteral("f(x) = 0 in"))) return QStringLiteral("f nulla");
  // The kind is what comes before the row's first number.
  for (const QString& before : {QStringLiteral(" in x ="), QStringLiteral(" x ="),
                                QStringLiteral(":")}) {
    // The longer marker has to be tried first: "massimo relativo in x = 2" is cut at " in x =" to
    // "massimo relativo", while " x =" would leave a trailing "in". A marker that is absent (-1)
    // or at the very start (0) is skipped, so the kind is never empty because of the cut; a row
    // with no marker is returned whole.
    const qsizetype at = text.indexOf(before);
    if (at > 0) return text.left(at);
  }
  return text;
}

namespace {

// Tests the part's Qt class first and climbs to the nearest named ancestor only when no class
// fits. A tool button is taken for an arrow of the tab bar, so one with another purpose needs its
// own name beforehand. A menu without a title falls through to the climb.
QString InnerPartName(const QWidget* part) {
  if (const auto* bar = qobject_cast<const QScrollBar*>(part))
    return bar->orientation() == Qt::Horizontal ? QStringLiteral("Barra di scorrimento orizzontale")
                                                : QStringLiteral("Barra di scorrimento verticale");
  if (qobject_cast<const QHeaderView*>(part)) return QStringLiteral("Intestazioni delle colonne");
  if (qobject_cast<const QTabBar*>(part)) return QStringLiteral("Schede del pannello");
  if (const auto* arrow = qobject_cast<const QToolButton*>(part))
    return arrow->arrowType() == Qt::LeftArrow ? QStringLiteral("Schede precedenti")
                                               : QStringLiteral("Schede successive");
  if (qobject_cast<const QRubberBand*>(part))
    return QStringLiteral("Riquadro dell'ingrandimento");
  if (const auto* menu = qobject_cast<const QMenu*>(part))
    if (!menu->title().isEmpty()) return QString(menu->title()).remove(QLatin1Char('&'));
  // A viewport, a stack's page, a row of a layout: named after its owner.
  for (const QWidget* owner = part->parentWidget(); owner; owner = owner->parentWidget())
    if (!owner->accessibleName().isEmpty())
      return QStringLiteral("Riquadro di ") + owner->accessibleName();
  return QStringLiteral("Riquadro");
}

}  // namespace

void NameInnerParts(QWidget* root) {
  // Parents before children (findChildren goes down the tree), so that a
  // part inherits a name its owner has just been given.
  for (QWidget* part : root->findChildren<QWidget*>()) {
    // The tab bar's arrows come named by Qt, in English.
    const bool tabArrow = qobject_cast<QToolButton*>(part) && qobject_cast<QTabBar*>(part->parentWidget());
    // Names already given are kept, so a second call changes nothing but the arrows, which get the
    // same text again. The viewport of a list named "Studio di f(x)" becomes "Riquadro di Studio
    // di f(x)".
    if (part->accessibleName().isEmpty() || tabArrow) part->setAccessibleName(InnerPartName(part));
  }
}

void AnnounceStatus(QWidget* status, const QString& name, const QString& text) {
  // The name is changed before the event goes out, so a reader that answers the event by asking
  // for the name finds the new text. With an empty text the bare field name returns, and the event
  // is still sent.
  status->setAccessibleName(text.isEmpty() ? name : name + QStringLiteral(": ") + text);
  QAccessibleValueChangeEvent changed(status, text);
  QAccessible::updateAccessibility(&changed);
}

}  // namespace utracciax
