// Start-up of the main window's lists and the about box's library version.
#include "CodeTexts.h"
#include "DataDef.h"
#include "General.h"
#include "NumberFormat.h"
#include "Settings.h"
#include "ValvecomLoader.h"
#include "frmAbout.h"
#include "frmMain.h"

#include <QLabel>
#include <QSignalBlocker>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

namespace {

const QString HartSection = QStringLiteral("HART");
const QString HartModeKey = QStringLiteral("SendReceiveMode");

// Lists are filled without running anything connected to them.
void addItem(QComboBox* list, const std::string& text, int data) {
    const QSignalBlocker blocker(list);
    list->addItem(QString::fromStdString(text), data);
}

void addTexts(QComboBox* list, std::initializer_list<const char*> texts) {
    int code = 0;
    for (const char* text : texts)
        addItem(list, text, code++);
}

void addChoice(QComboBox* list, DataDef::ChoiceList choices, int code) {
    const DataDef::ChoiceItem item = DataDef::Choices(choices).at(static_cast<std::size_t>(code));
    addItem(list, item.Text, item.Data);
}

void selectNothing(QComboBox* list) {
    const QSignalBlocker blocker(list);
    list->setCurrentIndex(-1);
}

// The width box needs to show the widest of texts whole, with its frame and
// indent: measured on the box itself, in its own font.
template <std::size_t N> int widthForTexts(QLabel* box, const std::array<std::string, N>& texts) {
    const QFontMetrics metrics = box->fontMetrics();
    const std::string& widest = *std::ranges::max_element(texts, {}, [&](const std::string& text) {
        return metrics.horizontalAdvance(QString::fromStdString(text));
    });
    const QString shown = box->text();
    box->setText(QString::fromStdString(widest));
    const int width = box->sizeHint().width();
    box->setText(shown);
    return width;
}

} // namespace

void frmMain::InitControls() {
    using DataDef::ChoiceList;
    using namespace DataDef::Par;
    using DataDef::Ch2Par;
    const std::array<int, 2> opModes = {OperationMode, Ch2Par(OperationMode)};
    for (int code = 0; code < 3; ++code)
        for (int a : opModes)
            addChoice(CmbStatoServ[a], ChoiceList::Service, code);
    for (int a : {LowLimit, HighLimit, Ch2Par(LowLimit), Ch2Par(HighLimit)})
        addTexts(CmbOpzLim[a], {"Off", "Limit", "Cut Off"});
    for (int a : {CharacteristicCurve, Ch2Par(CharacteristicCurve)})
        addTexts(CmbInput[a], {"Linear", "Customer"});
    for (int a : TripWords) {
        for (int code = 0; code < 3; ++code)
            addChoice(CmbErrAck[a], ChoiceList::AckMode, code);
        addTexts(CmbTripOnStatus[a], {"nE", "E"});
    }
    for (int code = 0; code < 3; ++code)
        for (int a : {SignalLimitErrMode, Ch2Par(SignalLimitErrMode), ProbeErrMode, Ch2Par(ProbeErrMode)})
            addChoice(CmbErrAck[a], ChoiceList::AckMode, code);
    FillCmbOpzAnalogOut(DataDef::ModoMono);
    for (int code = 0; code < 2; ++code)
        for (int a : opModes) {
            addChoice(Cmb0CtrlSignal[a], ChoiceList::Stem, code);
            addChoice(Cmb0Position[a], ChoiceList::Stem, code);
        }
    // The channels' actual and last error boxes show any error text whole.
    using namespace DataDef::Live;
    const int errorWidth = widthForTexts(LbVar[ActualError], DataDef::ErrText);
    for (int a : {ActualError, LastError, DataDef::Ch2Var(ActualError), DataDef::Ch2Var(LastError)})
        LbVar[a]->setMinimumWidth(errorWidth);
    for (ControlArray<PercentBar>* bars : {&ProgBarReqPos, &ProgBarReqPos2, &ProgBarActPos, &ProgBarActPos2})
        for (int a : bars->Indices()) {
            (*bars)[a]->setMinimum(0);
            (*bars)[a]->setMaximum(100);
            (*bars)[a]->setValue(0);
        }

    // HART timing mode as last chosen; anything but a valid position is the first.
    addTexts(CmbHARTMode, {"Time Management", "Time Management (Performance)"});
    const QString stored = Settings::GetSetting(HartSection, HartModeKey, QStringLiteral("0"));
    int mode = General::RoundToInt16(General::ValSng(stored.toStdString())).value_or(0);
    if (mode >= CmbHARTMode->count() || mode < 0) mode = 0;
    {
        const QSignalBlocker blocker(CmbHARTMode);
        CmbHARTMode->setCurrentIndex(mode);
    }
    // As a user's choice would, the selection stores the (corrected) mode.
    CmbHARTMode_Click();

    // A missing library leaves the box as it is; the panel works without it.
    try {
        const float version = Valvecom::getRcDLLVersion();
        frmAbout::instance().txtValvecomVersion->setText(
            QString::fromStdString(General::FormatNumber(version, "0.00")));
    } catch (const Valvecom::Missing&) {
    }
}

void frmMain::FillCmbOpzAnalogOut(bool Mono) {
    for (int a : {DataDef::Par::AnalogOutputA, DataDef::Par::AnalogOutputA + 1}) {
        QComboBox* list = CmbOpzAnalogOut[a];
        {
            const QSignalBlocker blocker(list);
            list->clear();
        }
        for (const DataDef::ChoiceItem& item : DataDef::Choices(DataDef::ChoiceList::AnalogOutSource, Mono))
            addItem(list, item.Text, item.Data);
        selectNothing(list);
    }
}

void frmMain::CmbHARTMode_Click() {
    Settings::SaveSetting(HartSection, HartModeKey, QString::number(CmbHARTMode->currentIndex()));
}
