#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kv7sim {

enum class Area { Live, Par, Diag };

constexpr int kLiveWords = 616;
constexpr int kParWords = 355;
constexpr int kDiagWords = 192;
constexpr int kUploadBase = 2000; // parameter p is uploaded to 2000 + p

std::optional<Area> areaFromName(std::string_view name);

// The device memory: live words, parameters (with their upload area) and
// diagnostic words, 16 bits each.
class Words {
public:
    // Whether addr names a word of the area; for Par the upload area counts too.
    static bool contains(Area area, int addr);
    static bool contains(Area area, int first, int count);

    uint16_t get(Area area, int addr) const;
    void set(Area area, int addr, uint16_t value);
    // A 32-bit value kept low word first, as the device keeps all of them.
    uint32_t getDouble(Area area, int addr) const;
    void setDouble(Area area, int addr, uint32_t value);
    void clear() { *this = Words{}; }

private:
    template <class Self> static auto& at(Self& self, Area area, int addr);

    std::array<uint16_t, kLiveWords> live_{};
    std::array<uint16_t, kParWords> par_{};
    std::array<uint16_t, kParWords> upload_{};
    std::array<uint16_t, kDiagWords> diag_{};
};

} // namespace kv7sim
