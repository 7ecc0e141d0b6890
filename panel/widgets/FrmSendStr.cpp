#include "FrmSendStr.h"

#include "AlertDialog.h"
#include "Cp1252.h"
#include "DeviceCommands.h"
#include "General.h"
#include "MemoryAccess.h"
#include "PackedParText.h"
#include "ValvecomLoader.h"
#include "WindowBuild.h"

#include <QBoxLayout>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QTime>

namespace {

const QString DateFormat = QStringLiteral("MM/dd/yyyy");
const QString TimeFormat = QStringLiteral("HH:mm:ss");

// The HART date field holds the year as years since 1900 in one byte.
constexpr int FirstHartYear = 1900;
constexpr int LastHartYear = FirstHartYear + 255;

QString maxLengthMessage(int16_t maximum) {
    return QStringLiteral("Max String Lenght is: %1").arg(maximum);
}

// A character the device keeps in one byte of a parameter word: Windows-1252.
bool isParameterCharacter(char32_t c) {
    return Cp1252::IsRepresentable(QString::fromUcs4(&c, 1).toStdString());
}

// A character of the HART texts, packed in six bits: the blank to the
// underscore, and the small letters, which go as capitals.
bool isHartCharacter(char32_t c) {
    return (c >= U' ' && c <= U'_') || (c >= U'a' && c <= U'z');
}

// The characters a text of the type may hold: the code page's for a
// parameter text, HART's for its texts, digits (and their separators) for a
// date or a time.
QStringList allowedCharacters(int16_t type) {
    QStringList characters;
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        const QString c = QString::fromStdString(Cp1252::Decode(std::string(1, static_cast<char>(byte))));
        if (c.size() != 1 || c.front() == QChar::ReplacementCharacter) continue;
        const char32_t u = c.front().unicode();
        const bool allowed = type == FrmSendStr::ParameterText ? isParameterCharacter(u)
                             : type == FrmSendStr::HartText    ? isHartCharacter(u)
                                                               : c.front().isDigit();
        if (allowed) characters << c;
    }
    return characters;
}

// The refusal of the first character of text that allowed refuses, or nothing.
std::optional<QString> characterRefusal(const QString& text, bool (*allowed)(char32_t)) {
    for (const char32_t c : text.toUcs4())
        if (!allowed(c)) return "Character not allowed: " + QString::fromUcs4(&c, 1);
    return std::nullopt;
}

} // namespace

FrmSendStr& FrmSendStr::instance() {
    FrmSendStr& dialog = SingleWindow::instance();
    dialog.EnsureLoaded();
    return dialog;
}

FrmSendStr::FrmSendStr() {
    setObjectName("FrmSendStr");
    TStrGen = new QLineEdit(this);
    TStrGen->setObjectName("TStrGen");
    Body()->addWidget(TStrGen);
}

void FrmSendStr::showEvent(QShowEvent* event) {
    EditDialog::showEvent(event);
    Form_Activate();
}

void FrmSendStr::Form_Activate() {
    TStrGen->selectAll();
    TStrGen->setFocus();
}

void FrmSendStr::CmdInvia_Click() {
    std::optional<QString> refusal;
    if (StrType != ParameterText && TStrGen->text().isEmpty()) {
        refusal = "Parameter is not defined";
    } else {
        switch (StrType) {
        case ParameterText:
            refusal = checkParameterText();
            break;
        case HartText:
            if (TStrGen->text().size() > StrMaxLen)
                refusal = maxLengthMessage(StrMaxLen);
            else
                // Another character would reach the device as a different one.
                refusal = characterRefusal(TStrGen->text(), isHartCharacter);
            break;
        case HartDate:
            refusal = checkLength(10, "Valid date format is mm/dd/yyyy");
            if (!refusal) {
                const QDate date = QDate::fromString(TStrGen->text(), DateFormat);
                if (!date.isValid() || date.year() < FirstHartYear || date.year() > LastHartYear)
                    refusal = "Date is not valid (mm/dd/yyyy)";
            }
            break;
        case Time:
            refusal = checkLength(8, "Valid time format is hh:mm:ss");
            if (!refusal && !QTime::fromString(TStrGen->text(), TimeFormat).isValid())
                refusal = "Time is not valid (hh:mm:ss)";
            break;
        case DeviceClock:
            refusal = checkClock();
            break;
        default:
            break;
        }
    }
    if (refusal) return ShowError(*refusal);
    LbErr->hide();
    write();
    Unload(Accepted);
}

