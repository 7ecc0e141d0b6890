#include "FileFolder.h"

#include "Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace FileFolder {

namespace {
const QString Section = QStringLiteral("Config");
const QString Key = QStringLiteral("FileFolder");
} // namespace

QString Start() {
    const QString last = Settings::GetSetting(Section, Key);
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

void Remember(const QString& chosenFile) {
    if (chosenFile.isEmpty()) return;
    const QString folder = QFileInfo(chosenFile).absolutePath();
    if (folder != Settings::GetSetting(Section, Key)) Settings::SaveSetting(Section, Key, folder);
}

} // namespace FileFolder
