#include "SerialPorts.h"

#include <gtest/gtest.h>

#include <set>
#include <sys/stat.h>

namespace {

TEST(SerialPorts, ListsExistingCharacterDevicesByPathOnce) {
    const std::vector<std::string> ports = SerialPorts::List();
    for (const std::string& port : ports) {
        EXPECT_EQ(port.front(), '/') << port;
        struct stat st {};
        ASSERT_EQ(::stat(port.c_str(), &st), 0) << port;
        EXPECT_TRUE(S_ISCHR(st.st_mode)) << port;
    }
    EXPECT_EQ(std::set<std::string>(ports.begin(), ports.end()).size(), ports.size());
    EXPECT_EQ(SerialPorts::List(), ports); // the same order every time
}

} // namespace
