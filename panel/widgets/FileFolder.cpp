#include "FileFolder.h"

#include "AlertDialog.h"
#include "Settings.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace FileFolder {

namespace {
const QString Section = QStringLiteral("Config");
const QString Key = QStringLiteral("FileFolder");

QString start() {
    const QString last = Settings::GetSetting(Section, Key);
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

void remember(const QString& chosenFile) {
    if (chosenFile.isEmpty()) return;
    const QString folder = QFileInfo(chosenFile).absolutePath();
    if (folder != Settings::GetSetting(Section, Key)) Settings::SaveSetting(Section, Key, folder);
}

QString choose(QWidget* owner, const QString& filter, QFileDialog::AcceptMode mode,
               const QString& proposedName = QString()) {
    // A file named in the folder: the dialog opens there with the name typed in.
    const QString folder = start();
    QFileDialog dialog(owner, QString(),
                       proposedName.isEmpty() ? folder : QDir(folder).filePath(proposedName), filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const ModalOver over(dialog, owner);
    const QStringList chosen = dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
    const QString name = chosen.isEmpty() ? QString() : chosen.constFirst();
    remember(name);
    return name;
}

} // namespace

QString Open(QWidget* owner, const QString& filter) {
    return choose(owner, filter, QFileDialog::AcceptOpen);
}

QString Save(QWidget* owner, const QString& filter, const QString& proposedName) {
    return choose(owner, filter, QFileDialog::AcceptSave, proposedName);
}

} // namespace FileFolder
