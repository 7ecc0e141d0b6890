/*
 * Shared helpers of the editing windows: checks and formats number texts, reads and writes
 * parameters through DataDef, opens the FrmSendPar parameter editor, and provides EditDialog, the
 * base of the editing dialogs. OpenParamEditor fills the editor's Send fields, runs it modal, then
 * calls ShowEditedParameters to show what the device holds. EditDialog sends its buttons, Enter,
 * Esc and the close box through PendingClicks, so a click during a running exchange waits for it.
 * Its loaded_ flag makes Form_Load run once per opening, and Unload clears it again.
 */
#include "WindowHelpers.h"

#include "LinkControls.h"
#include "PendingClicks.h"

#include "DataDef.h"
#include "DeviceDateTime.h"
#include "FrmSendPar.h"
#include "General.h"
#include "HartEngine.h"
#include "MemoryAccess.h"
#include "NumberFormat.h"
#include "Redisplay.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cctype>
#include <tuple>

namespace General {

namespace {

// The number of tries RunHartRequest gives each HART request.
constexpr int16_t HartTries = 5;

// Any control other than a text box or a label is left as it is.
void setShownText(QWidget* control, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    if (auto* box = qobject_cast<QLineEdit*>(control))
        box->setText(shown);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(shown);
}

bool digit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Every comma becomes a point, so "3,5" gives "3.5".
std::string withPoint(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

} // namespace

void KeepTitleWhole(QWidget* window) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int wanted = QFontMetrics(bold).horizontalAdvance(window->windowTitle()) + TitleBarRoom;
    // This only raises the minimum width and never lowers a larger one; a title 200 pixels wide in
    // bold gives 330.
    window->setMinimumWidth(std::max(window->minimumWidth(), wanted));
}

int32_t GetComboData(const QComboBox* list) {
    if (list == nullptr || list->currentIndex() < 0) return -1;
    // toInt gives 0 for data that is not a number, so -1 only ever means that nothing is selected.
    return list->currentData().toInt();
}

void ShowDeviceDateTime(double stamp, QWidget* dateControl, QWidget* timeControl) {
    const DateTimeTexts texts = DeviceDateTimeTexts(stamp);
    setShownText(dateControl, texts.Date);
    setShownText(timeControl, texts.Time);
}

bool IsNumeric(std::string_view text) {
    // Only spaces count as surrounding blanks; an empty or all-blank text is no number.
    size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) return false;
    // end is one past the last non-blank character; a blank inside the number stops the scan and
    // then fails the final check.
    const size_t end = text.find_last_not_of(' ') + 1;
    if (text[i] == '+' || text[i] == '-') ++i;
    size_t digits = 0;
    bool separator = false;
    // The scan stops at a second separator or at any other character.
    for (; i < end; ++i) {
        if (digit(text[i]))
            ++digits;
        else if ((text[i] == '.' || text[i] == ',') && !separator)
            separator = true;
        else
            break;
    }
    // A sign or separator alone, such as "-.", has no digits and is refused.
    if (digits == 0) return false;
    // An exponent needs at least one digit: "1e" and "1e+" fail, while "1.5E-3" passes.
    if (i < end && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-')) ++i;
        const size_t first = i;
        while (i < end && digit(text[i]))
            ++i;
        if (i == first) return false;
    }
    // Anything left unread, as in "12a", means the text is not a number.
    return i == end;
}

std::string FormatNumberField(std::string_view text, std::string_view fmt, int16_t width) {
    // A zero or negative width gives an empty field.
    const size_t size = width > 0 ? static_cast<size_t>(width) : 0;
    if (!IsNumeric(text)) return std::string(size, ' ');
    const std::string number = withPoint(FormatNumber(ValDbl(text), fmt));
    // A number that is too long is cut to its first width characters: "123.456" in width 4 gives
    // "123.".
    if (number.size() >= size) return number.substr(0, size);
    // Padding goes on the left: "3.5" in width 6 gives three blanks, then "3.5".
    return std::string(size - number.size(), ' ') + number;
}

