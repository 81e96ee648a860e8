#include "readout.h"

#include <exception>
#include <string>

#include "numeric/number_text.h"
#include "plot/scale.h"

namespace utracciax {

namespace {

QString Number(double value, char decimalSeparator) {
  return QString::fromStdString(
      numeric::FloatToStrDigits(value, kReadoutDigits, decimalSeparator));
}

QString Message(const std::exception& error) { return QString::fromLatin1(error.what()); }

// The character typed at `index` as the label can show it. A control
// character would be drawn as a box or not at all: it is written as an
// escape, "\t", "\n", "\r" or "\xNN" (the byte the check read, as
// tracciax-cli writes it). A character of two UTF-16 units (an emoji) is
// shown whole, and one with no face of its own (a zero-width space, a
// lone half of a pair) by its code point.
QString ShownCharacter(const QString& typed, qsizetype index) {
  const QChar c = typed.at(index);
  const char16_t code = c.unicode();
  const auto hex = [code](int digits) {
    return QString::number(code, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
  };
  if (code == u'\t') return QStringLiteral("'\\t'");
  if (code == u'\n') return QStringLiteral("'\\n'");
  if (code == u'\r') return QStringLiteral("'\\r'");
  if (code < 0x20 || (code >= 0x7F && code < 0xA0)) return QStringLiteral("'\\x%1'").arg(hex(2));
  if (c.isHighSurrogate() && index + 1 < typed.size() && typed.at(index + 1).isLowSurrogate())
    return QLatin1Char('\'') + typed.mid(index, 2) + QLatin1Char('\'');
  // Format characters, lone surrogates and the line and paragraph
  // separators (which would break the label's line).
  if (!c.isPrint() || c.category() == QChar::Separator_Line ||
      c.category() == QChar::Separator_Paragraph)
    return QStringLiteral("U+%1").arg(hex(4));
  return QLatin1Char('\'') + c + QLatin1Char('\'');
}

// An evaluation's outcome as the readout writes it.
QString ValueText(const fcalcd::Evaluation& v, char decimalSeparator) {
  switch (v.kind) {
    case fcalcd::Evaluation::Value:
      return Number(v.value, decimalSeparator);
    case fcalcd::Evaluation::Failed:
      return QStringLiteral("errore");
    case fcalcd::Evaluation::RunError:
      break;
  }
  return QString::fromLatin1(v.message);
}

double ColumnX(std::int32_t column, const plot::Session& session) {
  return plot::ColumnX(session.Range(), plot::XStepFor(session.Geometry(), session.Range()),
                       column);
}

}  // namespace

QString PointReading(std::int32_t column, std::int32_t row, const plot::Session& session,
                     char decimalSeparator) {
  const plot::PlaneGeometry& geometry = session.Geometry();
  const plot::PlotRange& range = session.Range();
  // x and y come from the trace's own quantities, so the readout names the
  // very x each column is evaluated at and the value each row stands for.
  QString x, y, value;
  try {
    const double columnX = ColumnX(column, session);
    x = QStringLiteral("x = ") + Number(columnX, decimalSeparator);
    const fcalcd::Evaluation v = fcalcd::TryEvaluate(session.Formula(), columnX);
    value = (v.kind == fcalcd::Evaluation::RunError ? QStringLiteral("f(x): ")
                                                    : QStringLiteral("f(x) = ")) +
            ValueText(v, decimalSeparator);
  } catch (const std::exception& error) {
    // Steps that run past the double range: the trace fails at this column.
    x = QStringLiteral("x: ") + Message(error);
    value = QStringLiteral("f(x): ") + Message(error);
  }
  try {
    y = QStringLiteral("y = ") +
        Number(plot::RowValue(plot::TraceScaleFor(geometry, range), row), decimalSeparator);
  } catch (const std::exception& error) {
    // A y extent of 0 has no value per row.
    y = QStringLiteral("y: ") + Message(error);
  }
  return x + QLatin1Char('\n') + y + QLatin1Char('\n') + value;
}

QStringList CurveValues(std::int32_t column, const plot::Session& session,
                        char decimalSeparator) {
  QStringList values;
  try {
    const double x = ColumnX(column, session);
    for (const plot::Curve& curve : session.Curves())
      values << ValueText(fcalcd::TryEvaluate(curve.formula, x), decimalSeparator);
  } catch (const std::exception& error) {
    values.clear();
    for (std::size_t i = 0; i < session.Curves().size(); ++i) values << Message(error);
  }
  return values;
}

QString TraceReading(std::int32_t column, const fcalcd::Formula& formula,
                     const plot::Session& session, char decimalSeparator) {
  double x = 0;
  try {
    x = ColumnX(column, session);
  } catch (const std::exception& error) {
    return QStringLiteral("x: ") + Message(error);
  }
  const QString at = QStringLiteral("x = ") + Number(x, decimalSeparator) + QStringLiteral("; ");
  const fcalcd::Evaluation v = fcalcd::TryEvaluate(formula, x);
  switch (v.kind) {
    case fcalcd::Evaluation::Value:
      return at + QStringLiteral("f(x) = ") + Number(v.value, decimalSeparator);
    case fcalcd::Evaluation::Failed:
      return at + QString::fromUtf8("f non è calcolata");
    case fcalcd::Evaluation::RunError:
      break;
  }
  return at + QString::fromUtf8("f non è calcolata: ") + QString::fromLatin1(v.message);
}

QString ViewRefusalText(plot::ViewRefusal refusal) {
  switch (refusal) {
    case plot::ViewRefusal::None:
      break;
    case plot::ViewRefusal::TooNarrow:
      return QStringLiteral("Vista non cambiata: l'intervallo\nsarebbe troppo stretto per i numeri.");
    case plot::ViewRefusal::TooWide:
      return QStringLiteral("Vista non cambiata: l'intervallo\nsarebbe troppo ampio per i numeri.");
  }
  return QString();
}

QString ViewNotEnteredText(const std::exception& error) {
  return QStringLiteral("Vista non cambiata:\n") + Message(error);
}

QString RedrawErrorText(const std::exception& error) {
  return QStringLiteral("Una curva si interrompe:\n") + Message(error);
}

QString RejectionText(const fcalcd::Rejection& where, const QString& typed) {
  switch (where.kind) {
    case fcalcd::Rejection::None:
      return QString();
    case fcalcd::Rejection::Empty:
      return QStringLiteral("La formula è vuota");
    case fcalcd::Rejection::Unbalanced:
      return QStringLiteral("Le parentesi aperte e chiuse non si bilanciano");
    case fcalcd::Rejection::AtCharacter:
      break;
  }
  // The check reads the text one byte per character of the field, so the
  // position counts the field's characters and names the one typed there.
  const qsizetype index = static_cast<qsizetype>(where.position) - 1;
  const QString character =
      index >= 0 && index < typed.size()
          ? ShownCharacter(typed, index)
          : ShownCharacter(QString(QChar(static_cast<char16_t>(where.character))), 0);
  return QStringLiteral("Errore al carattere %1: %2").arg(where.position).arg(character);
}

}  // namespace utracciax
