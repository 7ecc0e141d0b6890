#include "ModbusSrv.h"
#include "CpuWait.h"
#include "PortInput.h"
#include "SimProcess.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sstream>
#include <stdlib.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes withCrc(Bytes frame) {
    const uint16_t crc = ModbusRtu::Crc16(frame);
    frame.push_back(static_cast<uint8_t>(crc & 0xFF));
    frame.push_back(static_cast<uint8_t>(crc >> 8));
    return frame;
}

// A request log line without its time stamp: "modbus 1 4 0 27 ok".
std::string fieldsOf(const std::string& line) {
    return line.substr(line.find(' ') + 1);
}

TEST(ModbusRtu, CrcOfKnownFrames) {
    // Frames written down from the protocol: CRC low byte first.
    EXPECT_EQ(withCrc({1, 4, 0, 0, 0, 0x1B}), (Bytes{1, 4, 0, 0, 0, 0x1B, 0xB0, 0x01}));
    EXPECT_EQ(withCrc({1, 6, 0x07, 0xD0, 0xFF, 0xFF}), (Bytes{1, 6, 0x07, 0xD0, 0xFF, 0xFF, 0x88, 0xF7}));
    EXPECT_EQ(withCrc({1, 0x83, 2}), (Bytes{1, 0x83, 2, 0xC0, 0xF1}));
}

TEST(ModbusRtu, ReplyLengthFollowsFunctionAndContent) {
    struct Case {
        Bytes head;
        std::size_t length;
    } cases[] = {
        {{}, 0},
        {{1}, 0},
        {{1, 3}, 0},                           // byte count not yet there
        {{1, 3, 54}, 59},                      // 27 registers
        {{1, 4, 2}, 7},                        //
        {{1, 6}, 8},                           // echo of the write
        {{1, 0x83}, 5},                        // exception
        {{1, 0xC1}, 5},                        //
        {{1, 0x41}, 0},                        //
        {{1, 0x41, 0}, 5},                     // trend start answer: no records
        {{1, 0x41, 6}, 5 + 6 * 36},            // two-channel records
        {{1, 0x42, 12}, 5 + 12 * 20},          // one-channel records
        {{1, 0x41, 200}, ModbusRtu::MaxFrame}, // never more than a frame
        {{1, 0x07}, ModbusRtu::MaxFrame},      // unknown: the silence ends it
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModbusRtu::ExpectedReplyLength(c.head), c.length) << ::testing::PrintToString(c.head);
}

TEST(ModbusRtu, MalformedRepliesAreRefusedWithTheirReason) {
    const Bytes request{1, 3, 0, 10, 0, 1};
    struct Case {
        const char* what;
        Bytes frame;
        int32_t error;
    } cases[] = {
        {"sound", withCrc({1, 3, 2, 0x12, 0x34}), 0},
        {"one byte short", Bytes{1, 3, 2, 0x12, 0x34, 0x00}, ModbusSrv::ErrIncomplete},
        {"three bytes", Bytes{1, 3, 2}, ModbusSrv::ErrIncomplete},
        // A count past what a frame can carry: the silence ended it, short of its count.
        {"byte count past a frame", withCrc({1, 3, 0xFF, 0x12, 0x34}), ModbusSrv::ErrIncomplete},
        {"CRC spoilt",
         [] {
             auto f = withCrc({1, 3, 2, 0x12, 0x34});
             f.back() ^= 1;
             return f;
         }(),
         ModbusSrv::ErrCrc},
        {"other slave", withCrc({2, 3, 2, 0x12, 0x34}), ModbusSrv::ErrSlave},
        {"other function", withCrc({1, 4, 2, 0x12, 0x34}), ModbusSrv::ErrFunction},
        {"exception 2", withCrc({1, 0x83, 2}), ModbusSrv::ErrException + 2},
        {"exception of another function", withCrc({1, 0x84, 2}), ModbusSrv::ErrFunction},
    };
    for (const auto& c : cases) {
        const auto fault = ModbusRtu::CheckReply(request, c.frame);
        EXPECT_EQ(fault ? fault->Number : 0, c.error) << c.what;
    }
    EXPECT_STREQ(ModbusRtu::CheckReply(request, withCrc({1, 0x83, 2}))->what(),
                 "Exception 2: illegal data address");
}

