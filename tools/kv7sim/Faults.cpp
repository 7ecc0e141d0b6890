#include "Faults.h"

#include <array>
#include <string_view>

namespace kv7sim {

namespace {

struct KindName {
    Fault::Kind kind;
    std::string_view name;
    bool hasValue;
    int min = 0; // the value's range
    int max = 0;
};
constexpr std::array kKinds{
    KindName{Fault::Kind::Silence, "silence", false},
    KindName{Fault::Kind::BadCheck, "badcheck", false},
    KindName{Fault::Kind::Short, "short", false},
    KindName{Fault::Kind::Refuse, "refuse", true, 1, 255},
    KindName{Fault::Kind::Delay, "delay", true, 1, 60000},
    KindName{Fault::Kind::Function, "function", true, 0, 255},
    KindName{Fault::Kind::Overcount, "overcount", true, 1, 255},
    KindName{Fault::Kind::Empty, "empty", false},
    KindName{Fault::Kind::Store, "store", true, 0, 65535},
};

const KindName& nameOf(Fault::Kind kind) {
    for (const auto& k : kKinds)
        if (k.kind == kind) return k;
    return kKinds.front();
}

} // namespace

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

FaultParse parseFault(const std::vector<Token>& tokens) {
    if (tokens.empty())
        return {std::nullopt, "expected: silence|badcheck|short|refuse CODE|delay MS|function F|"
                              "overcount N|empty|store VALUE [count=N] [fn=F] [addr=A]"};
    const KindName* kind = nullptr;
    for (const auto& k : kKinds)
        if (tokens[0].text == k.name) kind = &k;
    if (!kind) return {std::nullopt, "unknown fault '" + tokens[0].text + "'"};
    Fault fault;
    fault.kind = kind->kind;
    size_t next = 1;
    if (kind->hasValue) {
        const auto value = tokens.size() > 1 ? parseInteger(tokens[1].text) : std::nullopt;
        if (!value || *value < kind->min || *value > kind->max)
            return {std::nullopt, std::string(kind->name) + " needs a number from " +
                                      std::to_string(kind->min) + " to " + std::to_string(kind->max)};
        fault.value = static_cast<int>(*value);
        next = 2;
    }
    for (; next < tokens.size(); ++next) {
        const std::string& option = tokens[next].text;
        const size_t eq = option.find('=');
        const long long value =
            eq == std::string::npos ? -1 : parseInteger(option.substr(eq + 1)).value_or(-1);
        const std::string key = option.substr(0, eq);
        if (value < 0 || value > 65535)
            return {std::nullopt, "bad option '" + option + "' (count=N, fn=F or addr=A)"};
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

std::string describe(const Fault& fault) {
    const KindName& k = nameOf(fault.kind);
    return "fault " + std::string(k.name) + (k.hasValue ? " " + std::to_string(fault.value) : "");
}

std::optional<Fault> Faults::take(const Request& request) {
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        if ((it->function && *it->function != request.function) ||
            (it->address && it->address != request.address) || !fits(it->kind, request.op))
            continue;
        const Fault fault = *it;
        if (--it->count == 0) pending_.erase(it);
        return fault;
    }
    return std::nullopt;
}

void spoil(const Fault& fault, Exchange& exchange) {
    if (exchange.answer.empty()) return;
    switch (fault.kind) {
    case Fault::Kind::BadCheck:
        exchange.answer.back() ^= 0xFF; // the last byte is part of the CRC or the check byte
        break;
    case Fault::Kind::Short:
        exchange.answer.pop_back();
        break;
    case Fault::Kind::Delay:
        exchange.turnaround += std::chrono::milliseconds(fault.value);
        break;
    default:
        break;
    }
}

} // namespace kv7sim