std::string NormalizeNumber(std::string_view text, std::string_view fmt) {
    if (!IsNumeric(text)) return {};
    // With an empty fmt the text is kept as typed, blanks included, and only its commas become
    // points: " 3,5" gives " 3.5".
    return withPoint(fmt.empty() ? std::string(text) : FormatNumber(ValDbl(text), fmt));
}

void OpenParamEditor(QLineEdit* box, int32_t address, bool toDevice) {
    // A null box or an address outside the parameter table opens nothing.
    if (box == nullptr || address < 0 || address > DataDef::LastParAddr) return;
    const VarDef& d = DataDef::ParDefs[address];
    // Data types above 1 take two words; this chooses both the read below and the re-show after
    // the edit.
    const int16_t words = d.DataType > 1 ? 2 : 1;
    // Only an edit that goes to the device reads an unread value first; an edit for the box alone
    // starts from the box's text.
    if (toDevice && !d.Valid) {
        if (words == 2)
            DataDef::ReadDoubleWord(DataDef::AreaPar, address);
        else
            DataDef::ReadWord(DataDef::AreaPar, address);
    }

    // The editor is one shared instance, so each of its Send fields is set here before every
    // opening.
    FrmSendPar& editor = FrmSendPar::instance();
    editor.LbErr->hide();
    editor.TNumPar->hide();
    editor.LbNomePar->setText(QString::fromStdString(d.Label));
    // The range is the limits as the parameter's format rounds them (ShownLimits).
    std::tie(editor.SendMin, editor.SendMax) = ShownLimits(address);
    editor.SendNumPar = address;
    editor.SendHartCmd = -1;
    editor.SendHartId = -1;
    editor.SendDataType = static_cast<int16_t>(d.DataType);
    editor.SendStep = d.Step;
    editor.SendFmt = d.Fmt;
    editor.TParGen->setText(box->text());
    editor.SendToDevice = toDevice;
    editor.SendSourceBox = box;
    // This blocks until the editor closes; its result is not checked, so the values are shown
    // again after a Cancel too.
    editor.exec();

    if (!toDevice) return;
    // The record may have been read meanwhile: ask it again.
    const int16_t pair = DataDef::ParDefs[address].MonoPair;
    ShowEditedParameters(address, words);
    // A one-word parameter that has a pair (MonoPair >= 0) gets that pair shown again as well.
    if (words == 1 && pair >= 0) ShowEditedParameters(pair, 1);
}

std::pair<double, double> ShownLimits(int32_t address) {
    // address is not checked here: the caller must pass a valid parameter address.
    const VarDef& d = DataDef::ParDefs[static_cast<std::size_t>(address)];
    // Each limit goes through the format and back to a number, so the range matches what the
    // format can show.
    return {ValDbl(FormatNumber(d.MinVal, d.Fmt)), ValDbl(FormatNumber(d.MaxVal, d.Fmt))};
}

std::optional<int16_t> ParamWordFromText(std::string_view text, int32_t address) {
    if (address < 0 || address > DataDef::LastParAddr || !IsNumeric(text)) return std::nullopt;
    // The value is divided by Scale and rounded; '250' with Scale 10 gives 25. An empty result
    // from RoundToInt32 is refused.
    const auto raw = RoundToInt32(ValDbl(text) / static_cast<double>(DataDef::ParDefs[address].Scale));
    // The value is held to WordValue's range before WordToInt makes it the 16-bit word.
    if (!raw || *raw < WordValue::Min || *raw > WordValue::Max) return std::nullopt;
    return WordToInt(*raw);
}

bool WriteParamFromText(const QLineEdit* box, int32_t address) {
    if (box == nullptr) return false;
    const auto word = ParamWordFromText(box->text().toStdString(), address);
    // WriteWordPar is called only when there is a word, so a refused text writes nothing and gives
    // false.
    return word && DataDef::WriteWordPar(address, *word);
}

