// The library is called by name from other languages, so its exported names
// are its interface: exactly these, nothing more.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

namespace {

// Both tests compare against this set, and the first also pins its size at 28, so adding or
// dropping a name means changing that count too.
const std::set<std::string> exportedNames = {
    "getSingleIeeeINV",
    "getBytesSingleIeeeINV",
    "getDoubleIeeeINV",
    "getBytesDoubleIeeeINV",
    "getLongDIeeeINV",
    "getULongDIeeeINV",
    "getBytesULongDIeeeINV",
    "getBytesLongDIeeeINV",
    "getShortIeeeINV",
    "getUShortIeeeINV",
    "getBytesUShortIeeeINV",
    "getBytesShortIeeeINV",
    "DT2DTSerial",
    "DT2DTSerial2",
    "DTSerial2DT",
    "DTSerial2DT2",
    "getRcDLLVersion",
    "OpenPort",
    "OpenPortPath",
    "SetupPort",
    "ClosePort",
    "RS232_dtr_on",
    "RS232_dtr_off",
    "RS232_rts_on",
    "RS232_rts_off",
    "do_PurgeComm",
    "SendReceive",
    "SendReceiveCom",
};

TEST(Exports, EveryNameResolvesAndTheSecondNamesAreTheSameFunctions) {
    ASSERT_EQ(exportedNames.size(), 28u);
    void* library = dlopen(VALVECOM_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const auto& name : exportedNames)
        EXPECT_NE(dlsym(library, name.c_str()), nullptr) << name;
    // Each pair must resolve to one address: the signed and unsigned byte functions are one
    // function under two names.
    EXPECT_EQ(dlsym(library, "getBytesLongDIeeeINV"), dlsym(library, "getBytesULongDIeeeINV"));
    EXPECT_EQ(dlsym(library, "getBytesShortIeeeINV"), dlsym(library, "getBytesUShortIeeeINV"));
    // CheckDateTime must not be reachable by name.
    EXPECT_EQ(dlsym(library, "CheckDateTime"), nullptr);
    dlclose(library);
}

TEST(Exports, NothingElseIsExported) {
    // nm -D --defined-only prints one line per defined dynamic symbol: address, type letter and
    // name.
    const std::string command = std::string(NM_PROGRAM) + " -D --defined-only " + VALVECOM_PATH;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> defined;
    char line[512];
    while (fgets(line, sizeof line, pipe)) {
        std::istringstream fields(line);
        std::string address, type, name;
        // Lines that do not parse into three fields are skipped.
        if (fields >> address >> type >> name) defined.insert(name);
    }
    // A nonzero exit status from nm fails the test, so a set left empty by a failed run is never
    // compared.
    ASSERT_EQ(pclose(pipe), 0) << command;
    EXPECT_EQ(defined, exportedNames);
}

} // namespace
