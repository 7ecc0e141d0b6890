#include "Presets.h"

#include <stdexcept>
#include <string>

#include "DataFiles.h"
#include "Statements.h"

namespace kv7sim {

std::optional<Preset> presetFromName(std::string_view name) {
    if (name == "dual") return Preset::Dual;
    if (name == "single") return Preset::Single;
    if (name == "ext8") return Preset::Ext8;
    return std::nullopt;
}

namespace {

void apply(Memory& memory, std::string_view fileName, std::string_view text) {
    // The files are built in, so a bad line is a build fault, not a user error.
    if (const std::string error = applyData(memory, text); !error.empty())
        throw std::logic_error("data/" + std::string(fileName) + " " + error);
}

} // namespace

Memory presetMemory(Preset preset) {
    Memory memory;
    apply(memory, "dual.txt", kDualData);
    if (preset == Preset::Single) apply(memory, "single.txt", kSingleData);
    if (preset == Preset::Ext8) apply(memory, "ext8.txt", kExt8Data);
    return memory;
}

} // namespace kv7sim
