// What the window remembers between runs (the folder and name of the last
// picture saved, and the like): one settings file for the user,
// ~/.config/tracciax/tracciax.conf. The specified commands read none of it.
#pragma once

#include <QSettings>
#include <QString>

namespace utracciax {

inline QString SettingsOrganisation() { return QStringLiteral("tracciax"); }

// Made afresh for each use, as QSettings is meant to be; writes reach the
// file when it goes.
inline QSettings WindowSettings() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, SettingsOrganisation(),
                   QStringLiteral("tracciax"));
}

}  // namespace utracciax
