// The File menu: the parameter file and the parameter report.
#include "AtomicFile.h"
#include "DataDef.h"
#include "FileFolder.h"
#include "FormState.h"
#include "General.h"
#include "LinkGuard.h"
#include "NumberFormat.h"
#include "ParFile.h"
#include "ParFileMode.h"
#include "ParReport.h"
#include "ParameterDisplay.h"
#include "Prompt.h"
#include "Redisplay.h"
#include "RegularFile.h"
#include "frmAbout.h"
#include "frmMain.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace {

const QString Kv7Filter = QStringLiteral("Formato KV7 (*.kv7)");
const QString RtfFilter = QStringLiteral("Formato RTF (*.rtf)");

// A parameter file is a few kilobytes; anything far larger is the wrong file.
constexpr qint64 LargestParFile = 1 << 20;

void tell(const QString& text) {
    Prompt::ShowMessage(text.toStdString(), "Parameter File", Prompt::Icon::Exclamation);
}

// The bytes of a parameter file, or none after telling the user why not.
std::optional<QByteArray> readParFile(const QString& name) {
    RegularFile::ReadResult read = RegularFile::Read(name, LargestParFile);
    if (read.Error.isEmpty()) return std::move(read.Bytes);
    tell(QStringLiteral("The parameter file %1 was not loaded (%2). Nothing was changed.")
             .arg(name, read.Error));
    return std::nullopt;
}

// Parameters never read from the device (nor held by the file shown).
int unreadParameters() {
    int unread = 0;
    for (int a = 0; a <= DataDef::LastParAddr; ++a)
        if (!DataDef::ParDefs[static_cast<std::size_t>(a)].Valid) ++unread;
    return unread;
}

// Values that were never read are not written as if they were the device's
// without a word: the user hears how many first, and may stop.
bool writeWithUnread(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

QString howMany(int n, const char* one, const char* many) {
    return n == 1 ? QString::fromLatin1(one) : QString::fromLatin1(many).arg(n);
}

} // namespace

void frmMain::ConnectFileHandlers() {
    OnClick(MnuLoad, &QAction::triggered, &frmMain::MnuLoad_Click);
    OnClick(MnuSave, &QAction::triggered, &frmMain::MnuSave_Click);
    OnClick(mnuReport, &QAction::triggered, &frmMain::mnuReport_Click);
}

// The dialog asks before it lets an existing file be chosen.
void frmMain::MnuSave_Click() {
    const QString name = FileFolder::Save(this, Kv7Filter);
    if (name.isEmpty()) return;
    if (const int unread = unreadParameters(); unread > 0) {
        const QString text =
            howMany(unread, "1 parameter was never read from the device.",
                    "%1 parameters were never read from the device.") +
            QStringLiteral("\nThe file lists them as unread, and loading it leaves them unread."
                           "\nSave anyway?");
        if (!writeWithUnread(this, QStringLiteral("Save"), text)) return;
    }
    SalvaParametriKV7(name);
}

void frmMain::MnuLoad_Click() {
    // Never inside a running device operation (its clicks wait for its end,
    // PendingClicks): its answers would go on filling the image over the
    // file's values.
    if (LinkGuard::busy()) return;
    const QString name = FileFolder::Open(this, Kv7Filter);
    if (!name.isEmpty()) CaricaParametriKV7(name);
}

void frmMain::mnuReport_Click() {
    const QString name = FileFolder::Save(this, RtfFilter);
    if (name.trimmed().isEmpty()) return;
    if (const int unread = ParReport::UnreadValues(); unread > 0) {
        const QString text = howMany(unread, "1 value of the report was never read from the device.",
                                     "%1 values of the report were never read from the device.") +
                             QStringLiteral("\nThe report shows them as \"%1\".\nWrite the report anyway?")
                                 .arg(QString::fromLatin1(ParReport::NotRead.data(),
                                                          static_cast<qsizetype>(ParReport::NotRead.size())));
        if (!writeWithUnread(this, QStringLiteral("Report"), text)) return;
    }
    QApplication::processEvents(); // the dialog disappears before the report is written
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ParReport::Write(name);
    QApplication::restoreOverrideCursor();
}

bool frmMain::SalvaParametriKV7(const QString& FileName) {
    const std::string bytes = ParFile::Write(frmAbout::RCVersion().toStdString(), DataDef::ModoMono,
                                             General::HwExt, DataDef::ParDefs);
    const QString reason = AtomicFile::Save(FileName, QByteArray::fromStdString(bytes));
    if (reason.isEmpty()) {
        // The edits are in a file now: a download no longer loses them.
        DataDef::ParFileEdited = false;
        return true;
    }
    QString text = QStringLiteral("The parameters were not saved to %1 (%2).").arg(FileName, reason);
    if (QFileInfo::exists(FileName)) text += QStringLiteral(" The file already there is unchanged.");
    tell(text);
    return false;
}

bool frmMain::CaricaParametriKV7(const QString& FileName) {
    const auto bytes = readParFile(FileName);
    if (!bytes) return false;
    const ParFile::ReadResult read = ParFile::Read(std::string_view(bytes->constData(), bytes->size()));
    if (!read.File) {
        tell(QStringLiteral("The parameter file %1 was not loaded (%2). Nothing was changed.")
                 .arg(FileName, QString::fromStdString(read.Error)));
        return false;
    }
    const ParFile::Contents& file = *read.File;

    DataDef::ImpostaModoFile();
    DataDef::ModoMono = file.Mono;
    if (file.HwExt) General::HwExt = *file.HwExt;
    General::SwRcFile = file.SwRc.value_or(0);
    QLineEdit* version = frmAbout::instance().txtRCVersionFile;
    version->setText(file.SwRc
                         ? "file:" + QString::fromStdString(General::FormatNumber(*file.SwRc / 100.0, "0.00"))
                         : QString());
    version->setVisible(file.SwRc.has_value());
    // The spare record too is the file's: entering the mode leaves its flag.
    for (std::size_t a = 0; a < file.Values.size(); ++a) {
        DataDef::ParDefs[a].Valid = file.Values[a].has_value();
        if (file.Values[a]) DataDef::ParDefs[a].Value = *file.Values[a];
    }
    DataDef::AggiornaStatoControlli();
    DataDef::Pars2Form(0, DataDef::NumParDefs - 1);
    ParameterDisplay::ShowUnread(0, DataDef::NumParDefs - 1);
    return true;
}
