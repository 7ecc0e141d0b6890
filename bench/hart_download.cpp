// The whole HART download against the simulated device on a 1200-baud line:
// its time next to the time its frames need on the wire, and what each
// exchange costs beyond that (the device's turn-around, the silence that ends
// an answer, the pauses of the link layer).
#include "DataDef.h"
#include "General.h"
#include "HartEngine.h"
#include "Prompt.h"
#include "SerialWrapper.h"
#include "SimProcess.h"
#include "Util.h"
#include "ValvecomNet.h"

#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

namespace {

constexpr double BitsPerCharacter = 11; // start, 8 data, parity, stop
constexpr double Baud = 1200;

// The panel's link, counting what crosses the wire.
class CountingLink : public ValvecomNet {
public:
    int32_t ESendReceiveCom(const uint8_t* tx, int32_t txLen, uint8_t* rx, int32_t* rxLen,
                            int32_t capacity) override {
        const int32_t status = ValvecomNet::ESendReceiveCom(tx, txLen, rx, rxLen, capacity);
        ++exchanges;
        requestCharacters += txLen - TrailerCharacters;
        answerCharacters += *rxLen;
        return status;
    }
    // The two zero bytes after a request's check byte leave while the device
    // already turns round to answer; they delay nothing.
    static constexpr int TrailerCharacters = 2;
    long exchanges = 0;
    long requestCharacters = 0;
    long answerCharacters = 0;
};

// No windows: nothing to show, nobody presses Abort.
class Silent : public Prompt::Prompter {
    void ShowMessage(const std::string& text, const std::string& title, Prompt::Icon) override {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    }
    void ShowResult(const std::string&, bool) override {}
};

} // namespace

int main() {
    QTemporaryDir folder;
    Util::SetLogFilePath(QDir(folder.path()).filePath("bench.log").toStdString());
    Silent prompter;
    Prompt::Install(&prompter);
    General::ModCom = General::LinkHart;
    DataDef::InitDataDef();

    SimProcess sim({"--hart", "--baud", "1200"});
    CountingLink link;
    SerialWrapper::SetHartLibrary(&link);
    General::HartPacket = std::make_unique<clsPacket>();
    if (!General::HartPacket->HARTInitPort(sim.port())) {
        std::fprintf(stderr, "the HART port did not open\n");
        return 1;
    }

    const auto start = std::chrono::steady_clock::now();
    const bool ok = General::HartPacket->HARTGetRequests();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    General::HartPacket->HARTDeInitPort();
    SerialWrapper::SetHartLibrary(nullptr);
    Prompt::Install(nullptr);

    const double wire = (link.requestCharacters + link.answerCharacters) * BitsPerCharacter / Baud;
    std::printf("HART download at 1200 baud: %s\n", ok ? "complete" : "FAILED");
    std::printf("  exchanges                   %ld\n", link.exchanges);
    std::printf("  request characters          %ld (to the check byte)\n", link.requestCharacters);
    std::printf("  answer characters           %ld (preambles included)\n", link.answerCharacters);
    std::printf("  time                        %.3f s\n", seconds);
    std::printf("  wire time of the frames     %.3f s (11 bits a character)\n", wire);
    std::printf("  overhead per exchange       %.1f ms\n",
                link.exchanges ? (seconds - wire) * 1000.0 / link.exchanges : 0.0);
    return ok ? 0 : 1;
}
