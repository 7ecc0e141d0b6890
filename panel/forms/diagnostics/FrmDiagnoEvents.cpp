// Reading the device's event log: code 10 starts it, then each tick reads
// the event the device shows, keeps it and steps on with code 11, until the
// device has no further event, the window holds its most, or the link has
// failed 11 times in a row.
#include "FrmDiagno.h"

#include "DataDef.h"
#include "DeviceWords.h"
#include "LinkGuard.h"
#include "MemoryAccess.h"

#include <QListWidget>
#include <QRadioButton>
#include <QTimer>

namespace {

using namespace DeviceEvents;

constexpr int16_t StartReading = 10;
constexpr int16_t NextEvent = 11;
constexpr int16_t FailuresThatStop = 11;

int32_t live(int address) {
    return DataDef::VarDefs[static_cast<std::size_t>(address)].Value;
}

} // namespace

void FrmDiagno::CmdStartReadEvents_Click() {
    ListEvents->clear();
    EventCount = 0;
    DataDef::WriteWordPar(DataDef::Par::Command, StartReading);
    TmrReadEvent->start();
    ReadRetries = 0;
}

void FrmDiagno::CmdStopReadEvents_Click() {
    TmrReadEvent->stop();
}

void FrmDiagno::TmrReadEvent_Timer() {
    // One step at a time: a tick that comes while a step waits on the link
    // (HART lets window events run between its tries) starts none; nor does
    // one while another operation holds the link, which is no failure of the
    // reading.
    if (LinkGuard::busy()) return;

    if (!DataDef::ReadBlock(DataDef::AreaLive, FirstWord, Words)) {
        if (++ReadRetries >= FailuresThatStop) TmrReadEvent->stop();
        return;
    }
    ReadRetries = 0;
    // The reading may have been stopped while the words came.
    if (!TmrReadEvent->isActive()) return;
    if ((live(Header) & 0xFFFF) == NoEvent || EventCount >= MaxEvents) {
        TmrReadEvent->stop();
        return;
    }
    storeEvent();
}

void FrmDiagno::storeEvent() {
    const int16_t n = EventCount;
    Events[static_cast<std::size_t>(n)] =
        FromWords(live(Header), live(TimeLow), live(TimeHigh), live(OldWord), live(NewWord));
    AggiungiEventoLista(n, true);
    EventCount = static_cast<int16_t>(n + 1);
    DataDef::WriteWordPar(DataDef::Par::Command, NextEvent);
}

void FrmDiagno::AggiungiEventoLista(int16_t index, bool autoScroll) {
    if (index < 0 || index >= MaxEvents) return;
    const DeviceEvent& event = Events[static_cast<std::size_t>(index)];
    if (!Passes(event, checkedOption(OpListCh), checkedOption(OptListEvents))) return;
    const auto line = LineText(event);
    if (!line) return;
    ListEvents->addItem(QString::fromStdString(*line));
    if (autoScroll) {
        ListEvents->setCurrentRow(ListEvents->count() - 1);
        ListEvents->scrollToBottom();
        ListEvents->clearSelection();
        ListEvents->setCurrentRow(-1);
    }
}

void FrmDiagno::AggiornaListaEventi() {
    ListEvents->clear();
    for (int16_t i = 0; i < EventCount; ++i)
        AggiungiEventoLista(i, false);
}
