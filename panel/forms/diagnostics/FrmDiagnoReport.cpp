// The diagnostic report of the window: what its labels and its event list
// show, written to the RTF file the user chooses.
#include "FrmDiagno.h"

#include "DataDef.h"
#include "DiagnosticReport.h"
#include "FileFolder.h"
#include "General.h"
#include "Prompt.h"
#include "RtfReport.h"
#include "Util.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>

namespace {

std::string text(const QLabel* label) {
    return label != nullptr ? label->text().toStdString() : std::string();
}

} // namespace

void FrmDiagno::CmdReport_Click() {
    CreaReportDiagnostica();
}

void FrmDiagno::CreaReportDiagnostica() {
    const QString name = FileFolder::Save(this, QStringLiteral("Formato RTF (*.rtf)"));
    if (name.trimmed().isEmpty()) return;
    QApplication::processEvents(); // the dialog disappears before the report is written
    QApplication::setOverrideCursor(Qt::WaitCursor);

    DiagnosticReport::Shown shown;
    const QDateTime now = ReportClock();
    shown.Date = now.toString(QStringLiteral("dd/MM/yyyy")).toStdString();
    shown.Time = now.toString(QStringLiteral("hh:mm")).toStdString();
    shown.SingleChannel = DataDef::ModoMono;
    shown.HwExt = General::HwExt;
    for (int word = 0; word < DiagnosticReport::Words; ++word) {
        shown.Captions[static_cast<std::size_t>(word)] = text(LbAll[word]);
        shown.Texts[static_cast<std::size_t>(word)] = text(LbDiag[word]);
        // As the layout left it, whether the window is shown or not.
        shown.RowShown[static_cast<std::size_t>(word)] = LbAll[word] != nullptr && !LbAll[word]->isHidden();
    }
    shown.TemperatureCaption = FrameTemp->title().toStdString();
    for (int row = 0; row < ListEvents->count(); ++row)
        shown.Events.push_back(ListEvents->item(row)->text().toStdString());
    const QString reason = RtfReport::Save(name, QByteArray::fromStdString(DiagnosticReport::Text(shown)));

    QApplication::restoreOverrideCursor();
    if (!reason.isEmpty()) {
        Util::WriteLog(reason.toStdString(), true);
        return;
    }
    Prompt::ShowResult("Report ok", true);
}
