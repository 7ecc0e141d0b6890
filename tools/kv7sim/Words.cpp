/*
 * Maps an area and an address to the word stored there. The parameter area has two separate
 * ranges: the parameters from 0, and an upload copy of the same size starting at kUploadBase.
 * Every get and set goes through one bounds check that throws std::out_of_range, and 32-bit values
 * span two words, low word first.
 */
#include "Words.h"

#include <stdexcept>
#include <string>

namespace kv7sim {

std::optional<Area> areaFromName(std::string_view name) {
    if (name == "live") return Area::Live;
    if (name == "par") return Area::Par;
    if (name == "diag") return Area::Diag;
    return std::nullopt;
}

bool Words::contains(Area area, int addr) {
    switch (area) {
    case Area::Live:
        return addr >= 0 && addr < kLiveWords;
    case Area::Par:
        return (addr >= 0 && addr < kParWords) || (addr >= kUploadBase && addr < kUploadBase + kParWords);
    case Area::Diag:
        return addr >= 0 && addr < kDiagWords;
    }
    return false;
}

// A run must not straddle the gap between parameters and upload area, even when both of its ends
// are valid addresses; a count of zero or less never fits.
bool Words::contains(Area area, int first, int count) {
    // Parameters and upload area are separate ranges, so both ends must lie in one.
    return count > 0 && contains(area, first) && contains(area, first + count - 1) &&
           (first < kUploadBase) == (first + count - 1 < kUploadBase);
}

// Self is Words or const Words, so one body serves both get and set and gives back a reference of
// matching constness.
template <class Self> auto& Words::at(Self& self, Area area, int addr) {
    if (!contains(area, addr))
        throw std::out_of_range("word address " + std::to_string(addr) + " outside its area");
    switch (area) {
    case Area::Live:
        return self.live_[addr];
    case Area::Par:
        return addr >= kUploadBase ? self.upload_[addr - kUploadBase] : self.par_[addr];
    case Area::Diag:
        break;
    }
    return self.diag_[addr];
}

uint16_t Words::get(Area area, int addr) const {
    return at(*this, area, addr);
}

void Words::set(Area area, int addr, uint16_t value) {
    at(*this, area, addr) = value;
}

// The low word is at addr and the high word at addr + 1: 0x5678 then 0x1234 read as 0x12345678.
uint32_t Words::getDouble(Area area, int addr) const {
    return static_cast<uint32_t>(get(area, addr + 1)) << 16 | get(area, addr);
}

void Words::setDouble(Area area, int addr, uint32_t value) {
    set(area, addr, static_cast<uint16_t>(value & 0xFFFF));
    set(area, addr + 1, static_cast<uint16_t>(value >> 16));
}

} // namespace kv7sim
