// The HART engine against kv7sim on a pseudo-terminal, through the panel's
// own valvecomNet: what went on the wire is read back from the simulator's
// request log.
#pragma once

#include "HartFakes.h"
#include "SimProcess.h"

#include <map>
#include <sstream>

// The simulator's device: manufacturer 0x26, type 0x8D, device id 0x013039.
inline const std::string SimLongAddress = "268D013039";

class HartSimFixture : public HartFixture {
protected:
    explicit HartSimFixture(std::vector<std::string> simArgs = {"--hart"}) : sim(simArgs) {}
    void SetUp() override {
        HartFixture::SetUp();
        ASSERT_TRUE(engine->HARTInitPort(sim.port()));
    }
    // "s0 0 - - ok", "l268D013039 153 0 10 ok": the request log's lines after
    // the first `skip`, without time and link.
    std::vector<std::string> Wire(size_t expected, size_t skip = 0) {
        std::vector<std::string> lines;
        const auto all = sim.logLines(skip + expected);
        for (size_t i = skip; i < all.size(); ++i) {
            std::istringstream fields(all[i]);
            std::string ms, link, rest;
            fields >> ms >> link;
            std::getline(fields >> std::ws, rest);
            lines.push_back(rest);
        }
        return lines;
    }
    int SimWord(const std::string& area, int address) {
        const std::string answer = sim.control("get " + area + " " + std::to_string(address));
        return std::stoi(answer.substr(3));
    }
    // Identifies the device, so the test's own requests go out alone.
    void Identify() {
        ASSERT_TRUE(engine->HARTRunRequest(0, 0, "", 5, RequestKind::Command));
        ASSERT_EQ(view.longAddress, SimLongAddress);
        logged = sim.logLines(2).size();
    }

    SimProcess sim;
    size_t logged = 0; // request-log lines before the test's own requests
};
