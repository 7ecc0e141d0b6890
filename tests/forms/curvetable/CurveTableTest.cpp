#include "CurveTable.h"

#include "CurveTableSamples.h"
#include "DataDef.h"
#include "NumberFormat.h"

#include <gtest/gtest.h>

#include <optional>

using namespace CurveTable;

TEST(CurveTable, LimitaXKeepsTheInnerXApartFromItsNeighbours) {
    Points p = Diagonal();
    p[1].X = 20; // X(2)
    p[3].X = 40; // X(4)
    struct Case {
        int k;
        float typed;
        const char* shown;
    };
    const Case cases[] = {
        {2, 50, "39.90"},    // beyond the right neighbour
        {2, 10, "20.10"},    // below the left one
        {2, 20.1f, "20.10"}, // a gap of exactly 0.1 is kept
        {2, 30, "30.00"},    // between them
        {0, 55, "0.00"},     // the first point stays at 0
        {10, 3, "100.00"},   // the last at 100
    };
    for (const Case& c : cases)
        EXPECT_EQ(General::FormatNumber(LimitaX(p, c.k, c.typed), "0.00"), c.shown) << c.k << " " << c.typed;
}

TEST(CurveTable, LimitaXLetsTheRightNeighbourWinWhenBothAreTooClose) {
    Points p = Diagonal();
    p[1].X = 20;
    p[3].X = 20.15f;
    EXPECT_FLOAT_EQ(LimitaX(p, 2, 20.1f), 20.15f - 0.1f);
}

TEST(CurveTable, LimitaYKeepsTheInnerYBetweenItsNeighbours) {
    const Points p = Diagonal();
    EXPECT_FLOAT_EQ(LimitaY(p, 3, 5), 20);  // below Y(3): Y(3)
    EXPECT_FLOAT_EQ(LimitaY(p, 3, 90), 40); // above Y(5): Y(5)
    EXPECT_FLOAT_EQ(LimitaY(p, 3, 33.3f), 33.3f);
    EXPECT_FLOAT_EQ(LimitaY(p, 0, 150), 150); // Y(1) and Y(11) are free
    EXPECT_FLOAT_EQ(LimitaY(p, 10, -5), -5);
}

TEST(CurveTable, AClickReachesEveryPointCloserThanTheRadiusInOrder) {
    Points p = Diagonal();
    p[3] = {30, 30};
    p[4] = {32, 31};
    EXPECT_EQ(PointsWithinReach(p, 31, 30.5f), (std::vector<int>{3, 4}));
    // A squared distance of exactly 5 is out of reach, just below it is in.
    EXPECT_EQ(PointsWithinReach(p, 71, 72), std::vector<int>{});
    EXPECT_EQ(PointsWithinReach(p, 71, 71.99f), std::vector<int>{7});
    EXPECT_EQ(PointsWithinReach(p, 55, 45), std::vector<int>{});
}

TEST(CurveTable, AStraightLinePutsThePointsBetweenOnIt) {
    Points p = Diagonal();
    p[1] = {10, 20}; // point 2
    p[5] = {50, 60}; // point 6
    const Points before = p;
    EXPECT_EQ(StraightLine(p, 1, 5), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(PlainText(p[2].X), "20");
    EXPECT_EQ(PlainText(p[3].X), "30");
    EXPECT_EQ(PlainText(p[4].X), "40");
    EXPECT_EQ(PlainText(p[2].Y), "30");
    EXPECT_EQ(PlainText(p[3].Y), "40");
    EXPECT_EQ(PlainText(p[4].Y), "50");
    for (int k : {0, 1, 5, 6, 10})
        EXPECT_EQ(p[k], before[k]) << k;
}

TEST(CurveTable, AStraightLineWithoutPointsBetweenOrWithoutSlopeMovesNothing) {
    Points p = Diagonal();
    const Points before = p;
    EXPECT_TRUE(StraightLine(p, 5, 1).empty()); // the second point first
    EXPECT_TRUE(StraightLine(p, 3, 3).empty());
    EXPECT_TRUE(StraightLine(p, 3, 4).empty());
    EXPECT_EQ(p, before);
    p[2].X = p[6].X = 35; // as a device may hold them
    const Points sameX = p;
    EXPECT_TRUE(StraightLine(p, 2, 6).empty());
    EXPECT_EQ(p, sameX);
}

TEST(CurveTable, PlainTextIsTheShortestTextOfTheValue) {
    EXPECT_EQ(PlainText(20), "20");
    EXPECT_EQ(PlainText(20.2475f), "20.2475");
    EXPECT_EQ(PlainText(39.9f), "39.9");
    EXPECT_EQ(PlainText(-0.5f), "-0.5");
    EXPECT_FLOAT_EQ(std::stof(PlainText(1.0f / 3)), 1.0f / 3);
}

TEST(CurveTable, WordsByChannel) {
    EXPECT_EQ(WordAddress(0, 0), 13);
    EXPECT_EQ(WordAddress(0, 21), 34);
    EXPECT_EQ(WordAddress(1, 0), 147);
    EXPECT_EQ(WordAddress(7, 21), 168); // any channel but 0 is channel 2
    EXPECT_EQ(WordName(0), "X(1)");
    EXPECT_EQ(WordName(10), "X(11)");
    EXPECT_EQ(WordName(11), "Y(1)");
    EXPECT_EQ(WordName(21), "Y(11)");
}

TEST(CurveTable, RawWordsWithinTheDefinitionLimits) {
    DataDef::InitDefTables();
    struct Case {
        int w;
        float value;
        std::optional<int16_t> raw;
    };
    const Case cases[] = {
        {0, 0, 0},
        {3, 12.34f, 1234},
        {21, 100, 10000},
        {12, 100.004f, 10000}, // rounds to the limit
        {12, 100.006f, std::nullopt},
        {11, -0.01f, std::nullopt},
        {11, 150, std::nullopt}, // Y(1) is free in the box, not on the device
        {11, 1e30f, std::nullopt},
        {11, -400, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RawWord(c.w, c.value), c.raw) << c.w << " " << c.value;
}
