// An upload of a parameter image on the wire, as the data-group window sends
// it over Modbus: begin, the image at 2000 + p, the group mask, its
// read-back, end.
#include <gtest/gtest.h>

#include "LinkPeer.h"

namespace {

using namespace peer;

class UploadLink : public ::testing::Test {
protected:
    int word(const std::string& area, int address) {
        return std::stoi(sim.control("get " + area + " " + std::to_string(address)).substr(3));
    }
    void write(int address, int value) {
        Bytes request{1, 6};
        put16(request, address);
        put16(request, value);
        const Bytes echo = rtu(request);
        sim.send(echo);
        ASSERT_EQ(sim.receive(echo.size()), echo) << address;
    }
    int read(int address) {
        Bytes request{1, 3};
        put16(request, address);
        put16(request, 1);
        sim.send(rtu(request));
        const Bytes answer = sim.receive(7);
        return answer.size() == 7 ? get16(answer, 3) : -1;
    }

    SimProcess sim;
};

TEST_F(UploadLink, TheImageOfTheChosenGroupsReplacesTheParameters) {
    std::vector<int> image;
    for (int p = 0; p < 354; ++p)
        image.push_back(word("par", p));
    image[5] = 60;       // channel 1 tuning
    image[140] = 0x9C40; // channel 2 tuning: 40000 travels as its 16 bits
    image[300] = 1;      // inputs and outputs
    image[352] = 0x1111; // the device's identity is never taken
    image[309] = 63;     // nor the command words
    const int mask = 0x1FF;

    write(309, 63);
    for (int p = 0; p < 354; ++p)
        write(2000 + p, image[p]);
    write(310, mask);
    ASSERT_EQ(read(310), mask);
    write(309, 64);

    EXPECT_EQ(word("par", 5), 60);
    EXPECT_EQ(word("par", 140), 0x9C40);
    EXPECT_EQ(word("par", 300), 1);
    EXPECT_EQ(word("par", 352), 0x3039);
    EXPECT_EQ(word("par", 309), 64);
    EXPECT_EQ(word("live", 573), 11); // "Upload Completed"
    const auto lines = sim.logLines(358);
    ASSERT_EQ(lines.size(), 358u);
    EXPECT_EQ(fieldsOf(lines[0]), "modbus 1 6 309 63 ok");
    for (int p = 0; p < 354; ++p)
        EXPECT_EQ(fieldsOf(lines[1 + p]),
                  "modbus 1 6 " + std::to_string(2000 + p) + " " + std::to_string(image[p]) + " ok");
    EXPECT_EQ(fieldsOf(lines[355]), "modbus 1 6 310 511 ok");
    EXPECT_EQ(fieldsOf(lines[356]), "modbus 1 3 310 1 ok");
    EXPECT_EQ(fieldsOf(lines[357]), "modbus 1 6 309 64 ok");
}

} // namespace