// The serial port wants an application object, as in the panel.
void EnsureApplication() {
    static int argc = 1;
    static char name[] = "platform_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

// The master on the simulator's port, set up as the panel sets it up.
class ModbusSrvOnSim : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        sim.closePort();
        srv.OpenConnection(sim.port());
        srv.BaudRate = 57600;
        ASSERT_TRUE(srv.Connect()) << srv.LastErrorText();
    }

    int word(const std::string& area, int address) {
        const std::string answer = sim.control("get " + area + " " + std::to_string(address));
        return std::stoi(answer.substr(3));
    }
    std::string lastRequest() {
        const auto lines = sim.logLines(++requests);
        return lines.size() >= requests ? fieldsOf(lines[requests - 1]) : "";
    }
    int32_t rawRead(Bytes& reply) { return srv.TxRxMessage(Bytes{1, 4, 0, 0, 0, 27}, reply); }

    SimProcess sim;
    ModbusSrv srv;
    std::size_t requests = 0;
};

TEST_F(ModbusSrvOnSim, RawReadReturnsTheCheckedReplyWithoutCrc) {
    Bytes reply;
    ASSERT_EQ(rawRead(reply), 0) << srv.LastErrorText();
    EXPECT_EQ(lastRequest(), "modbus 1 4 0 27 ok");
    ASSERT_EQ(reply.size(), 57u);
    EXPECT_EQ(Bytes(reply.begin(), reply.begin() + 3), (Bytes{1, 4, 54}));
    for (int i = 0; i < 27; ++i)
        EXPECT_EQ(reply[3 + 2 * i] << 8 | reply[4 + 2 * i], word("live", i)) << "live word " << i;
}

TEST_F(ModbusSrvOnSim, OutputRegisterReadGivesOneValuePerRegister) {
    ASSERT_EQ(sim.control("set diag 5 0xFFFE"), "ok");
    std::vector<uint16_t> values;
    ASSERT_EQ(srv.ReadOutPutRegisters(1, 1000, 35, values), 0) << srv.LastErrorText();
    EXPECT_EQ(lastRequest(), "modbus 1 3 1000 35 ok");
    ASSERT_EQ(values.size(), 35u);
    for (int i = 0; i < 35; ++i)
        EXPECT_EQ(values[i], word("diag", i));
    EXPECT_EQ(values[5], 0xFFFE);
}

TEST_F(ModbusSrvOnSim, SingleRegisterWriteReachesTheDevice) {
    ASSERT_EQ(srv.PresetSingleRegister(1, 2000, -1), 0) << srv.LastErrorText();
    EXPECT_EQ(lastRequest(), "modbus 1 6 2000 65535 ok");
    EXPECT_EQ(word("par", 2000), 65535);
    ASSERT_EQ(srv.PresetSingleRegister(1, 44, 250), 0);
    EXPECT_EQ(word("par", 44), 250);
}

TEST_F(ModbusSrvOnSim, ExceptionReplyIsAFailureWithItsDescription) {
    std::vector<uint16_t> values;
    EXPECT_EQ(srv.ReadOutPutRegisters(1, 355, 1, values), ModbusSrv::ErrException + 2);
    EXPECT_EQ(srv.LastErrorText(), "Exception 2: illegal data address");
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(srv.PresetSingleRegister(1, 1000, 1), ModbusSrv::ErrException + 2);
    Bytes reply;
    EXPECT_EQ(srv.TxRxMessage(Bytes{1, 7}, reply), ModbusSrv::ErrException + 1);
    EXPECT_TRUE(reply.empty());
}

