/*
 * Rounds the scale factors in Qt's environment variables and writes them back to the process's own
 * environment, for Qt to read at start-up. A setting is split into entries and rejoined in the
 * same order. Only the number in an entry changes, so screen names pass through.
 */
#include "app/high_dpi.h"

#include <QGuiApplication>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace app {

namespace {

std::string WholeFactor(const std::string& factor) {
  char* end = nullptr;
  const double value = std::strtod(factor.c_str(), &end);
  // strtod must consume the whole text: "1.5x" stops early and is returned unchanged, as are ""
  // and "inf".
  if (factor.empty() || end != factor.c_str() + factor.size() || !std::isfinite(value))
    return factor;
  // Halves round up, as Qt's own rounding of screen factors does.
  const double whole = std::floor(value + 0.5);
  // 0.4 gives floor(0.9) = 0, which is raised to 1.
  return std::to_string(static_cast<long long>(whole < 1 ? 1 : whole));
}

void RoundSetting(const char* name) {
  if (!qEnvironmentVariableIsSet(name)) return;
  const std::string rounded = WholeScaleFactors(qgetenv(name).toStdString());
  qputenv(name, QByteArray::fromStdString(rounded));
}

}  // namespace

std::string WholeScaleFactors(const std::string& setting) {
  // Entries are separated by ";", each a factor or "screen=factor".
  std::string out;
  std::stringstream entries(setting);
  std::string entry;
  bool first = true;
  while (std::getline(entries, entry, ';')) {
    if (!first) out += ';';
    first = false;
    const std::size_t equals = entry.find('=');
    if (equals == std::string::npos)
      out += WholeFactor(entry);
    else
      out += entry.substr(0, equals + 1) + WholeFactor(entry.substr(equals + 1));
  }
  return out;
}

void UseWholeScaleFactors() {
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::Round);
  RoundSetting("QT_SCALE_FACTOR");
  RoundSetting("QT_SCREEN_SCALE_FACTORS");
}

}  // namespace app
