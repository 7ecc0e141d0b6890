// The option lists of the channel parameters: each writes its field of a word
// that other controls share, so a choice rewrites only its own bits.
#include "ControlWrites.h"
#include "DataDef.h"
#include "DeviceCommands.h"
#include "FormState.h"
#include "General.h"
#include "MemoryAccess.h"
#include "PendingClicks.h"
#include "Prompt.h"
#include "Redisplay.h"
#include "WindowHelpers.h"
#include "frmMain.h"

#include <QAction>
#include <QSignalBlocker>

#include <algorithm>
#include <initializer_list>
#include <type_traits>

namespace {

bool isTripWord(int address) {
    return std::ranges::find(frmMain::TripWords, address) != frmMain::TripWords.end();
}

// A click acts when the link is free (PendingClicks). A list's choice is
// taken as the user made it: a redisplay while the click waited may have put
// the device's choice back in the list.
template <typename Control, typename Signal, typename Handler>
void connectArray(frmMain* window, const ControlArray<Control>& array, Signal signal, Handler handler) {
    for (const int index : array.Indices()) {
        Control* control = array[index];
        if constexpr (std::is_same_v<Control, QComboBox>) {
            QObject::connect(control, signal, window, [window, handler, index, control](int item) {
                PendingClicks::Run(control, index, [window, handler, index, control, item] {
                    if (control->currentIndex() != item) {
                        const QSignalBlocker quiet(control);
                        control->setCurrentIndex(item);
                    }
                    (window->*handler)(static_cast<int16_t>(index));
                });
            });
        } else {
            QObject::connect(control, signal, window, [window, handler, index, control] {
                PendingClicks::Run(control, index, [window, handler, index] {
                    (window->*handler)(static_cast<int16_t>(index));
                });
            });
        }
    }
}

} // namespace

void frmMain::ConnectEditingHandlers() {
    connectArray(this, Cmb0CtrlSignal, &QComboBox::activated, &frmMain::Cmb0CtrlSignal_Click);
    connectArray(this, Cmb0Position, &QComboBox::activated, &frmMain::Cmb0Position_Click);
    connectArray(this, CmbStatoServ, &QComboBox::activated, &frmMain::CmbStatoServ_Click);
    connectArray(this, CmbOpzLim, &QComboBox::activated, &frmMain::CmbOpzLim_Click);
    connectArray(this, CmbErrAck, &QComboBox::activated, &frmMain::CmbErrAck_Click);
    connectArray(this, CmbTripOnStatus, &QComboBox::activated, &frmMain::CmbTripOnStatus_Click);
    connectArray(this, CmbInput, &QComboBox::activated, &frmMain::CmbInput_Click);
    connectArray(this, CmbOpzAnalogOut, &QComboBox::activated, &frmMain::CmbOpzAnalogOut_Click);

    connectArray(this, CmdAck, &QPushButton::clicked, &frmMain::CmdAck_Click);
    connectArray(this, CmdCalibration, &QPushButton::clicked, &frmMain::CmdCalibration_Click);
    connectArray(this, CmdCalib4mA, &QPushButton::clicked, &frmMain::CmdCalib4mA_Click);
    connectArray(this, CmdCalib20mA, &QPushButton::clicked, &frmMain::CmdCalib20mA_Click);
    connectArray(this, CmdPos, &QPushButton::clicked, &frmMain::CmdPos_Click);
    connectArray(this, CmdDescChan, &QPushButton::clicked, &frmMain::CmdDescChan_Click);
    OnClick(CmdDownload, &QToolButton::clicked, &frmMain::CmdDownload_Click);
    OnClick(MnuDownload, &QAction::triggered, &frmMain::CmdDownload_Click);
    OnClick(CmdLogin, &QToolButton::clicked, &frmMain::CmdLogin_Click);
    OnClick(MnuLogin, &QAction::triggered, &frmMain::CmdLogin_Click);
    OnClick(MnuExit, &QAction::triggered, &frmMain::MnuExit_Click);

    connectArray(this, TBoxPar, &ParamBox::doubleClicked, &frmMain::TBoxPar_DblClick);
    connectArray(this, TErrMode, &ParamBox::doubleClicked, &frmMain::TErrMode_DblClick);
    connectArray(this, TTripErrMode, &ParamBox::doubleClicked, &frmMain::TTripErrMode_DblClick);
    OnClick(txtDate, &ParamBox::doubleClicked, &frmMain::txtDate_DblClick);
    for (ParamBox* box : {txtHARTDate, txtHARTDesc, txtHARTTag, txtHARTMessage})
        connect(box, &ParamBox::doubleClicked, this,
                [this, box] { PendingClicks::Run(box, [this, box] { EditHartText(box); }); });
}

void frmMain::Cmb0CtrlSignal_Click(int16_t Index) {
    WriteBitField(Index, Cmb0CtrlSignal[Index], 0x0003, 0);
}

void frmMain::Cmb0Position_Click(int16_t Index) {
    WriteBitField(Index, Cmb0Position[Index], 0x000C, 2);
}

void frmMain::CmbStatoServ_Click(int16_t Index) {
    if (General::ComboEventsOff()) return;
    WriteBitField(Index, CmbStatoServ[Index], 0x03C0, 6);
    DataDef::AggiornaStatoControlli();
}

void frmMain::CmbOpzLim_Click(int16_t Index) {
    WriteBitField(Index, CmbOpzLim[Index], 0x0C00, 10);
}

void frmMain::CmbErrAck_Click(int16_t Index) {
    if (isTripWord(Index))
        WriteBitField(Index, CmbErrAck[Index], 0x0F00, 8);
    else
        WriteBitField(Index, CmbErrAck[Index], 0x00F0, 4);
}

void frmMain::CmbTripOnStatus_Click(int16_t Index) {
    WriteBitField(Index, CmbTripOnStatus[Index], 0x1000, 12);
}

// The chosen item's position into the field (mask, from bit shift) of
// parameter Index; the other bits as the device holds them.
void frmMain::WriteBitField(int16_t Index, QComboBox* list, int32_t mask, int shift) {
    if (General::ComboEventsOff()) return;
    // Taken first: reading the word redisplays it, and with it the list.
    const int32_t field = list->currentIndex() << shift & mask;
    if (!General::ReadForMerge(Index)) {
        // Show no choice rather than one the device does not hold.
        General::SelectComboByData(list, -1, false);
        Prompt::ShowMessage(General::NotReadMessage(Index), "", Prompt::Icon::Exclamation);
        return;
    }
    DataDef::WriteWordPar(Index, General::WordToInt((DataDef::ParDefs[Index].Value & ~mask) | field));
    General::ShowEditedParameters(Index, 1);
}

void frmMain::CmbInput_Click(int16_t Index) {
    if (General::ComboEventsOff()) return;
    DataDef::WriteWordPar(Index, static_cast<int16_t>(CmbInput[Index]->currentIndex()));
    General::ShowEditedParameters(Index, 1);
}

void frmMain::CmbOpzAnalogOut_Click(int16_t Index) {
    if (General::ComboEventsOff()) return;
    const int32_t source = General::GetComboData(CmbOpzAnalogOut[Index]);
    if (DataDef::WriteWordPar(Index, General::WordToInt(source))) DeviceCommands::AnalogOutSourceChanged();
    // Read back as the other lists are: the image, and a file or report made
    // from it, holds the source the device took, and the list never shows a
    // choice the device refused.
    General::ShowEditedParameters(Index, 1);
}