TEST_F(ModbusSrvOnSim, EachInjectedFaultIsAFailureAndTheNextRequestIsServed) {
    struct Case {
        std::string fault;
        int32_t error;
        int32_t silentMs = 40; // the silence that ends the discarding after the failure
    } cases[] = {
        {"silence", ModbusSrv::ErrTimeOut},
        {"badcheck", ModbusSrv::ErrCrc},
        {"short", ModbusSrv::ErrIncomplete},
        {"refuse 4", ModbusSrv::ErrException + 4},
        // The late reply is thrown away: it comes far past the time-out and the
        // longest frame's wire, however late the master wakes, and inside the
        // silence it then waits out (made long for it), however late the
        // simulator runs.
        {"delay 500", ModbusSrv::ErrTimeOut, 500},
    };
    Bytes good;
    ASSERT_EQ(rawRead(good), 0);
    for (const auto& c : cases) {
        ASSERT_EQ(sim.control("fault " + c.fault), "ok");
        srv.SilentInterval = c.silentMs;
        Bytes reply;
        EXPECT_EQ(rawRead(reply), c.error) << c.fault;
        EXPECT_TRUE(reply.empty()) << c.fault;
        // The same request again: the device's own answer, not a leftover.
        ASSERT_EQ(srv.TxRxMessage(Bytes{1, 3, 0, 44, 0, 1}, reply), 0)
            << c.fault << ": " << srv.LastErrorText();
        EXPECT_EQ(reply, (Bytes{1, 3, 2, static_cast<uint8_t>(word("par", 44) >> 8),
                                static_cast<uint8_t>(word("par", 44) & 0xFF)}))
            << c.fault;
    }
}

TEST_F(ModbusSrvOnSim, InputLeftFromALateReplyIsDiscardedBeforeTheNextRequest) {
    // The reply comes after the master has stopped waiting for it.
    ASSERT_EQ(sim.control("fault delay 450"), "ok");
    Bytes reply;
    EXPECT_EQ(rawRead(reply), ModbusSrv::ErrTimeOut);
    // All of it (27 words, 59 bytes) waits at the port when the next request goes.
    ASSERT_TRUE(InputWaitsAt(sim.port(), 59));
    ASSERT_EQ(srv.TxRxMessage(Bytes{1, 3, 0, 0, 0, 27}, reply), 0) << srv.LastErrorText();
    EXPECT_EQ(Bytes(reply.begin(), reply.begin() + 3), (Bytes{1, 3, 54}));
}

TEST_F(ModbusSrvOnSim, FailuresAreRaisedWhenAsked) {
    srv.RaiseError = true;
    ASSERT_EQ(sim.control("fault refuse 3"), "ok");
    Bytes reply;
    try {
        rawRead(reply);
        FAIL() << "no error raised";
    } catch (const ModbusSrv::Error& e) {
        EXPECT_EQ(e.Number, ModbusSrv::ErrException + 3);
        EXPECT_STREQ(e.what(), "Exception 3: illegal data value");
    }
    EXPECT_EQ(rawRead(reply), 0);
}

TEST_F(ModbusSrvOnSim, TrendFunctionsPassWithTheirOwnReplyLengths) {
    Bytes reply;
    ASSERT_EQ(srv.TxRxMessage(Bytes{1, 0x41, 1, 50}, reply), 0) << srv.LastErrorText();
    EXPECT_EQ(reply, (Bytes{1, 0x41, 0}));
    // Polled until the first records have been sampled.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    do {
        ASSERT_EQ(srv.TxRxMessage(Bytes{1, 0x41, 0}, reply), 0) << srv.LastErrorText();
        ASSERT_GE(reply.size(), 3u);
    } while (reply[2] == 0 && std::chrono::steady_clock::now() < end);
    EXPECT_GT(reply[2], 0);
    EXPECT_EQ(reply.size(), 3u + reply[2] * 36u);
    ASSERT_EQ(srv.TxRxMessage(Bytes{1, 0x42, 0}, reply), 0) << srv.LastErrorText();
    EXPECT_EQ(reply.size(), 3u + reply[2] * 20u);
}

