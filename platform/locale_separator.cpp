#include "platform/locale_separator.h"

#include <optional>

#include <QLocale>
#include <QString>

namespace platform {

namespace {

std::optional<char>& Chosen() {
  static std::optional<char> separator;
  return separator;
}

// The first character of the system locale's decimal point, as Latin-1; a
// locale whose point has no Latin-1 form gets ".".
char SystemSeparator() {
  const QString point = QLocale::system().decimalPoint();
  if (point.isEmpty()) return '.';
  const char latin1 = point.at(0).toLatin1();
  return latin1 != 0 ? latin1 : '.';
}

}  // namespace

char DecimalSeparator() {
  std::optional<char>& separator = Chosen();
  if (!separator) separator = SystemSeparator();
  return *separator;
}

void SetDecimalSeparator(char separator) { Chosen() = separator; }

}  // namespace platform
