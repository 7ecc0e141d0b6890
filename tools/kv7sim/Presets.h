#pragma once

#include <optional>
#include <string_view>

#include "Memory.h"

namespace kv7sim {

enum class Preset { Dual, Single, Ext8 };

std::optional<Preset> presetFromName(std::string_view name);

// The memory a preset starts with: data/dual.txt, then the preset's own file.
Memory presetMemory(Preset preset);

} // namespace kv7sim
