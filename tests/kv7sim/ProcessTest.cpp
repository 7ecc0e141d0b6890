// The program as a whole: its command line, its files and its control channels.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "SimProcess.h"

namespace {

// Holds the exit code, or -1 if the run ended without a normal exit, together with everything
// written to stdout and stderr.
struct Ended {
    int status;
    std::string output;
};

// Runs kv7sim where it is expected to end by itself.
Ended runToEnd(const std::string& args) {
    // stderr goes into the same pipe, so usage messages are captured; stdin is /dev/null.
    FILE* pipe = ::popen((std::string(KV7SIM_EXE) + " " + args + " 2>&1 </dev/null").c_str(), "r");
    std::string output;
    std::array<char, 256> buf;
    while (size_t n = std::fread(buf.data(), 1, buf.size(), pipe))
        output.append(buf.data(), n);
    const int status = ::pclose(pipe);
    // pclose returns a wait status, and WIFEXITED tells a normal exit apart from ending by a
    // signal.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

bool exists(const std::string& path) {
    struct stat st {};
    // lstat describes a link itself, so a dangling link still counts as existing.
    return ::lstat(path.c_str(), &st) == 0;
}

class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/kv7simXXXXXX";
        // mkdtemp rewrites the X's in place, which is why the pattern is a writable array.
        path = ::mkdtemp(pattern);
    }
    // Removes the directory together with whatever the simulator left in it.
    ~TempDir() { std::system(("rm -rf '" + path + "'").c_str()); }
    std::string path;
};

// Help must exit with 0 and contain each of these words somewhere in its text.
TEST(Process, HelpDocumentsEveryOptionAndControlCommand) {
    const Ended help = runToEnd("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* word : {"--modbus",
                             "--hart",
                             "--link",
                             "--baud",
                             "--preset",
                             "--control",
                             "--log",
                             "--handon MODE",
                             "--turnaround MS",
                             "--gap CHARS",
                             "The line (--baud above 0)",
                             "line handon=MODE turnaround=MS gap=CHARS",
                             "set live|par|diag",
                             "set hart",
                             "get live|par|diag",
                             "get hart",
                             "warn general",
                             "preset dual|single|ext8",
                             "silence",
                             "badcheck",
                             "short",
                             "refuse CODE",
                             "delay MS",
                             "function F",
                             "overcount N",
                             "empty",
                             "store VALUE",
                             "trend counter N",
                             "wave on|off",
                             "event HEADER TIME OLD NEW",
                             "event count N",
                             "Live trend (Modbus 0x41 and 0x42)",
                             "Command words",
                             "Data groups",
                             "Event log",
                             "Waves (wave on)",
                             "fault clear",
                             "quit",
                             "MS LINK TO FUNCTION ADDRESS ARG OUTCOME"})
        EXPECT_NE(help.output.find(word), std::string::npos) << word;
}

