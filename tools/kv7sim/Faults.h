#pragma once

#include <list>
#include <optional>
#include <string>
#include <vector>

#include "Exchange.h"
#include "Tokens.h"

namespace kv7sim {

// A fault injected from the control channel into the answers of the next
// matching requests.
struct Fault {
    enum class Kind {
        Silence,  // the request is lost: not carried out, not answered
        BadCheck, // carried out; the answer's CRC or check byte is wrong
        Short,    // carried out; the answer lacks its last byte
        Refuse,   // not carried out; Modbus exception or HART response code `value`
        Delay,    // carried out; the answer leaves `value` ms late
        Function, // carried out; the answer names function or command `value` (check made to fit)
        Late,     // carried out; the answer from its byte `value` on leaves when the next request arrives
        Twice,    // carried out; the answer is sent twice, back to back
        Junk,     // carried out; `value` junk bytes follow the answer without a pause
        // Only for the requests they are made for (see fits()); others pass them by:
        Overcount, // trend polls: the record count says `value` more records than are sent
        Empty,     // trend polls: answered with no records; they stay for the next poll
        Store,     // single-word writes: carried out with `value` in place of the value sent
    };
    Kind kind = Kind::Silence;
    int value = 0;
    int count = 1;               // requests it still applies to
    std::optional<int> function; // only requests with this function or command
    std::optional<int> address;  // only requests for this address
};

// Whether a fault of this kind can act on the request.
bool fits(Fault::Kind kind, Request::Op op);

// Parses "KIND [VALUE] [count=N] [fn=F] [addr=A]"; gives the fault or an error text.
struct FaultParse {
    std::optional<Fault> fault;
    std::string error;
};
FaultParse parseFault(const std::vector<Token>& tokens);

// The request log's name of what a fault did: "fault silence", "fault refuse 2", ...
std::string describe(const Fault& fault);

// Faults wait in the order they were injected; a request takes the first that
// matches it and fits it.
class Faults {
public:
    void add(const Fault& fault) { pending_.push_back(fault); }
    void clear() { pending_.clear(); }
    std::optional<Fault> take(const Request& request);

private:
    std::list<Fault> pending_;
};

// Spoils an answer already built, check included, as a BadCheck, Short,
// Delay, Late, Twice or Junk fault says; the other kinds act while the answer
// is built.
void spoil(const Fault& fault, Exchange& exchange);

} // namespace kv7sim
