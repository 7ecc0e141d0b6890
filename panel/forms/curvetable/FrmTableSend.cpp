// Sending the curve table to the device.
#include "DataDef.h"
#include "DeviceCommands.h"
#include "DeviceWords.h"
#include "FormControls.h"
#include "FormState.h"
#include "FrmTable.h"
#include "General.h"
#include "MemoryAccess.h"
#include "NumberFormat.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int FirstBox = DataDef::Par::CustomerCurve; // the boxes of channel 1's words, for either channel

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// Table words first..last as a message names them: "X(4)", "X(4) to Y(11)";
// none when first is past last.
QStringList Words(int first, int last) {
    if (first > last) return {};
    QString words = Text(CurveTable::WordName(first));
    if (last > first) words += QStringLiteral(" to ") + Text(CurveTable::WordName(last));
    return {words};
}

const QString NewTableCommand = QStringLiteral("the new table command");

} // namespace

// The right to edit is asked again: the login or the channel's service
// state may have changed since the window opened. A value the device would
// not take stops the send before anything is written.
bool FrmTable::TableSendable(std::array<int16_t, CurveTable::NumWords>& raw) {
    if (General::PwdLevel < 1) {
        Status(QStringLiteral("Table not sent: log in first"));
        return false;
    }
    if (DataDef::IsInService(Canale)) {
        Status(QStringLiteral("Table not sent: the channel is In Service"));
        return false;
    }
    for (int w = 0; w < CurveTable::NumWords; ++w) {
        const float value = General::ValSng(TBoxPar[FirstBox + w]->text().toStdString());
        const auto word = CurveTable::RawWord(w, value);
        if (!word) {
            const VarDef& def = DataDef::ParDefs[static_cast<std::size_t>(FirstBox + w)];
            Status(Text("Table not sent: " + CurveTable::WordName(w) + " = " +
                        General::FormatNumber(value, def.Fmt) + " is outside " +
                        General::FormatNumber(def.MinVal, def.Fmt) + " - " +
                        General::FormatNumber(def.MaxVal, def.Fmt)));
            return false;
        }
        raw[static_cast<std::size_t>(w)] = *word;
    }
    return true;
}

// The words in order, then code 7, which tells the device that a new table
// is complete; then all parameters are read again. A word that was not
// written, refused or not confirmed, stops the send there without code 7, so
// the device never works with a mix of old and new points as if it were a
// table; the window stays open with the edits. Showing a parameter file, the
// words only go into its image.
void FrmTable::CmdInvia_Click() {
    std::array<int16_t, CurveTable::NumWords> raw{};
    if (!TableSendable(raw)) return;
    Status(QStringLiteral("Sending Table..."));
    // Off line a write only stores the word into the file's image, and says
    // that nothing reached the device.
    const bool online = DeviceCommands::Online();
    using namespace FormControls;
    constexpr int Last = CurveTable::NumWords - 1;
    for (int w = 0; w <= Last; ++w) {
        const bool written = DataDef::WriteWordPar(CurveTable::WordAddress(Canale, w), raw[std::size_t(w)]);
        if (!written && online) {
            Status(QStringLiteral("Table not sent: ") +
                   SendOutcome({{Words(0, w - 1), Written},
                                {Words(w, w), Outcome(DataDef::LastWordWrite())},
                                {Words(w + 1, Last) << NewTableCommand, NotSent}}));
            DataDef::ReloadParRequest = true; // the image follows what the device now holds
            return;
        }
    }
    if (online) {
        const bool taken = DeviceCommands::Send(Canale, DeviceCommands::ChannelCode::NewCurveTable);
        DataDef::ReloadParRequest = true;
        if (!taken) {
            Status(QStringLiteral("Table not sent: ") +
                   SendOutcome(
                       {{Words(0, Last), Written}, {{NewTableCommand}, Outcome(DataDef::LastWordWrite())}}));
            return;
        }
    }
    hide();
}

void FrmTable::CmdEsc_Click() {
    hide();
}

void FrmTable::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        CmdEsc_Click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}
