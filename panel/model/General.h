#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Shared run state and small numeric helpers of the panel.
namespace General {

// Link mode.
inline constexpr int16_t LinkNotChosen = -1;
inline constexpr int16_t LinkRS232 = 0; // Modbus
inline constexpr int16_t LinkHart = 1;  // "HART Modem"

extern int16_t ModCom;      // LinkNotChosen, LinkRS232 or LinkHart
extern std::string PortCom; // serial port by device path; empty while not chosen
extern int32_t SerialSpeed; // Modbus speed in baud; 0 until the link dialog sets it
extern bool HwExt;          // extended hardware: valves 7 and 8, trips 7 and 8
extern bool ServiceMode;    // turned on by the service switch on the command line
extern int16_t PwdLevel;    // login level set by the login window: 0 none, 1 user, 2 service
// The program version x 100 of the last parameter file loaded; 0 when it had
// no "SwRc = " line.
extern int16_t SwRcFile;

// Puts the run state above back as the program starts with it.
void ResetRunState();

// Indicator colours as plain RGB; the windows turn them into their own colour type.
struct Rgb {
    uint8_t R = 0;
    uint8_t G = 0;
    uint8_t B = 0;
    constexpr bool operator==(const Rgb&) const = default;
};
inline constexpr Rgb ColorGreen{0, 255, 0};
inline constexpr Rgb ColorYellow{255, 255, 0};
inline constexpr Rgb ColorBlack{0, 0, 0};
inline constexpr Rgb ColorRed{255, 50, 50};

// True while the program itself is changing option lists or check boxes, so
// that the handlers that test it send nothing back to the device.
bool ComboEventsOff();

// Holds ComboEventsOff for its lifetime. Guards nest: the flag clears when
// the outermost guard ends, however the guarded code ends.
class ComboEventsGuard {
public:
    ComboEventsGuard();
    ~ComboEventsGuard();
    ComboEventsGuard(const ComboEventsGuard&) = delete;
    ComboEventsGuard& operator=(const ComboEventsGuard&) = delete;
};

// The number at the start of a text, with "," taken as the decimal point:
// leading blanks skipped, optional sign, digits with at most one ".", optional
// exponent (E or e, optional sign, digits); reading stops at the first
// character that cannot continue the number; no number gives 0. A number too
// large for a double gives an infinity, one too small a zero. Never fails.
double ValDbl(std::string_view text);
float ValSng(std::string_view text); // ValDbl rounded to the nearest float

// The signed 16-bit word with the same low 16 bits as w; defined for every w.
int16_t WordToInt(int32_t w);

// Low and high 16 bits of x rounded to a whole number (halves to even) and
// taken as a 32-bit two's-complement value, so n and n + 4294967296 give the
// same words. Every finite x is reduced that way (modulo 2^32); NaN and the
// infinities give 0.
int32_t LoWord(double x);
int32_t HiWord(double x);

// high x 65536 + low, exact, without masking the words.
double MakeDWord(int32_t low, int32_t high);

// x rounded to the nearest whole number, halves to the even neighbour.
double RoundHalfEven(double x);

// x rounded as RoundHalfEven; empty when the result does not fit the type or x is NaN.
std::optional<int16_t> RoundToInt16(double x);
std::optional<int32_t> RoundToInt32(double x);

} // namespace General
