#pragma once

#include "SingleWindow.h"
#include "WindowHelpers.h"

#include <cstdint>
#include <optional>

class QLineEdit;

// The editor of one text: a text kept in parameter words, a HART identity
// text or date sent with a HART command, or the device clock. Shown modal,
// or modeless for the HART texts; Send checks the text by its type, writes
// it and closes the dialog.
class FrmSendStr : public EditDialog, public SingleWindow<FrmSendStr> {
    Q_OBJECT

public:
    // The one instance, loaded.
    static FrmSendStr& instance();

    // Kinds of text (StrType).
    static constexpr int16_t ParameterText = 0; // packed into parameter words from StrNumPar
    static constexpr int16_t HartText = 1;      // tag, descriptor, message
    static constexpr int16_t HartDate = 2;      // "mm/dd/yyyy"
    static constexpr int16_t Time = 3;          // "hh:mm:ss"
    static constexpr int16_t DeviceClock = 4;   // "mm/dd/yyyy hh:mm:ss"

    // Set by the opener for every opening, all five.
    int16_t StrType = ParameterText;
    int16_t StrMaxLen = 0; // most characters; for a parameter text the field length (even)
    int32_t StrNumPar = -1;
    int16_t StrHartCmd = -1; // 17 or 18 carries the text on the HART link; -1 none
    int32_t StrHartId = -1;  // 0 message, 1 tag, 2 descriptor, 3 date

    QLineEdit* TStrGen;

    // What an opener does before it shows the dialog: the error line hidden,
    // the caption, the five fields and the text to edit.
    void Prepare(const QString& caption, int16_t type, int16_t maxLength, int32_t firstWord,
                 int16_t hartCommand, int32_t hartSelector, const QString& text);
    // The dialog is one window: while it is open for a HART text, an opener
    // that would show it modal brings it to the front instead (True).
    bool RaiseIfOpen();
    // Shows the dialog modeless (the HART texts): owner goes on working. The
    // dialog belongs to owner this time, whichever window it belonged to
    // before, so that it stays in sight while owner is; open already, it
    // comes to the front with the text selected anew.
    void ShowModeless(QWidget* owner);

    void Form_Activate();
    void CmdInvia_Click() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend SingleWindow;
    FrmSendStr();
    // The checks of Send by type: the refusal shown, or nothing.
    std::optional<QString> checkParameterText();
    std::optional<QString> checkLength(qsizetype length, const char* formatMessage);
    std::optional<QString> checkClock();
    void write();

    int32_t clockHigh_ = 0; // the checked device time stamp
    int32_t clockLow_ = 0;
};
