// kv7sim: a simulated KV7 on a pseudo-terminal (see kv7sim --help).
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "Help.h"
#include "Options.h"
#include "Simulator.h"

// Exit status 2 means a command-line error, 1 means the simulator threw while being built or run,
// and 0 means help was shown or the run ended normally.
int main(int argc, char** argv) {
    const kv7sim::OptionsParse parsed = kv7sim::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::fprintf(stderr, "kv7sim: %s\nTry 'kv7sim --help'.\n", parsed.error.c_str());
        return 2;
    }
    // Once help is asked for, no simulator is built.
    if (parsed.options->help) {
        const auto text = kv7sim::helpText();
        std::fwrite(text.data(), 1, text.size(), stdout);
        return 0;
    }
    // An exception from the constructor or from run ends up here alike.
    try {
        kv7sim::Simulator simulator(*parsed.options);
        simulator.run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kv7sim: %s\n", e.what());
        return 1;
    }
    return 0;
}
