#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Memory.h"
#include "Tokens.h"

namespace kv7sim {

// The statements of the data files and of the control commands set/get:
//   live|par|diag ADDR VALUE   a word (-32768..65535), or a "text" packed two
//                              characters a word, first in the high byte
//   hart KEY VALUE             manufacturer, devicetype, preambles, revision,
//                              devicerev, swrev, hwrev, flags (0..255);
//                              message, tag, descriptor ("text"); date (YYYY-MM-DD)
// and of the data files and the control command event:
//   event HEADER TIME OLD NEW  adds an event to the log
//   event count N              cuts the log to N events or fills it up to N

// Applies "area key value"; gives an error text, and then nothing has changed.
std::string applyStatement(Memory& memory, const std::vector<Token>& tokens);

// Reads "area key": the value as a statement would set it, or an error text.
struct ReadResult {
    bool ok = false;
    std::string text;
};
ReadResult readStatement(const Memory& memory, const std::vector<Token>& tokens);

// Applies "HEADER TIME OLD NEW" or "count N" to the event log; an error text,
// and then nothing has changed.
std::string applyEvent(EventLog& log, const std::vector<Token>& tokens);

// Applies every line of a data text; on the first bad line gives
// "line N: error" and leaves the memory as it was.
std::string applyData(Memory& memory, std::string_view text);

} // namespace kv7sim