void ShowEditedParameters(int32_t first, int16_t count) {
    // On any link other than RS232 the form is refreshed from the image, with no read.
    if (ModCom != LinkRS232) {
        DataDef::Pars2Form(first, first + count - 1);
        return;
    }
    QCoreApplication::processEvents();
    // A count of 1 reads a word, 2 a double word, and any other count a block of count words.
    if (count == 1)
        DataDef::ReadWord(DataDef::AreaPar, first);
    else if (count == 2)
        DataDef::ReadDoubleWord(DataDef::AreaPar, first);
    else
        DataDef::ReadBlock(DataDef::AreaPar, first, count);
}

bool ReadForMerge(int32_t address) {
    if (address < 0 || address > DataDef::LastParAddr) return false;
    // The word is read only when the image lacks it; Valid is checked again afterwards because the
    // read can fail.
    if (!DataDef::ParDefs[address].Valid) DataDef::ReadWord(DataDef::AreaPar, address);
    return DataDef::ParDefs[address].Valid;
}

std::string NotReadMessage(int32_t address) {
    const std::string& name =
        address >= 0 && address <= DataDef::LastParAddr ? DataDef::ParDefs[address].Name : std::string();
    return name + ": value not read, nothing written";
}

bool RunHartRequest(int16_t command, int32_t selector, const std::string& data) {
    if (DataDef::ParDaFile || !HartPacket) return false;
    // It is sent as a Command request with HartTries tries; the answer is HARTRunRequest's.
    return HartPacket->HARTRunRequest(command, selector, data, HartTries, RequestKind::Command);
}

QString LabelText(std::string_view text) {
    // The length is passed explicitly, so a view without a terminator is read whole; a lone '&'
    // stays as it is.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
        .replace(QLatin1String("&&"), QLatin1String("&"));
}

bool ActivationWatch::Activated(const QEvent* event) {
    // Events other than ActivationChange always give false.
    if (event->type() != QEvent::ActivationChange) return false;
    if (!window_->isActiveWindow()) {
        // Left for a window of its own (a box over a dialog of it included)?
        backFromOwnDialog_ = false;
        // This walks up from the newly active window: a box whose parent is a dialog of window_
        // counts, since the dialog's parent is window_. With no active window (another program),
        // the flag stays false.
        for (const QWidget* w = QApplication::activeWindow(); w != nullptr && !backFromOwnDialog_;
             w = w->parentWidget())
            backFromOwnDialog_ = w->parentWidget() == window_;
        return false;
    }
    // A return from one of the window's own dialogs reports no activation and clears the flag, so
    // the next real activation counts.
    const bool activated = !backFromOwnDialog_;
    backFromOwnDialog_ = false;
    return activated;
}

} // namespace General

namespace Util {

namespace {

// Rows at least as wide as the extent: the list scrolls over that width.
class ExtentDelegate : public QStyledItemDelegate {
public:
    ExtentDelegate(int width, QObject* parent) : QStyledItemDelegate(parent), width_(width) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The style's row height is kept, and only narrower rows are widened: a 40-pixel row with
        // a width_ of 300 becomes 300 wide.
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        return {std::max(size.width(), width_), size.height()};
    }

private:
    int width_;
};

} // namespace

void SetListHScroll(QAbstractItemView* list, int32_t width) {
    if (list == nullptr) return;
    QAbstractItemDelegate* old = list->itemDelegate();
    // A negative width becomes 0, which leaves rows at their own width; list owns the new
    // delegate.
    list->setItemDelegate(new ExtentDelegate(std::max(width, 0), list));
    // The old delegate is deleted, deferred, only when list owns it; one owned elsewhere is left
    // to its owner.
    if (old != nullptr && old->parent() == list) old->deleteLater();
}

} // namespace Util

