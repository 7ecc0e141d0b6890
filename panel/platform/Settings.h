#pragma once

#include <QString>

// The per-user settings of the panel (application valvepanel), by section and
// key, kept in an INI file: ~/.config/valvepanel/valvepanel.conf.
namespace Settings {

QString GetSetting(const QString& section, const QString& key, const QString& fallback = QString());
void SaveSetting(const QString& section, const QString& key, const QString& value);

// Where the settings live; tests point it at a file of their own. An empty
// path restores the per-user file.
QString FilePath();
void SetFilePath(const QString& path);

} // namespace Settings
