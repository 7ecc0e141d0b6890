#include "Settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace Settings {

namespace {

QString overridePath;

QSettings open() {
    return QSettings(FilePath(), QSettings::IniFormat);
}

} // namespace

QString FilePath() {
    if (!overridePath.isEmpty()) return overridePath;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/valvepanel/valvepanel.conf";
}

void SetFilePath(const QString& path) {
    overridePath = path;
}

QString GetSetting(const QString& section, const QString& key, const QString& fallback) {
    return open().value(section + "/" + key, fallback).toString();
}

void SaveSetting(const QString& section, const QString& key, const QString& value) {
    QSettings s = open();
    s.setValue(section + "/" + key, value);
    s.sync();
}

} // namespace Settings
