#include "DiagnosticDisplay.h"

#include "ControlWrites.h"
#include "DataDef.h"
#include "DeviceDateTime.h"
#include "FormState.h"
#include "General.h"
#include "NumberFormat.h"

#include <QLabel>

namespace DiagnosticDisplay {

namespace {

// Data types of the diagnostic words.
constexpr int32_t Counter = 1;
constexpr int32_t DateStamp = 4; // low word here, high word next; BitMask names its counter
constexpr int32_t Total = 5;     // seconds, low word here, high word next

// A word as the device keeps it, whichever way the link stored it.
uint32_t word(int a) {
    return static_cast<uint32_t>(DataDef::DiagDefs[static_cast<std::size_t>(a)].Value) & 0xFFFF;
}

// The two words from a on as one unsigned number, low word first.
uint32_t doubleWord(int a) {
    return word(a) | word(a + 1) << 16;
}

std::string dateText(const VarDef& def, int a) {
    const int counter = def.BitMask;
    if (counter < 0 || counter > DataDef::LastDiagAddr || word(counter) == 0) return {};
    const General::DateTimeTexts texts = General::DeviceDateTimeTexts(doubleWord(a));
    return texts.Date.empty() ? std::string() : texts.Date + ' ' + texts.Time;
}

void showWord(int a) {
    const VarDef& def = DataDef::DiagDefs[static_cast<std::size_t>(a)];
    if (!def.Valid || def.Kind != VarKind::ReadOnly || def.Page != VarPage::Diagno) return;
    std::string text;
    switch (def.DataType) {
    case Counter:
        text = General::FormatScaled(def.Scale, word(a), def.Fmt);
        break;
    case DateStamp:
        text = dateText(def, a);
        break;
    case Total:
        text = General::FormatDuration(doubleWord(a));
        break;
    default:
        return;
    }
    Binding::SetCaption(Binding::Control<QLabel>(Window::Diagno, Family::LbDiag, a), Binding::Text(text));
}

} // namespace

void Show(int first, int last) {
    // No diagnostic word is an input of the form-state rules.
    FormState::ShowWords(first, last, showWord, {});
}

} // namespace DiagnosticDisplay