std::optional<QString> FrmSendStr::checkParameterText() {
    // The field is filled up with blanks, as the device keeps it.
    const QString padded = TStrGen->text().leftJustified(StrMaxLen, ' ');
    TStrGen->setText(padded);
    if (padded.size() > StrMaxLen) return maxLengthMessage(StrMaxLen);
    switch (PackedParText::Pack(padded.toStdString(), StrMaxLen).Result) {
    case PackedParText::Status::NotRepresentable:
        // The device keeps one byte a character: nothing is shifted or dropped silently.
        return characterRefusal(padded, isParameterCharacter);
    case PackedParText::Status::BadLength:
        return QStringLiteral("Text length not valid: %1").arg(StrMaxLen);
    default:
        return std::nullopt;
    }
}

std::optional<QString> FrmSendStr::checkLength(qsizetype length, const char* formatMessage) {
    if (TStrGen->text().size() != length) return General::LabelText(formatMessage);
    return std::nullopt;
}

std::optional<QString> FrmSendStr::checkClock() {
    if (auto refusal = checkLength(19, "Valid date && time format is mm/dd/yyyy hh:mm:ss")) return refusal;
    const QString text = TStrGen->text();
    // Date and time apart: a local clock change (a lost hour) is no reason to refuse a time.
    const bool valid = QDate::fromString(text.left(10), DateFormat).isValid() && text[10] == ' ' &&
                       QTime::fromString(text.mid(11), TimeFormat).isValid();
    if (!valid || text[2] != '/' || text[5] != '/' || text[13] != ':' || text[16] != ':')
        return General::LabelText("Date && time is not valid (mm/dd/yyyy hh:mm:ss)");
    // The fields by position, whatever the computer's date settings.
    const auto field = [&text](int from, int length) { return text.mid(from, length).toInt(); };
    try {
        if (Valvecom::DT2DTSerial2(field(3, 2), field(0, 2), field(6, 4), field(11, 2), field(14, 2),
                                   field(17, 2), &clockHigh_, &clockLow_) == 0)
            return "The device clock runs from 01/01/2000 to 12/31/2099";
    } catch (const Valvecom::Missing& missing) {
        return QString::fromUtf8(missing.what());
    }
    return std::nullopt;
}

void FrmSendStr::write() {
    if (General::ModCom == General::LinkHart && StrHartCmd >= 0) {
        General::RunHartRequest(StrHartCmd, StrHartId, TStrGen->text().toStdString());
        return;
    }
    if (StrType == DeviceClock) {
        DeviceCommands::SetDeviceClock(clockLow_, clockHigh_);
    } else if (StrType == ParameterText) {
        const PackedParText::Packed packed = PackedParText::Pack(TStrGen->text().toStdString(), StrMaxLen);
        for (size_t k = 0; k < packed.Words.size(); ++k)
            DataDef::WriteWordPar(StrNumPar + static_cast<int32_t>(k), General::WordToInt(packed.Words[k]));
    }
}

void FrmSendStr::Prepare(const QString& caption, int16_t type, int16_t maxLength, int32_t firstWord,
                         int16_t hartCommand, int32_t hartSelector, const QString& text) {
    LbErr->hide();
    LbNomePar->setText(caption);
    StrType = type;
    StrMaxLen = maxLength;
    StrNumPar = firstWord;
    StrHartCmd = hartCommand;
    StrHartId = hartSelector;
    TStrGen->setText(text);
    // Wide enough for the longest text of its kind, each character the widest
    // it may be: the whole text in sight, its frame and margins around it.
    QStringList longest;
    for (const QString& c : allowedCharacters(type))
        longest << c.repeated(maxLength);
    TStrGen->setMinimumWidth(WindowBuild::BoxWidthFor(TStrGen->fontMetrics(), longest));
}

void FrmSendStr::ShowModeless(QWidget* owner) {
    BelongTo(*this, owner);
    setModal(false);
    show();
    raise();
    activateWindow();
    // A dialog already open shows no anew: the text typed next must still
    // replace the new box's text, not add to it.
    Form_Activate();
}

bool FrmSendStr::RaiseIfOpen() {
    if (!isVisible()) return false;
    raise();
    activateWindow();
    return true;
}
