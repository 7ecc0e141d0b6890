#pragma once

#include "SingleWindow.h"
#include "WindowHelpers.h"

#include <QPointer>

#include <cstdint>
#include <string>

class QLineEdit;
class QSlider;

// The editor of one numeric device parameter, shown modal. The opener fills
// the fields; Send checks the value against the limits, turns it into the raw
// word (scale, shift, bit mask) and writes it to the device, or only puts the
// text into the opener's box.
class FrmSendPar : public EditDialog, public SingleWindow<FrmSendPar> {
    Q_OBJECT

public:
    // The one instance, loaded: loading makes SendToDevice True and SendStep 0
    // before the opener fills the fields; the other fields keep what the last
    // opener put there.
    static FrmSendPar& instance();

    double SendMin = 0; // limits in the units shown
    double SendMax = 0;
    double SendStep = 0; // slider positions per unit; 0 or less: no slider
    std::string SendFmt; // "0", "0.0", "0.00"
    int32_t SendNumPar = -1;
    int16_t SendDataType = 0; // above 1: written as two words
    int16_t SendHartCmd = -1; // a HART command that carries the text instead; -1 none
    int32_t SendHartId = -1;  // its selector
    bool SendToDevice = true; // False: Send only puts the text into SendSourceBox
    QPointer<QLineEdit> SendSourceBox;

    QLineEdit* TParGen;
    QSlider* SliderSendPar;
    QLabel* LbMin;
    QLabel* LbMax;
    QLineEdit* TNumPar; // shown: a good Send leaves the dialog open for another value

    void InitSliderSendVar();
    void SetSliderSendVar(double value);

    void Form_Activate();
    void AggiornaValoreDaSlider();
    void TParGen_LostFocus();
    void CmdInvia_Click() override;

protected:
    void Form_Load() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend SingleWindow;
    FrmSendPar();
    void write(int32_t raw);
};
