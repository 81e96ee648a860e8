#include "plot/worksheet.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <algorithm>

#include "plot/curve_colours.h"

namespace plot {

namespace {

// Fine enough that the picture's one-pixel lines stay thin when scaled to
// the page's width.
constexpr int kDotsPerInch = 300;
constexpr double kMarginMm = 15;
// A line longer than this is cut on the sheet: a formula of a million
// characters would otherwise fill hundreds of pages.
constexpr int kLongestLine = 600;

QString Cut(const QString& text) {
  return text.size() <= kLongestLine ? text : text.left(kLongestLine) + QChar(0x2026);
}

QFont SheetFont(double points, bool bold = false) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// Writes down the page, from the top of the printable area, going on to a
// new page when what comes does not fit.
class Flow {
public:
  Flow(QPdfWriter& writer, QPainter& painter) : writer_(writer), painter_(painter) {}

  double Width() const { return painter_.viewport().width(); }

  // Room for `height` more, a new page when there is not; gives the top.
  double Take(double height) {
    const double pageHeight = painter_.viewport().height();
    if (y_ > 0 && y_ + height > pageHeight) {
      writer_.newPage();
      y_ = 0;
    }
    const double top = y_;
    y_ += height;
    return top;
  }
  void Skip(double height) { y_ += height; }

  // Wrapped text over the width, `indent` in from the left; gives its top.
  double Paragraph(const QString& text, const QFont& font, double indent = 0,
                 QColor colour = Qt::black) {
    painter_.setFont(font);
    painter_.setPen(colour);
    const QRectF area(indent, 0, Width() - indent, 1e9);
    // Lines break between words; only a word wider than the page (a long
    // formula) is broken inside.
    const QFontMetricsF metrics(font, painter_.device());
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const bool wordsFit = std::all_of(words.begin(), words.end(), [&](const QString& word) {
      return metrics.horizontalAdvance(word) <= area.width();
    });
    const int flags = Qt::TextWordWrap | (wordsFit ? 0 : Qt::TextWrapAnywhere);
    const QRectF needed = painter_.boundingRect(area, flags, text);
    const double top = Take(needed.height());
    painter_.drawText(QRectF(indent, top, Width() - indent, needed.height()), flags, text);
    return top;
  }

private:
  QPdfWriter& writer_;
  QPainter& painter_;
  double y_ = 0;
};

}  // namespace

Worksheet WorksheetOf(const Session& session, const QString& study) {
  Worksheet sheet;
  for (const Curve& curve : session.Curves()) {
    if (!curve.shown) continue;
    const std::string& typed = curve.formula.Typed();
    sheet.formulas.push_back({QString::fromLatin1(typed.data(), static_cast<qsizetype>(typed.size())),
                              CurveColour(curve.colourIndex, session.Colours()),
                              curve.formula.SyntaxError() == 1});
  }
  sheet.title = sheet.formulas.empty() ? QStringLiteral("Scheda") : sheet.formulas.front().text;
  sheet.picture = &session.Canvas().Drawing();
  sheet.study = study;
  return sheet;
}

QByteArray WorksheetPdf(const Worksheet& sheet) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(kDotsPerInch);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                     QPageLayout::Millimeter));
    writer.setTitle(Cut(sheet.title));
    writer.setCreator(QStringLiteral("Tracciax"));
    QPainter painter;
    if (!painter.begin(&writer)) return {};
    Flow flow(writer, painter);
    const double mm = kDotsPerInch / 25.4;

    flow.Paragraph(Cut(sheet.title), SheetFont(16, true));
    flow.Skip(4 * mm);

    // Each formula after a stroke of its curve's colour, as the legend shows
    // it.
    const QFont formulaFont = SheetFont(10);
    const double swatch = 8 * mm;
    for (const WorksheetFormula& formula : sheet.formulas) {
      const QString text = Cut(formula.text) +
                           (formula.rejected ? QStringLiteral("  (errata)") : QString());
      const double lineHeight = QFontMetricsF(formulaFont, &writer).height();
      const double top = flow.Paragraph(text, formulaFont, swatch + 2 * mm);
      painter.fillRect(QRectF(0, top + lineHeight / 2 - 0.4 * mm, swatch, 0.8 * mm),
                       QColor(formula.colour));
    }
    flow.Skip(4 * mm);

    // The picture over the whole width, its proportions kept, as "Stampa…"
    // replays it.
    if (sheet.picture != nullptr && sheet.picture->Width() > 0 && sheet.picture->Height() > 0) {
      const double scale = flow.Width() / sheet.picture->Width();
      const double height = scale * sheet.picture->Height();
      const double top = flow.Take(height);
      painter.save();
      painter.translate(0, top);
      painter.scale(scale, scale);
      painter.setRenderHint(QPainter::Antialiasing, true);
      sheet.picture->Replay(painter);
      painter.restore();
      flow.Skip(6 * mm);
    }

    if (!sheet.study.isEmpty()) {
      const QFont studyFont = SheetFont(9);
      for (const QString& line : sheet.study.split(QLatin1Char('\n'))) {
        if (line.isEmpty()) continue;
        // The report's headings stand at the margin, their rows indented.
        const bool row = line.startsWith(QLatin1String("  "));
        flow.Paragraph(Cut(line.trimmed()), row ? studyFont : SheetFont(9, true),
                       row ? 5 * mm : 0);
      }
    }
    if (!painter.end()) return {};
  }
  return buffer.data();
}

}  // namespace plot
