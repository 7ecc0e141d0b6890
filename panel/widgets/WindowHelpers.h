#pragma once

#include "OwnedDialog.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

class QAbstractItemView;
class QBoxLayout;
class QComboBox;
class QEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Helpers the windows share around the device image and the editing dialogs.
// (Selecting a list item and setting a bar are with the redisplay, in
// ControlWrites.h; opening the warning window in WarningMessage.h.)
namespace General {

// Room a window manager takes in a title bar beside the title: the window's
// icon and its buttons.
inline constexpr int TitleBarRoom = 130;

// Makes the window at least as wide as its title (in a bold font, as title
// bars draw it) plus TitleBarRoom, so the window manager does not cut it.
void KeepTitleWhole(QWidget* window);

// The item data of the selected item of list; -1 when nothing is selected.
int32_t GetComboData(const QComboBox* list);

// The device time stamp (seconds since 2000-01-01) as "mm/dd/yyyy" in
// dateControl and "hh:mm:ss" in timeControl, each a label or a text box.
void ShowDeviceDateTime(double stamp, QWidget* dateControl, QWidget* timeControl);

// A number in the panel's sense: blanks around, optional sign, digits with at
// most one decimal separator ("." or ","), optional exponent (E or e,
// optional sign, digits).
bool IsNumeric(std::string_view text);

// A number text formatted with fmt (its shortest text when fmt is empty),
// "." as decimal separator, right-aligned in width characters or cut to its
// first width; width blanks when the text is not a number.
std::string FormatNumberField(std::string_view text, std::string_view fmt, int16_t width);

// A number text with "." as decimal separator: formatted with fmt, or the text
// itself when fmt is empty; empty when the text is not a number.
std::string NormalizeNumber(std::string_view text, std::string_view fmt);

// Edits parameter address, shown in box, with the parameter editor, modal.
// toDevice: the value is read first when the image does not hold it, written
// to the device by the editor and then shown again as the device holds it;
// otherwise the editor only puts the accepted text into box.
void OpenParamEditor(QLineEdit* box, int32_t address, bool toDevice);

// The limits of parameter address as its format shows them: the range the
// parameter editor takes a value in, and the one typed text is held to.
std::pair<double, double> ShownLimits(int32_t address);

// The raw word of a number text in the units parameter address shows: the
// number divided by its scale, rounded (halves to even). Empty for a text
// that is not a number and for a value whose raw word would not fit 16 bits.
std::optional<int16_t> ParamWordFromText(std::string_view text, int32_t address);

// Writes the number in box, in the units shown, to parameter address as its
// raw word. Nothing is written for a text that is not a number, nor for a
// value whose raw word would not fit 16 bits. True when the word was written
// (DataDef::WriteWordPar's answer); False when nothing was.
bool WriteParamFromText(const QLineEdit* box, int32_t address);

// After an edit of parameters first .. first + count - 1 (count 1, 2 or a
// block): on "RS232" lets window events run and reads the words back, so that
// the windows show what the device stored. On HART the write's answer has
// already stored and shown it; a write that did not reach the device (failed,
// or kept in the image of a parameter file) is shown from the image again.
void ShowEditedParameters(int32_t first, int16_t count);

// A bit-field edit keeps the other bits of the word as they are, so it needs
// the word: read first when the image does not hold it. False when it still
// does not (not read, or not in the loaded parameter file).
bool ReadForMerge(int32_t address);
// The message of an edit refused that way.
std::string NotReadMessage(int32_t address);

// A HART request of the editing windows (a user's command, 5 tries): the
// identity texts and date, or a text typed in an editing dialog. False, and
// nothing sent, without the HART engine and in the parameters-from-file mode,
// which is off line.
bool RunHartRequest(int16_t command, int32_t selector, const std::string& data);

// A caption written with the ampersand doubled ("Date && Time"), as a label
// without a mnemonic shows it: one ampersand.
QString LabelText(std::string_view text);

// Tells a window's activations apart from its coming back from one of its own
// dialogs or message boxes, which is no activation: the window reloads
// nothing then, so what the user typed stays, and a read that failed is not
// tried again behind the message that said so.
class ActivationWatch {
public:
    explicit ActivationWatch(const QWidget* window) : window_(window) {}
    // Given each event of the window's changeEvent: true when it makes the
    // window the active one, coming from another window of the program.
    bool Activated(const QEvent* event);

private:
    const QWidget* window_;
    bool backFromOwnDialog_ = false;
};

} // namespace General

namespace Util {

// Lets list scroll horizontally over width pixels: its rows are at least that
// wide, however short their texts.
void SetListHScroll(QAbstractItemView* list, int32_t width);

} // namespace Util

// The frame of the editing dialogs ("Parameter Send"): what is edited on top,
// the dialog's own controls, the error line, then Send and Cancel. One
// instance each, loaded by its opener: closing unloads it, and the next
// opening loads it again. Enter and Esc act when released, wherever the focus
// is, as Send and Cancel; so does the close box for Cancel.
class EditDialog : public OwnedDialog {
    Q_OBJECT

public:
    QLabel* LbNomePar; // what is edited, set by the opener
    QLabel* LbErr;     // the error line, hidden by the opener
    QPushButton* CmdInvia;
    QPushButton* CmdAnnulla;

    virtual void CmdInvia_Click() = 0;
    void CmdAnnulla_Click(); // closes; nothing is written
    // The buttons' clicks (and Enter and Esc), through PendingClicks.
    void Send();
    void Cancel();

    void reject() override;

protected:
    EditDialog();
    // Where a dialog puts its own controls, between the caption and the error line.
    QBoxLayout* Body() const { return body_; }
    // Runs Form_Load when the dialog is not loaded.
    void EnsureLoaded();
    virtual void Form_Load() {}
    // An error in the error line; the dialog stays open.
    void ShowError(const QString& text);
    // Closes the dialog (unloads it) with result.
    void Unload(int result);

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool previewKey(QKeyEvent* event, const QObject* focus);

    QBoxLayout* body_;
    bool loaded_ = false;
};
