#include "Settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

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
    const QVariant value = open().value(section + "/" + key, fallback);
    // A value written into the file by hand without quotes is split at its
    // commas (a digest record holds some); it is still the one text it was.
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(',');
    return value.toString();
}

void SaveSetting(const QString& section, const QString& key, const QString& value) {
    QSettings s = open();
    s.setValue(section + "/" + key, value);
    s.sync();
}

} // namespace Settings
