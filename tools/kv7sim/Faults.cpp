/*
 * Turns control-channel fault commands into Fault values, names them for the request log, hands
 * the next pending fault to a request, and alters answers already built. The kKinds table ties
 * each kind to its command word, to whether a number follows it, and to that number's range. Both
 * parseFault and describe read that table, so the accepted text and the logged name agree.
 * Faults::take walks the pending faults in the order they were added and skips any whose fn/addr
 * filter or fits() rejects the request. Kinds that change how an answer is built are acted on by
 * the link that builds it, and spoil handles the kinds that alter a finished answer.
 */
#include "Faults.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

namespace kv7sim {

namespace {

// One row of the fault table. Value says whether the kind word takes no number, needs one, or may
// take one. For None rows, min and max stay 0 and are never checked.
struct KindName {
    enum class Value { None, Required, Optional };
    Fault::Kind kind;
    std::string_view name;
    Value value;
    int min = 0; // the value's range
    int max = 0;
};
using V = KindName::Value;
// Each kind appears exactly once, so nameOf always finds its own row. The bounds are inclusive:
// "delay 0" is rejected because the minimum is 1, while "late" with no number is accepted.
constexpr std::array kKinds{
    KindName{Fault::Kind::Silence, "silence", V::None},
    KindName{Fault::Kind::BadCheck, "badcheck", V::None},
    KindName{Fault::Kind::Short, "short", V::None},
    KindName{Fault::Kind::Refuse, "refuse", V::Required, 1, 255},
    KindName{Fault::Kind::Delay, "delay", V::Required, 1, 60000},
    KindName{Fault::Kind::Function, "function", V::Required, 0, 255},
    KindName{Fault::Kind::Late, "late", V::Optional, 0, 255},
    KindName{Fault::Kind::Twice, "twice", V::None},
    KindName{Fault::Kind::Junk, "junk", V::Required, 1, 255},
    KindName{Fault::Kind::Overcount, "overcount", V::Required, 1, 255},
    KindName{Fault::Kind::Empty, "empty", V::None},
    KindName{Fault::Kind::Store, "store", V::Required, 0, 65535},
};

// Bytes that follow an answer as a Junk fault says: neither a HART preamble
// or delimiter nor the Modbus slave address.
constexpr uint8_t kJunk[] = {0x55, 0xAA};

// Searches the table linearly. The fallback to the first row is never reached, because every Kind
// has a row.
const KindName& nameOf(Fault::Kind kind) {
    for (const auto& k : kKinds)
        if (k.kind == kind) return k;
    return kKinds.front();
}

} // namespace

// A fault that does not fit a request is skipped by Faults::take and stays pending, not used up.
// For example, a Store fault waits through reads until a single-word write arrives.
bool fits(Fault::Kind kind, Request::Op op) {
    switch (kind) {
    case Fault::Kind::Overcount:
    case Fault::Kind::Empty:
        return op == Request::Op::TrendPoll;
    case Fault::Kind::Store:
        return op == Request::Op::WriteWord;
    default:
        return true;
    }
}

// Expects tokens[0] to be the kind word, then an optional number in tokens[1], then key=value
// options; any error returns no fault plus the message.
FaultParse parseFault(const std::vector<Token>& tokens) {
    if (tokens.empty())
        return {std::nullopt, "expected: silence|badcheck|short|refuse CODE|delay MS|function F|"
                              "late [FROM]|twice|junk N|overcount N|empty|store VALUE "
                              "[count=N] [fn=F] [addr=A]"};
    // Names in the table are distinct, so at most one row matches.
    const KindName* kind = nullptr;
    for (const auto& k : kKinds)
        if (tokens[0].text == k.name) kind = &k;
    if (!kind) return {std::nullopt, "unknown fault '" + tokens[0].text + "'"};
    Fault fault;
    fault.kind = kind->kind;
    size_t next = 1;
    // The second token is read as a number only if it exists. For an Optional kind, a non-numeric
    // second token is left for option parsing: "late count=2" gives value 0 and count 2, while
    // "late 5 count=2" gives value 5.
    const auto number = tokens.size() > 1 ? parseInteger(tokens[1].text) : std::nullopt;
    // Required kinds always use up the number, and Optional kinds only when it parsed. For None
    // kinds the number is left in place, so "silence 3" reaches the option loop, where "3" has no
    // '=' and is rejected as a bad option.
    if (kind->value == V::Required || (kind->value == V::Optional && number)) {
        if (!number || *number < kind->min || *number > kind->max)
            return {std::nullopt, std::string(kind->name) + " needs a number from " +
                                      std::to_string(kind->min) + " to " + std::to_string(kind->max)};
        fault.value = static_cast<int>(*number);
        next = 2;
    }
    // Each remaining token must be key=N with N in 0..65535. A token without '=' gets value -1 and
    // substr(0, npos) keeps the whole token as the key, so it fails the range check.
    for (; next < tokens.size(); ++next) {
        const std::string& option = tokens[next].text;
        const size_t eq = option.find('=');
        const long long value =
            eq == std::string::npos ? -1 : parseInteger(option.substr(eq + 1)).value_or(-1);
        const std::string key = option.substr(0, eq);
        if (value < 0 || value > 65535)
            return {std::nullopt, "bad option '" + option + "' (count=N, fn=F or addr=A)"};
        // count=0 fails the >= 1 test and drops through to the error branch. A repeated key keeps
        // its last value, and count stays 1 unless given.
        if (key == "count" && value >= 1)
            fault.count = static_cast<int>(value);
        else if (key == "fn")
            fault.function = static_cast<int>(value);
        else if (key == "addr")
            fault.address = static_cast<int>(value);
        else
            return {std::nullopt, "bad option '" + option + "' (count=N, fn=F or addr=A)"};
    }
    return {fault, {}};
}

// The number is always shown for Required kinds, but for Late only when it is nonzero. So "late"
// and "late 0" both log as "fault late", and "refuse 2" logs as "fault refuse 2".
std::string describe(const Fault& fault) {
    const KindName& k = nameOf(fault.kind);
    const bool shown = k.value == V::Required || (k.value == V::Optional && fault.value != 0);
    return "fault " + std::string(k.name) + (shown ? " " + std::to_string(fault.value) : "");
}

// A set function filter must equal the request's function. A set address filter is compared as an
// optional, so a request with no address never matches an address filter.
std::optional<Fault> Faults::take(const Request& request) {
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        if ((it->function && *it->function != request.function) ||
            (it->address && it->address != request.address) || !fits(it->kind, request.op))
            continue;
        // The copy is taken before the count drops. The loop returns right after the erase, so the
        // invalidated iterator is never used again.
        const Fault fault = *it;
        if (--it->count == 0) pending_.erase(it);
        return fault;
    }
    return std::nullopt;
}

