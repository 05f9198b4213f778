// The per-user settings store: one INI file per application in the user's configuration
// folder (XDG_CONFIG_HOME), sections as groups, keys as keys, every value text.
#pragma once

#include <QString>

// Writes the value at once. An empty application, section or key, or one holding '/' or
// '\', is error 5; a store that cannot be written is error 75.
void SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& setting);
// The stored text, or `defaultValue` when the store, the section or the key is missing.
QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue = {});