// Each bad command line must exit with 2 and name its problem. The line options need --baud above
// 0.
TEST(Process, BadCommandLinesEndWithAUsageError) {
    struct Case {
        const char* args;
        const char* message;
    };
    for (const Case& c :
         {Case{"--baud fast", "--baud needs a speed"}, Case{"--preset triple", "--preset needs"},
          Case{"--link", "--link needs a path"}, Case{"--frobnicate", "unknown option"},
          Case{"--baud 9600 --handon packets:0", "--handon needs paced, packets:MS (MS 1 to 1000) or "
                                                 "whole[:MS] (MS 0 to 1000)"},
          Case{"--baud 9600 --handon", "--handon needs paced"},
          Case{"--baud 9600 --turnaround 1001", "--turnaround needs a time in ms from 0 to 1000"},
          Case{"--baud 9600 --gap 10.5", "--gap needs a number of characters from 0 to 10"},
          Case{"--gap 1.5", "--gap needs an emulated line (--baud above 0)"},
          Case{"--baud 0 --handon whole", "--handon needs an emulated line (--baud above 0)"},
          Case{"--hart --turnaround 5", "--turnaround needs an emulated line (--baud above 0)"}}) {
        const Ended run = runToEnd(c.args);
        EXPECT_EQ(run.status, 2) << c.args;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

TEST(Process, StaleLinkIsReplacedAndEverythingIsRemovedAtExit) {
    TempDir dir;
    // The dangling link must be replaced by a link to a pseudo-terminal.
    ASSERT_EQ(::symlink("/nonexistent", (dir.path + "/port").c_str()), 0);
    {
        SimProcess sim({}, dir.path);
        char target[256] = {};
        // Leaves room for the terminating zero in the zeroed buffer.
        ASSERT_GT(::readlink(sim.port().c_str(), target, sizeof target - 1), 0);
        EXPECT_EQ(std::string(target).rfind("/dev/pts/", 0), 0u) << target;
        EXPECT_EQ(sim.control("get par 354"), "ok 0");
        const int status = sim.stop();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // After stop, the port link and the control socket are gone, while the log remains.
    EXPECT_FALSE(exists(dir.path + "/port"));
    EXPECT_FALSE(exists(dir.path + "/control"));
    EXPECT_TRUE(exists(dir.path + "/log"));
}

// A regular file at the link path ends the run with 1 and keeps its content.
TEST(Process, FileThatIsNoLinkIsLeftAlone) {
    TempDir dir;
    const std::string path = dir.path + "/port";
    std::ofstream(path) << "keep";
    const Ended run = runToEnd("--link " + path);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("is not a symbolic link"), std::string::npos) << run.output;
    std::string content;
    std::ifstream(path) >> content;
    EXPECT_EQ(content, "keep");
}

// The second run exits with 1, and the first simulator still answers afterwards.
TEST(Process, ControlSocketOfARunningSimulatorIsNotTakenOver) {
    SimProcess first;
    const Ended second = runToEnd("--control " + first.dir() + "/control");
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.output.find("in use"), std::string::npos) << second.output;
    EXPECT_EQ(first.control("get par 354"), "ok 0");
}

TEST(Process, StandardInputTakesControlCommandsToo) {
    SimProcess sim;
    EXPECT_EQ(sim.controlOnStdin("set diag 50 777"), "ok");
    EXPECT_EQ(sim.control("get diag 50"), "ok 777");
    // Unknown commands sent on stdin get the same error text as on the control channel.
    EXPECT_EQ(sim.controlOnStdin("frobnicate"), "error unknown command 'frobnicate' (see kv7sim --help)");
}

TEST(Process, QuitEndsTheSimulator) {
    SimProcess sim;
    EXPECT_EQ(sim.control("quit"), "ok");
    const int status = sim.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // After quit, the port link is gone.
    EXPECT_FALSE(exists(sim.port()));
}

// Two control round trips: the second is answered by a later turn of the
// simulator's loop, which has looked at the port since the first was sent.
void settle(SimProcess& sim) {
    sim.control("get live 0");
    sim.control("get live 0");
}

// An answer that was written but not read is dropped when the port closes. The same holds for an
// answer still delayed 300 ms when the port closes: nothing arrives, and a fresh request then gets
// only its own answer.
TEST(Process, ClosingThePortLosesAnswersNotYetRead) {
    SimProcess sim;
    const SimProcess::Bytes request{1, 4, 0x02, 0x3C, 0, 1, 0xF0, 0x7E}; // firmware word
    const SimProcess::Bytes answer{1, 4, 2, 0, 216, 0xB9, 0x6A};
    sim.send(request);
    // Waiting for the log line ensures the request was taken before the port closes.
    ASSERT_EQ(sim.logLines(1).size(), 1u);
    settle(sim); // the answer is written and waits unread
    sim.closePort();
    settle(sim);
    sim.openPort();
    EXPECT_TRUE(sim.pending().empty());

    ASSERT_EQ(sim.control("fault delay 300"), "ok");
    const auto sent = std::chrono::steady_clock::now();
    sim.send(request);
    ASSERT_EQ(sim.logLines(2).size(), 2u);
    sim.closePort();
    settle(sim);
    sim.openPort();
    // Polls in 20 ms reads until 400 ms after sending, past the 300 ms delay.
    while (std::chrono::steady_clock::now() < sent + std::chrono::milliseconds(400))
        EXPECT_TRUE(sim.receive(1, SimProcess::Ms(20)).empty());
    sim.send(request);
    EXPECT_EQ(sim.receive(answer.size()), answer);
}

} // namespace