// A pseudo-terminal keeps the speed and the stop bits it is given (it forces
// eight data bits and no parity whatever the master asks).
TEST_F(ModbusSrvOnSim, LineTakesTheSpeedAndStopBitsOfTheSettings) {
    const auto lineFlags = [this] {
        const int fd = ::open(sim.port().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
        termios t{};
        EXPECT_EQ(::tcgetattr(fd, &t), 0);
        ::close(fd);
        return t;
    };
    termios t = lineFlags();
    EXPECT_EQ(::cfgetospeed(&t), speed_t(B57600));
    EXPECT_FALSE(t.c_cflag & CSTOPB);

    srv.BaudRate = 9600;
    srv.StopBits = 2;
    ASSERT_TRUE(srv.Connect());
    t = lineFlags();
    EXPECT_EQ(::cfgetospeed(&t), speed_t(B9600));
    EXPECT_TRUE(t.c_cflag & CSTOPB);
}

TEST_F(ModbusSrvOnSim, PortThatFailedIsOpenedAgainAtALaterRequest) {
    Bytes reply;
    ASSERT_EQ(rawRead(reply), 0);
    const std::string dir = sim.dir();
    sim.stop(); // the adapter is unplugged
    EXPECT_EQ(rawRead(reply), ModbusSrv::ErrPort) << srv.LastErrorText();
    EXPECT_EQ(rawRead(reply), ModbusSrv::ErrPortOpen) << srv.LastErrorText();

    SimProcess again({}, dir); // plugged back in, same name
    again.closePort();
    EXPECT_EQ(rawRead(reply), 0) << srv.LastErrorText();
    EXPECT_EQ(reply.size(), 57u);
}

// A device played by the test on a pseudo-terminal: for each request it
// sends the scripted pieces of its answer, with a pause before each piece.
// It keeps the wire times of its line (57600 baud unless its clock is off):
// the request is in once its last character would have arrived, and a piece
// is passed on once its last character would have, as an adapter passes on
// a packet.
class ScriptedDevice {
public:
    struct Piece {
        int pauseMs;
        Bytes bytes;
    };
    explicit ScriptedDevice(int baud = 57600) : baud_(baud), master_(::posix_openpt(O_RDWR | O_NOCTTY)) {
        ::grantpt(master_);
        ::unlockpt(master_);
        path_ = ::ptsname(master_);
    }
    ~ScriptedDevice() {
        if (peer_.joinable()) peer_.join();
        ::close(master_);
    }
    const std::string& path() const { return path_; }

    // Answers the next request of `requestLength` bytes (CRC included) with
    // the pieces, beginning once `startAfter` of its bytes are in (all of
    // them unless told: a device that sends what it had to send earlier as
    // soon as a request begins, sends less).
    void answer(std::size_t requestLength, std::vector<Piece> pieces, std::size_t startAfter = SIZE_MAX) {
        if (peer_.joinable()) peer_.join();
        peer_ = std::thread([this, requestLength, pieces, startAfter] {
            const CpuWaitWatch wait;
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            const auto take = [&](std::size_t count) {
                std::size_t taken = 0;
                while (taken < count && std::chrono::steady_clock::now() < end) {
                    pollfd p{master_, POLLIN, 0};
                    uint8_t b;
                    if (::poll(&p, 1, 20) == 1 && ::read(master_, &b, 1) == 1) ++taken;
                }
                return taken;
            };
            const std::size_t first = std::min(startAfter, requestLength);
            std::this_thread::sleep_for(wireTime(take(first)));
            for (const Piece& p : pieces) {
                std::this_thread::sleep_for(std::chrono::milliseconds(p.pauseMs) + wireTime(p.bytes.size()));
                (void)!::write(master_, p.bytes.data(), p.bytes.size());
            }
            take(requestLength - first);
            waited_ = wait.waited();
        });
    }

    // How long the thread that played the last answer waited for a CPU, once it has ended.
    std::chrono::nanoseconds waitedForCpu() {
        if (peer_.joinable()) peer_.join();
        return waited_;
    }

private:
    std::chrono::microseconds wireTime(std::size_t bytes) const {
        return std::chrono::microseconds(static_cast<long long>(bytes) * 11 * 1'000'000 / baud_);
    }

    int baud_;
    int master_;
    std::string path_;
    std::thread peer_;
    std::atomic<std::chrono::nanoseconds> waited_{};
};

class ModbusSrvOnScriptedDevice : public ::testing::Test {
protected:
    explicit ModbusSrvOnScriptedDevice(int deviceBaud = 57600, int lineBaud = 57600)
        : device(deviceBaud), lineBaud_(lineBaud) {}
    void SetUp() override {
        EnsureApplication();
        srv.OpenConnection(device.path());
        srv.BaudRate = lineBaud_;
        ASSERT_TRUE(srv.Connect()) << srv.LastErrorText();
    }
    ScriptedDevice device;
    ModbusSrv srv;

private:
    int lineBaud_;
};

// At 9600 baud a character lasts 1.15 ms: a device thread may run that much
// late and the bytes still fall where a test puts them.
class ModbusSrvOnASlowLine : public ModbusSrvOnScriptedDevice {
protected:
    ModbusSrvOnASlowLine() : ModbusSrvOnScriptedDevice(9600, 9600) {}

    struct Read {
        int32_t status = -1;
        std::string error;
        std::vector<uint16_t> values;
    };
    // Reads register 0 while the device answers with the pieces, beginning
    // once the request's first byte is in; on a fresh port when told (its
    // pace not yet shown). The cases put pauses of a few characters where the
    // master must see them, which a thread held off the CPU moves: a run in
    // which the device's thread or this one waited for a CPU more than 3 ms in
    // all proves nothing, and is run again. Nothing when every run was.
    std::optional<Read> ReadOnTime(const std::vector<ScriptedDevice::Piece>& pieces, bool freshPort) {
        constexpr auto MostHeldOff = std::chrono::milliseconds(3);
        for (int attempt = 0; attempt < 20; ++attempt) {
            if (freshPort && !srv.Connect()) return Read{srv.LastError(), srv.LastErrorText(), {}};
            const CpuWaitWatch callerWait;
            device.answer(8, pieces, 1);
            Read read;
            read.status = srv.ReadOutPutRegisters(1, 0, 1, read.values);
            read.error = srv.LastErrorText();
            if (device.waitedForCpu() <= MostHeldOff && callerWait.waited() <= MostHeldOff) return read;
        }
        return std::nullopt;
    }
};

// A device whose UART runs 2 % fast: its bytes come sooner than the
// master's wire time says.
class ModbusSrvOnAFastDevice : public ModbusSrvOnScriptedDevice {
protected:
    ModbusSrvOnAFastDevice() : ModbusSrvOnScriptedDevice(58800) {}
};

// Its longest reply, passed on whole, came sooner than its wire time after
// the device began it; told at the master's pace, it would seem to have begun
// before the request had left, and be passed over as a late reply.
TEST_F(ModbusSrvOnAFastDevice, ItsLongestReplyIsNotTakenForALateOne) {
    // A first reply in two packets shows a line that keeps its pace, on which
    // the start of a frame is told from its bytes.
    const Bytes first = withCrc({1, 3, 2, 0, 7});
    device.answer(8,
                  {{1, Bytes(first.begin(), first.begin() + 1)}, {5, Bytes(first.begin() + 1, first.end())}});
    std::vector<uint16_t> values;
    ASSERT_EQ(srv.ReadOutPutRegisters(1, 0, 1, values), 0) << srv.LastErrorText();

    Bytes longest{1, 3, 250};
    for (uint8_t i = 0; i < 125; ++i)
        longest.insert(longest.end(), {0, i});
    // Sent as soon as the request is in.
    device.answer(8, {{0, withCrc(longest)}});
    ASSERT_EQ(srv.ReadOutPutRegisters(1, 0, 125, values), 0) << srv.LastErrorText();
    ASSERT_EQ(values.size(), 125u);
    EXPECT_EQ(values[124], 124);
}

TEST_F(ModbusSrvOnScriptedDevice, ReplyOfUnknownLengthEndsWithTheSilence) {
    const Bytes answer = withCrc({1, 0x45, 9, 8, 7, 6, 5});
    device.answer(5, {{5, answer}});
    Bytes reply;
    ASSERT_EQ(srv.TxRxMessage(Bytes{1, 0x45, 3}, reply), 0) << srv.LastErrorText();
    EXPECT_EQ(reply, (Bytes{1, 0x45, 9, 8, 7, 6, 5}));
}

// A USB adapter passes a reply on in packets, with pauses between them; a
// pause may fall before the length is told, after it, or before the last byte.
// The pause is far past the silence that ends a frame, and the time-out far
// past the pause, so a device thread held off the CPU still answers in time.
TEST_F(ModbusSrvOnScriptedDevice, ReplyOfKnownLengthMayArriveInPieces) {
    srv.TimeOut = 1000;
    const Bytes answer = withCrc({1, 3, 6, 0, 1, 0, 2, 0, 3});
    for (const std::size_t first : {std::size_t{1}, std::size_t{4}, answer.size() - 1}) {
        device.answer(8, {{2, Bytes(answer.begin(), answer.begin() + std::ptrdiff_t(first))},
                          {15, Bytes(answer.begin() + std::ptrdiff_t(first), answer.end())}});
        std::vector<uint16_t> values;
        ASSERT_EQ(srv.ReadOutPutRegisters(1, 0, 3, values), 0) << first << ": " << srv.LastErrorText();
        EXPECT_EQ(values, (std::vector<uint16_t>{1, 2, 3})) << first;
    }
}

TEST_F(ModbusSrvOnScriptedDevice, ReplyCutShortIsRefusedAfterItsTime) {
    const Bytes answer = withCrc({1, 3, 6, 0, 1, 0, 2, 0, 3});
    device.answer(8, {{2, Bytes(answer.begin(), answer.end() - 3)}});
    std::vector<uint16_t> values;
    EXPECT_EQ(srv.ReadOutPutRegisters(1, 0, 3, values), ModbusSrv::ErrIncomplete);
    EXPECT_EQ(srv.LastErrorText(), "Incomplete answer (8 bytes)");
}

TEST_F(ModbusSrvOnScriptedDevice, WrongAnswersThroughThePortAreRefused) {
    struct Case {
        Bytes answer;
        int32_t error;
    } cases[] = {
        {withCrc({2, 3, 2, 0, 1}), ModbusSrv::ErrSlave},
        {withCrc({1, 4, 2, 0, 1}), ModbusSrv::ErrFunction},
        {withCrc({1, 3, 4, 0, 1, 0, 2}), ModbusSrv::ErrByteCount}, // two registers for one
    };
    for (const auto& c : cases) {
        device.answer(8, {{2, c.answer}});
        std::vector<uint16_t> values;
        EXPECT_EQ(srv.ReadOutPutRegisters(1, 0, 1, values), c.error) << srv.LastErrorText();
        EXPECT_TRUE(values.empty());
    }
    // A write whose answer does not repeat it.
    device.answer(8, {{2, withCrc({1, 6, 0, 44, 0, 9})}});
    EXPECT_EQ(srv.PresetSingleRegister(1, 44, 10), ModbusSrv::ErrEcho);
}

TEST_F(ModbusSrvOnScriptedDevice, BytesAfterACompleteReplyAreNotTakenForTheNext) {
    // The junk goes in the reply's own write, so that it is surely in before
    // the next request, however late the device's thread runs.
    Bytes replyAndJunk = withCrc({1, 3, 2, 0, 7});
    replyAndJunk.insert(replyAndJunk.end(), {0xAA, 0x55, 0x01});
    device.answer(8, {{2, replyAndJunk}});
    std::vector<uint16_t> values;
    ASSERT_EQ(srv.ReadOutPutRegisters(1, 0, 1, values), 0) << srv.LastErrorText();
    EXPECT_EQ(values, std::vector<uint16_t>{7});
    device.answer(8, {{2, withCrc({1, 3, 2, 0, 8})}});
    ASSERT_EQ(srv.ReadOutPutRegisters(1, 0, 1, values), 0) << srv.LastErrorText();
    EXPECT_EQ(values, std::vector<uint16_t>{8});
}

// The rest of a late reply comes as the next request goes out, and an
// adapter hands it on in a packet that ends where its timer falls: before
// the next reply, after its first byte, or after its first two. The packet
// boundary is no pause of the line, so it must not end the junk there and
// take the reply's first byte with it. The tail reads as the start of an
// exception frame (its second byte has the top bit set).
TEST_F(ModbusSrvOnScriptedDevice, ALateTailInOnePacketWithTheReplysStartIsPassedOver) {
    srv.TimeOut = 1000;
    const Bytes tail{0x00, 0xB7, 0xA0};
    const Bytes answer = withCrc({1, 3, 2, 0, 8});
    for (const std::size_t withTail : {std::size_t{0}, std::size_t{1}, std::size_t{2}}) {
        Bytes first = tail;
        first.insert(first.end(), answer.begin(), answer.begin() + std::ptrdiff_t(withTail));
        device.answer(8, {{2, first}, {15, Bytes(answer.begin() + std::ptrdiff_t(withTail), answer.end())}});
        std::vector<uint16_t> values;
        ASSERT_EQ(srv.ReadOutPutRegisters(1, 0, 1, values), 0) << withTail << ": " << srv.LastErrorText();
        EXPECT_EQ(values, std::vector<uint16_t>{8}) << withTail;
    }
}

// Junk sent from the request's first byte on, and the reply behind it, come
// in one read on a line that has not yet shown its pace: the junk began too
// early to be the reply, but reads as a whole exception frame (its second
// byte has the top bit set). Its CRC fails, so it is not taken for what it
// says: the reply behind it is, whole or in a later read. The reply begins
// about 5 characters after the request has left; the junk is seen to begin
// too early for up to 7 characters more, so a device thread that runs late
// by less than that (8 ms) still makes the case; later, the junk is plain
// junk before the reply.
TEST_F(ModbusSrvOnASlowLine, JunkReadWithTheReplysStartIsPassedOverBeforeTheLineShowsItsPace) {
    const Bytes answer = withCrc({1, 3, 2, 0, 9});
    for (const std::size_t withJunk : {answer.size(), std::size_t{2}, std::size_t{1}}) {
        Bytes first{0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
        first.insert(first.end(), answer.begin(), answer.begin() + std::ptrdiff_t(withJunk));
        std::vector<ScriptedDevice::Piece> pieces{{0, first}};
        if (withJunk < answer.size())
            pieces.push_back({2, Bytes(answer.begin() + std::ptrdiff_t(withJunk), answer.end())});
        const auto read = ReadOnTime(pieces, true);
        if (!read) GTEST_SKIP() << "every run was held off the CPU: the machine is too busy for this case";
        ASSERT_EQ(read->status, 0) << withJunk << ": " << read->error;
        EXPECT_EQ(read->values, std::vector<uint16_t>{9}) << withJunk;
    }
}

// A frame that began as the request went out and broke off (its own bytes
// promise more than ever come) ends at the pause after it: the sound reply
// behind that pause is taken, not counted into the broken frame's length.
// The pause is long (30 ms), since the pseudo-terminal's own hand-on of the
// first piece, done by a kernel worker that the check of threads held off
// does not see, must not lag so long that both pieces come as one; the
// time-out lies far past it.
TEST_F(ModbusSrvOnASlowLine, AFrameBrokenOffBeforeTheRequestLeftEndsAtThePause) {
    srv.TimeOut = 1000;
    const Bytes answer = withCrc({1, 3, 2, 0, 10});
    const struct {
        const char* name;
        Bytes broken;
    } cases[] = {
        {"the start of a reply of 15 bytes", {1, 3, 10, 0, 1, 0}},
        {"the rest of one, that reads as a frame of 26", {4, 2, 21, 0, 0xB7, 0xA0}},
    };
    for (const auto& c : cases) {
        const auto read = ReadOnTime({{0, c.broken}, {30, answer}}, false);
        if (!read) GTEST_SKIP() << "every run was held off the CPU: the machine is too busy for this case";
        ASSERT_EQ(read->status, 0) << c.name << ": " << read->error;
        EXPECT_EQ(read->values, std::vector<uint16_t>{10}) << c.name;
    }
}

TEST(ModbusSrv, ConnectAnswersFalseForAPortThatCannotBeOpened) {
    ModbusSrv srv;
    srv.OpenConnection("/nonexistent/ttyUSB9");
    EXPECT_FALSE(srv.Connect());
    EXPECT_EQ(srv.LastError(), ModbusSrv::ErrPortOpen);
    EXPECT_NE(srv.LastErrorText().find("/nonexistent/ttyUSB9"), std::string::npos) << srv.LastErrorText();
}

TEST(ModbusSrv, SettingsTheLineCannotTakeAreRefused) {
    struct Case {
        const char* what;
        void (*spoil)(ModbusSrv&);
    } cases[] = {
        {"speed 0", [](ModbusSrv& s) { s.BaudRate = 0; }},
        {"parity 3", [](ModbusSrv& s) { s.parity = 3; }},
        {"one and a half stop bits", [](ModbusSrv& s) { s.StopBits = 1; }},
        {"ASCII mode", [](ModbusSrv& s) { s.TransmissionMode = 1; }},
        {"six data bits", [](ModbusSrv& s) { s.ByteSize = 6; }},
    };
    for (const auto& c : cases) {
        ModbusSrv srv;
        srv.OpenConnection("/dev/null");
        c.spoil(srv);
        srv.RaiseError = true;
        EXPECT_THROW(srv.Connect(), ModbusSrv::Error) << c.what;
        EXPECT_EQ(srv.LastError(), ModbusSrv::ErrSetting) << c.what;
    }
}

} // namespace
