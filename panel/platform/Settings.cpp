#include "Settings.h"

#include "RegularFile.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <cstdio>

namespace Settings {

namespace {

QString overridePath;

// A settings file is a few hundred bytes.
constexpr qint64 LargestSettingsFile = 1 << 20;

QSettings open() {
    return QSettings(FilePath(), QSettings::IniFormat);
}

// The settings reader would wait on a FIFO and read a device without end: a
// path that holds anything but a regular file (or nothing yet) is left alone,
// and the panel runs on the defaults.
bool usable() {
    const QString refused = RegularFile::Refusal(FilePath(), LargestSettingsFile);
    if (refused.isEmpty()) return true;
    static QString told;
    if (told != FilePath()) {
        told = FilePath();
        std::fprintf(stderr, "valvepanel: settings file %s ignored: %s\n", qPrintable(told),
                     qPrintable(refused));
    }
    return false;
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
    if (!usable()) return fallback;
    const QVariant value = open().value(section + "/" + key, fallback);
    // A value written into the file by hand without quotes is split at its
    // commas (a digest record holds some); it is still the one text it was.
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(',');
    return value.toString();
}

void SaveSetting(const QString& section, const QString& key, const QString& value) {
    if (!usable()) return;
    QSettings s = open();
    s.setValue(section + "/" + key, value);
    s.sync();
}

} // namespace Settings
