#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <utility>

// The last known value of one 16-bit device word. Held in a 32-bit field so
// that a signed word (-32768..-1) and an unsigned word (32768..65535) can both
// be kept as they arrive; whatever a file or a link hands over is held within
// that range, so no later conversion of the word can overflow.
class WordValue {
public:
    static constexpr int32_t Min = -32768;
    static constexpr int32_t Max = 65535;

    constexpr WordValue() = default;
    template <std::integral T>
    constexpr WordValue(T v)
        : v_(std::cmp_less(v, Min)      ? Min
             : std::cmp_greater(v, Max) ? Max
                                        : static_cast<int32_t>(v)) {}
    // A computed value must be rounded to a whole word by the caller first.
    template <std::floating_point T> WordValue(T) = delete;
    constexpr operator int32_t() const { return v_; }

private:
    int32_t v_ = 0;
};

// VarDef.Kind: what the word is to the display, editing and report code.
namespace VarKind {
inline constexpr int32_t Hidden = 0;          // not shown by the generic display
inline constexpr int32_t ReadOnly = 1;        // a value shown in a label of the window its page names
inline constexpr int32_t Editable = 2;        // a number in a box; a double-click opens the parameter editor
inline constexpr int32_t Choice = 3;          // the item data of one entry of an option list
inline constexpr int32_t ErrorCode = 5;       // shown as its error text
inline constexpr int32_t BitOptions = 6;      // single-bit options
inline constexpr int32_t PositionErrMode = 7; // mode in the low four bits, options allowed by ModeMask
inline constexpr int32_t TripErrMode = 8;
inline constexpr int32_t LimitErrMode = 9; // signal-limit or probe error mode
inline constexpr int32_t OwnRule = 10;     // shown by code written for its address
} // namespace VarKind

// VarDef.Page: the window that shows the word.
namespace VarPage {
inline constexpr int32_t Main = 0;
inline constexpr int32_t Advanced = 1;
inline constexpr int32_t About = 2;
inline constexpr int32_t Diagno = 3;
inline constexpr int32_t Table = 4;
inline constexpr int32_t MainAndAdvanced = 5;
inline constexpr int32_t EVCfg = 6;
} // namespace VarPage

// Definition record of one device word, and holder of its current value.
// Field order is the order of the definition tables.
struct VarDef {
    std::string Name;     // key name; the comment of the word's line in a parameter file
    std::string Label;    // caption next to the value and title of the parameter editor
    std::string ToolTip;  // descriptive text
    int32_t DataType = 0; // 0 signed word, 1 unsigned word, 2 half of a 32-bit value,
                          // 3 half of a time stamp, 4 low word of a date stamp, 5 low word of a total
    std::string Unit;
    float Scale = 0.0f;  // shown value = raw value x Scale
    std::string Fmt;     // "0", "0.0", "0.00"
    float MinVal = 0.0f; // editor limits, in shown units
    float MaxVal = 0.0f;
    float Step = 0.0f; // slider steps per shown unit
    int32_t Kind = 0;  // display and edit kind: VarKind
    WordValue Value;
    int32_t BitMask = 0; // shown part of the word (0 = whole); in diagnostic date records,
                         // the address of the counter the date belongs to
    int16_t BitShift = 0;
    int32_t ModeMask = 0; // allowed error-mode options, one bit each; -1 all
    bool Valid = false;   // Value came from the device or from a parameter file
    int32_t Page = 0;     // window that shows the word: VarPage
    int16_t AccessLevel = 0;
    bool EditInCalib = false;
    bool EditInService = false;
    bool EditInMono = false;
    int16_t MonoPair = 0; // OUT partner of an IN tuning parameter; -1 none

    bool operator==(const VarDef&) const = default;
};
