/*
 * Checks the text control channel of the simulator by feeding command lines to a Control built on
 * a dual-preset Device, a Faults list and a LineModel, and comparing each answer string. Cases
 * within one test run in order against the same objects, so a get sees what an earlier set left
 * behind. The fixture's run helper maps a line that gives no answer to "(nothing)", so comment
 * lines compare like any other. The last Control constructor argument decides whether the line
 * timing may be changed; when it is false, the line can only be reported.
 */
#include <gtest/gtest.h>

#include "Control.h"

namespace {

using namespace kv7sim;

// A control line and its answer.
struct Case {
    // Command text exactly as typed, with quotes and leading blanks kept.
    const char* line;
    // The whole expected answer: "ok", "ok VALUE", "error ..." or "(nothing)" for a line that
    // answers nothing.
    const char* answer;
};

class ControlTest : public ::testing::Test {
protected:
    // Passes the fixture's fixed time, so the answers do not depend on the wall clock.
    std::string run(const std::string& line) { return control.run(line, now).value_or("(nothing)"); }

    // Taken once and declared before the members built from it, since members are constructed in
    // declaration order; control likewise comes after device, faults and line.
    TimePoint now = Clock::now();
    Device device{Preset::Dual, now};
    Faults faults;
    LineModel line;
    // true lets line settings be changed; the WithoutALineSpeed test builds a second Control with
    // false.
    Control control{device, faults, line, true};
};

TEST_F(ControlTest, CommandsAndTheirAnswers) {
    // Some reads differ from what was written: -1 written to parameter 61 reads back as 65535, its
    // 16-bit two's complement; the HART message comes back padded with blanks to a fixed width;
    // warn ch2 shows at live 289 and warn general at live 573; after event count 2, adding one
    // event makes 3. Each error answer names the form the command expected.
    const Case cases[] = {
        {"set live 3 4321", "ok"},
        {"get live 3", "ok 4321"},
        {"set par 61 -1", "ok"},
        {"get par 61", "ok 65535"},
        {"set par 2010 5", "ok"},
        {"get par 2010", "ok 5"},
        {"set hart message \"HELLO\"", "ok"},
        {"get hart message", "ok \"HELLO                           \""},
        {"warn ch2 7", "ok"},
        {"get live 289", "ok 7"},
        {"warn general 11", "ok"},
        {"get live 573", "ok 11"},
        {"fault refuse 2 fn=3", "ok"},
        {"fault clear", "ok"},
        {"trend counter 5", "error no live trend is running (a start request begins one)"},
        {"trend counter 65536", "error expected: trend counter N (0 to 65535)"},
        {"trend", "error expected: trend counter N (0 to 65535)"},
        {"wave on", "ok"},
        {"wave off", "ok"},
        {"wave", "error expected: wave on|off"},
        {"event count 2", "ok"},
        {"event 0x04EC 0 1 2", "ok"},
        {"event count", "ok 3"},
        {"event 0x04EC", "error expected: event HEADER TIME OLD NEW, or event count N"},
        {"get live 616", "error no word 616 in that area"},
        {"set live 1", "error expected: area key value"},
        {"warn ch3 1", "error expected: warn general|ch1|ch2 CODE (0 to 65535)"},
        {"fault lost", "error unknown fault 'lost'"},
        {"preset triple", "error expected: preset dual|single|ext8"},
        {"set par 68 \"open", "error unterminated quote"},
        {"reboot", "error unknown command 'reboot' (see kv7sim --help)"},
        {"   # nothing", "(nothing)"},
    };
    // Streaming the line into the failure message names the case that failed.
    for (const Case& c : cases)
        EXPECT_EQ(run(c.line), c.answer) << c.line;
    // None of the lines was quit, so no quit may be pending.
    EXPECT_FALSE(control.quitRequested());
}

// Turnaround and gap are reported to at most three decimals (0.1234 shows as 0.123), a bare whole
// shows as whole:0, and any setting that fails leaves all three as they were, which the final
// report checks.
TEST_F(ControlTest, LineTellsAndSetsTheLineModel) {
    // With 11-bit characters, 3.5 × 11 / 19200 s is 2.005208 ms, which the report rounds to 2.005.
    line.turnaround = std::chrono::nanoseconds(2005208); // 3.5 characters at 19200 baud
    // Each case starts from the line the one before left; an error changes nothing.
    const Case cases[] = {
        {"line", "ok handon=paced turnaround=2.005 gap=0"},
        {"line handon=whole", "ok"},
        {"line", "ok handon=whole:0 turnaround=2.005 gap=0"},
        {"line gap=1.5 handon=packets:16 turnaround=12.25", "ok"},
        {"line", "ok handon=packets:16 turnaround=12.25 gap=1.5"},
        {"line handon=whole:1000 turnaround=0 gap=10", "ok"},
        {"line", "ok handon=whole:1000 turnaround=0 gap=10"},
        {"line handon=packets:1 turnaround=1000 gap=0.1234", "ok"},
        {"line", "ok handon=packets:1 turnaround=1000 gap=0.123"},
        {"line handon=paced turnaround=2 gap=0", "ok"},
        {"line", "ok handon=paced turnaround=2 gap=0"},
        {"line handon=whole gap=11", "error gap needs a number of characters from 0 to 10"},
        {"line gap=-1", "error gap needs a number of characters from 0 to 10"},
        {"line gap=1e0", "error gap needs a number of characters from 0 to 10"},
        {"line gap=nan", "error gap needs a number of characters from 0 to 10"},
        {"line turnaround=1000.5", "error turnaround needs a time in ms from 0 to 1000"},
        {"line turnaround=", "error turnaround needs a time in ms from 0 to 1000"},
        {"line turnaround=2ms", "error turnaround needs a time in ms from 0 to 1000"},
        {"line handon=packets:0",
         "error handon needs paced, packets:MS (MS 1 to 1000) or whole[:MS] (MS 0 to 1000)"},
        {"line handon=packets",
         "error handon needs paced, packets:MS (MS 1 to 1000) or whole[:MS] (MS 0 to 1000)"},
        {"line handon=whole:1001",
         "error handon needs paced, packets:MS (MS 1 to 1000) or whole[:MS] (MS 0 to 1000)"},
        {"line handon=whole:",
         "error handon needs paced, packets:MS (MS 1 to 1000) or whole[:MS] (MS 0 to 1000)"},
        {"line handon=burst:5",
         "error handon needs paced, packets:MS (MS 1 to 1000) or whole[:MS] (MS 0 to 1000)"},
        {"line speed=5", "error unknown line setting 'speed' (handon, turnaround or gap)"},
        {"line whole", "error expected: line [handon=MODE] [turnaround=MS] [gap=CHARS]"},
        {"line \"gap=1\"", "error expected: line [handon=MODE] [turnaround=MS] [gap=CHARS]"},
        {"line", "ok handon=paced turnaround=2 gap=0"},
    };
    // Order matters here: each report checks the settings left by the cases before it.
    for (const Case& c : cases)
        EXPECT_EQ(run(c.line), c.answer) << c.line;
}

// Even settings equal to the current ones are refused, and the report is the same before and
// after.
TEST_F(ControlTest, WithoutALineSpeedTheLineIsToldButNotSet) {
    // Shares the fixture's device, faults and line, so only the timing flag differs.
    Control untimed{device, faults, line, false};
    EXPECT_EQ(untimed.run("line", now), "ok handon=paced turnaround=0 gap=0");
    for (const char* setting : {"line handon=whole", "line gap=0", "line turnaround=0"})
        EXPECT_EQ(untimed.run(setting, now),
                  "error the line has no timing to change (start with --baud above 0)")
            << setting;
    EXPECT_EQ(untimed.run("line", now), "ok handon=paced turnaround=0 gap=0");
}

// Live word 3, written as 1, is back at 5000 after the preset; the preset also leaves live word 0
// reading 1.
TEST_F(ControlTest, PresetPowersTheDeviceUpAgain) {
    ASSERT_EQ(run("set live 3 1"), "ok");
    EXPECT_EQ(run("preset single"), "ok");
    EXPECT_EQ(run("get live 0"), "ok 1");
    EXPECT_EQ(run("get live 3"), "ok 5000");
    // The preset went through a reset, which is what sets the cold-start flag.
    EXPECT_TRUE(device.takeColdStart());
}

// The quit line is answered with ok first; the request is only seen afterwards through
// quitRequested.
TEST_F(ControlTest, QuitIsAnsweredAndThenRequested) {
    EXPECT_EQ(run("quit"), "ok");
    EXPECT_TRUE(control.quitRequested());
}

} // namespace