EditDialog::EditDialog() {
    setWindowTitle("Parameter Send");
    // The title is set first because KeepTitleWhole measures it.
    General::KeepTitleWhole(this);
    LbNomePar = new QLabel(this);
    LbNomePar->setObjectName("LbNomePar");
    LbErr = new QLabel(this);
    LbErr->setObjectName("LbErr");
    QFont bold = LbErr->font();
    bold.setBold(true);
    LbErr->setFont(bold);
    LbErr->setStyleSheet(QStringLiteral("QLabel { color: #b00000; }"));
    LbErr->hide();

    CmdInvia = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), "Send", this);
    CmdInvia->setObjectName("CmdInvia");
    CmdAnnulla = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), "Cancel", this);
    CmdAnnulla->setObjectName("CmdAnnulla");
    // Only Send is registered as a control that needs the link, so PendingClicks keeps its click
    // while a long operation holds the link; a Cancel click then acts at once unless clicks are
    // already waiting.
    LinkControls::Add(CmdInvia);
    // Enter acts when released (below), never as a default button on its press.
    for (QPushButton* button : {CmdInvia, CmdAnnulla}) {
        // setDefault alone is not enough: QDialog makes a focused autoDefault button the default.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    // Send writes to the device: a click while an exchange runs waits for its
    // end, and so does a Cancel after it, which must not overtake it.
    connect(CmdInvia, &QPushButton::clicked, this, [this] { Send(); });
    connect(CmdAnnulla, &QPushButton::clicked, this, [this] { Cancel(); });

    auto* all = new QVBoxLayout(this);
    all->addWidget(LbNomePar);
    body_ = new QVBoxLayout;
    all->addLayout(body_);
    all->addWidget(LbErr);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdInvia);
    buttons->addWidget(CmdAnnulla);
    all->addLayout(buttons);
}

void EditDialog::CmdAnnulla_Click() {
    // Unload clears loaded_, so the next opening runs Form_Load again.
    Unload(Rejected);
}

void EditDialog::reject() {
    // Esc and the close box reach reject; going through Cancel keeps them behind a Send click that
    // is still waiting.
    Cancel();
}

void EditDialog::Send() {
    // The button is the control key, so a second Send click while the first waits adds nothing.
    PendingClicks::Run(CmdInvia, [this] { CmdInvia_Click(); });
}

void EditDialog::Cancel() {
    PendingClicks::Run(CmdAnnulla, [this] { CmdAnnulla_Click(); });
}

void EditDialog::EnsureLoaded() {
    if (loaded_) return;
    // loaded_ is set before Form_Load runs, so a call from within Form_Load does not load again.
    loaded_ = true;
    Form_Load();
}

void EditDialog::ShowError(const QString& text) {
    LbErr->setText(text);
    LbErr->show();
}

void EditDialog::Unload(int result) {
    loaded_ = false;
    done(result);
}

// Enter and Esc reach the dialog before the control that has the focus: they
// act when released, and their presses do nothing (no default button, no
// closing on the press). Enter on the focused Cancel button cancels, as the
// button shows, rather than sending.
bool EditDialog::previewKey(QKeyEvent* event, const QObject* focus) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter && event->key() != Qt::Key_Escape) return false;
    // Only a release that is not auto-repeated acts: holding Enter sends once.
    if (event->type() == QEvent::KeyRelease && !event->isAutoRepeat()) {
        // focus is the watched child when the call comes from eventFilter, or the dialog itself
        // when it comes from its key handlers.
        if (enter && focus != CmdAnnulla)
            Send();
        else
            Cancel();
    }
    // Both the press and the release of these keys are consumed, so no child, such as a line edit
    // or a button, acts on them.
    return true;
}

bool EditDialog::eventFilter(QObject* watched, QEvent* event) {
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    // Every child's key events are checked here before the child gets them; other events pass on.
    if (key && previewKey(static_cast<QKeyEvent*>(event), watched)) return true;
    return QDialog::eventFilter(watched, event);
}

void EditDialog::showEvent(QShowEvent* event) {
    // The filter is installed at each showing so that controls added since construction are
    // covered; installing the same filter again does not add a second one.
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);
    QDialog::showEvent(event);
}

void EditDialog::keyPressEvent(QKeyEvent* event) {
    // Keys that reach the dialog itself follow the same rule; other keys get QDialog's own
    // handling.
    if (!previewKey(event, this)) QDialog::keyPressEvent(event);
}

void EditDialog::keyReleaseEvent(QKeyEvent* event) {
    if (!previewKey(event, this)) QDialog::keyReleaseEvent(event);
}
