// The valve, booster and zero-bleed words as Send builds them from the
// controls, and where they and the grid's cells are.
#include "ValveWords.h"

#include <gtest/gtest.h>

namespace {

using namespace ValveWords;

TEST(ValveWords, AValveWordKeepsTheRowsOfItsChannelOnlyAndStoredFieldsWithoutAChoice) {
    struct Case {
        int32_t stored;
        int assignment;
        int32_t rows;
        int trip;
        int32_t word;
    } cases[] = {
        {0x0000, Channel2, 0x0001, 2, 0x00A1},           // running on channel 2, trip 3
        {0x0000, DirectDrive, 0x060F, 1, 0x0070},        // a driven valve has no rows
        {0x0000, Disconnected, 0x0001, 0, 0x0000},       // a disconnected one neither
        {0x0000, Channel1, 0xFFFF, 7, 0x07DF},           // only the six row bits
        {0x0625, NoChoice, 0x0000, NoChoice, 0x0625},    // nothing chosen: the word as stored
        {0x0130, DirectDrive, 0x0000, NoChoice, 0x0130}, // a trip beyond the list
        {0xFFFF, NoChoice, 0x0000, 0, 0x063F},           // the unused bits go as 0
        {-1, Channel1, 0x0000, NoChoice, 0x01D0},        // a word stored signed
    };
    for (const Case& c : cases)
        EXPECT_EQ(SovWord(c.stored, c.assignment, c.rows, c.trip), c.word) << std::hex << c.stored;
}

TEST(ValveWords, ABoosterWordKeepsTheFieldsWithoutAChoice) {
    EXPECT_EQ(BoosterWord(0x0000, 2, 1, true, 3), 0x003E);
    EXPECT_EQ(BoosterWord(0x0003, NoChoice, 0, false, 0), 0x0003);
    EXPECT_EQ(BoosterWord(0x0077, NoChoice, NoChoice, false, NoChoice), 0x0077);
    EXPECT_EQ(BoosterWord(0xFF8F, 1, 0, false, 0), 0x0001); // the unused bits go as 0
    EXPECT_EQ(ZbEnableWord(true, true), 3);
    EXPECT_EQ(ZbEnableWord(false, true), 2);
    EXPECT_EQ(ZbEnableWord(false, false), 0);
}

TEST(ValveWords, AddressesFieldsAndCells) {
    EXPECT_EQ(SovWordAddress(1), 271);
    EXPECT_EQ(SovWordAddress(6), 276);
    EXPECT_EQ(SovWordAddress(7), 258);
    EXPECT_EQ(SovWordAddress(8), 259);
    EXPECT_EQ(BoosterWordAddress(0, 1), 79);
    EXPECT_EQ(BoosterWordAddress(1, 2), 216);
    EXPECT_EQ(Cell(3, 1), 9);
    EXPECT_EQ(Cell(6, 0), 6);
    EXPECT_EQ(Cell(7, 0), 13);
    EXPECT_EQ(Cell(8, 1), 16);
    EXPECT_EQ(Field(0x0025, AssignmentMask), 2);
    EXPECT_EQ(Field(-64, DirectTripMask), 7);
}

} // namespace