void spoil(const Fault& fault, Exchange& exchange) {
    // An empty answer (silence, or an ignored request) is left as it is, and the length-based
    // kinds below need at least one byte.
    if (exchange.answer.empty()) return;
    switch (fault.kind) {
    case Fault::Kind::BadCheck:
        exchange.answer.back() ^= 0xFF; // the last byte is part of the CRC or the check byte
        break;
    case Fault::Kind::Short:
        exchange.answer.pop_back();
        break;
    case Fault::Kind::Delay:
        // The delay adds to the turnaround already taken from the line, without replacing it.
        exchange.turnaround += std::chrono::milliseconds(fault.value);
        break;
    case Fault::Kind::Late: {
        // The split point is clamped to the answer's length. For a 10-byte answer, "late 4" sends
        // 4 bytes now and holds 6. "late 0" holds all 10, and "late 12" holds none.
        const auto from = exchange.answer.begin() +
                          static_cast<std::ptrdiff_t>(std::min<size_t>(fault.value, exchange.answer.size()));
        exchange.held.assign(from, exchange.answer.end());
        exchange.answer.erase(from, exchange.answer.end());
        break;
    }
    case Fault::Kind::Twice: {
        // The copy is taken first because inserting a vector's own range into itself can
        // invalidate the source iterators as it grows.
        const Bytes once = exchange.answer;
        exchange.answer.insert(exchange.answer.end(), once.begin(), once.end());
        break;
    }
    case Fault::Kind::Junk:
        // The kJunk bytes alternate, so "junk 3" appends 55 AA 55.
        for (int i = 0; i < fault.value; ++i)
            exchange.answer.push_back(kJunk[i % std::size(kJunk)]);
        break;
    default:
        break;
    }
}

} // namespace kv7sim
