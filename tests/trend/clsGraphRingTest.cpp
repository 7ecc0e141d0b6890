/*
 * Checks the graph's sample ring. It covers how AddPoint turns each sample's first element into a
 * stored time according to TimeType, how input curves take the remaining elements through scale
 * and offset, and how GetNextPoint and GetPoint read samples back. NumCurve must come before any
 * sample, since it allocates the time and value arrays; MaxPunti resizes them and Clear empties
 * them but keeps their size. Misuse is expected to throw and leave the ring as it was. Later tests
 * cover automatic scrolling as samples pass the right edge, a very long run, and a start stamp
 * taken from the local clock.
 */
#include "GraphFakes.h"

#include <ctime>
#include <stdexcept>

namespace {

using Ring = GraphTest;

// The times the walk gives back, oldest first.
std::vector<int64_t> WalkTimes(clsGraph& graph) {
    std::vector<int64_t> times;
    std::vector<int64_t> values;
    // GetNextPoint(true) starts at the oldest sample and each false call moves one sample newer.
    // The loop stops at the first false, and element 0 of each sample is its stored time.
    for (bool ok = graph.GetNextPoint(true, values); ok; ok = graph.GetNextPoint(false, values))
        times.push_back(values.at(0));
    return times;
}

TEST_F(Ring, ConstructionDefaults) {
    clsGraph graph;
    // A fresh graph has a 2000-sample ring, no curves, time type 2 (the restarting counter) and
    // time scale 0.001.
    EXPECT_EQ(graph.Ring().MaxPunti, 2000);
    EXPECT_EQ(graph.NumCurve(), 0);
    EXPECT_EQ(graph.BreakTime(), 5000);
    EXPECT_DOUBLE_EQ(graph.ScaleTime(), 0.001);
    EXPECT_EQ(graph.TimeType(), 2);
    EXPECT_TRUE(graph.FullRedraw());
    EXPECT_EQ(graph.LastDrawn(), -1);
    for (int slot = 0; slot < 20; ++slot)
        EXPECT_TRUE(graph.Curve(slot).IsInput) << slot;
    EXPECT_FALSE(graph.Curve(20).IsInput);
    EXPECT_TRUE(graph.Ring().Times.empty()); // no arrays before NumCurve
}

struct TimeCase {
    const char* What;
    int32_t Type;
    double Start;
    std::vector<int64_t> Elements;
    std::vector<int64_t> Stored;
};

TEST_F(Ring, TimeTypesFormTheStoredTimes) {
    // Type 2 adds the previous stored time as an offset whenever the counter falls. So 64000 and
    // 65000 are kept, 100 is stored as 65000 + 100 = 65100, and 200 as 65200. In the second row,
    // 100 after 500 becomes 600; then 50 falls below 100 again, the offset becomes 600 and 50 is
    // stored as 650. Type 1 sums increments, and type 0 subtracts a start stamp when one is set:
    // 668264400 - 668260800 = 3600.
    const TimeCase cases[] = {
        {"counter restarting after 65000", 2, 0, {64000, 65000, 100, 200}, {64000, 65000, 65100, 65200}},
        {"counter restarting twice", 2, 0, {500, 100, 50}, {500, 600, 650}},
        {"increments", 1, 0, {10, 10, 10}, {10, 20, 30}},
        {"absolute without a start", 0, 0, {12345, 20000}, {12345, 20000}},
        {"absolute from 05/03/2021 12:00:00", 0, 668260800, {668264400, 668264401}, {3600, 3601}},
    };
    for (const TimeCase& c : cases) {
        // A fresh graph for each row, so every row starts with no offset and no last time.
        clsGraph graph;
        graph.SetPicture(&surface_);
        graph.NumCurve(1);
        graph.TimeType(c.Type);
        graph.SetStartTime(c.Start);
        for (int64_t t : c.Elements)
            graph.AddPoint(std::vector<int64_t>{t, 0});
        EXPECT_EQ(WalkTimes(graph), c.Stored) << c.What;
        EXPECT_EQ(graph.Ring().LastTime, c.Stored.back()) << c.What;
    }
}

TEST_F(Ring, CounterRestartContinuesFromTheLastTime) {
    graph_.NumCurve(1);
    Add({65000, 0});
    Add({100, 0});
    // After the fall from 65000 to 100, the offset is the last stored time, 65000, not the
    // difference between the two.
    EXPECT_EQ(graph_.Ring().TimeOffset, 65000);
    EXPECT_EQ(WalkTimes(graph_), (std::vector<int64_t>{65000, 65100}));
}

// Input curves take the sample's elements in slot order; a difference curve
// takes none and keeps its zeros.
TEST_F(Ring, InputCurvesTakeTheElementsInSlotOrder) {
    graph_.NumCurve(3);
    for (int c : {1, 2, 3})
        graph_.SetCurveScale(c, 1.0);
    graph_.SetCurveType(2, CurveDifference, 1, 3);
    // The elements after the time go to input curves 1 and 3 in turn. Curve 2 is a difference
    // curve and is skipped, so 333 lands in curve 3, not curve 2.
    Add({0, 111, 333});
    std::vector<int64_t> values;
    // GetPoint returns the time followed by one value per curve in slot order, and scale 1 gives
    // the raw values back.
    ASSERT_TRUE(graph_.GetPoint(0, values));
    EXPECT_EQ(values, (std::vector<int64_t>{0, 111, 0, 333}));
}

struct ScaleCase {
    const char* What;
    double Scale;
    int16_t Offset;
    int64_t Raw;
    float Stored;
};

// Stored = raw x Scale + Offset as a float; the walk gives the raw value back.
TEST_F(Ring, ScaleAndOffsetRoundTrip) {
    // Worked: 2500 x 0.01 + 100 = 125, and 4001 x 0.625 - 2500 = 0.625. With scale 0, every raw
    // value is stored as the offset, 7.
    const ScaleCase cases[] = {
        {"percent unit", 0.01, 100, 2500, 125},
        {"analog input 4.0016 mA", 0.625, -2500, 4001, 0.625f},
        {"analog input 20 mA", 0.625, -2500, 20000, 10000},
        {"valve current at its top", 0.7326, 0, 32767, float(32767 * 0.7326)},
        {"valve current 1000", 0.7326, 0, 1000, float(1000 * 0.7326)},
        {"negative position", 1.0, 0, -10, -10},
        {"scale never set", 0, 7, 1234, 7},
    };
    for (const ScaleCase& c : cases) {
        // NumCurve and Clear run before each row, so the row's sample is the first one in the
        // ring.
        graph_.NumCurve(1);
        graph_.Clear();
        graph_.SetCurveScale(1, c.Scale);
        graph_.SetCurveOffset(1, c.Offset);
        Add({0, c.Raw});
        EXPECT_EQ(graph_.Curve(1).Values[0], c.Stored) << c.What;
        std::vector<int64_t> values;
        ASSERT_TRUE(graph_.GetNextPoint(true, values)) << c.What;
        // The walk takes the offset off and undoes the scale. With scale 0 only the offset can be
        // taken off, giving 7 - 7 = 0 instead of 1234.
        EXPECT_EQ(values.at(1), c.Scale == 0 ? c.Stored - c.Offset : c.Raw) << c.What;
    }
}

// A full ring walks every stored sample, the oldest first.
TEST_F(Ring, WrappedRingWalksEveryStoredSample) {
    graph_.NumCurve(1);
    graph_.MaxPunti(3);
    for (int64_t t : {1, 2, 3, 4})
        Add({t, 10 * t});
    // Four samples go into a ring of 3, so the fourth overwrites the first. Three samples are
    // held, and the write index is 4 mod 3 = 1, the slot of the oldest remaining sample, which is
    // why the walk starts at 2.
    EXPECT_EQ(graph_.NumPunti(), 3);
    EXPECT_TRUE(graph_.Ring().Wrapped);
    EXPECT_EQ(graph_.Ring().WriteIndex, 1);
    EXPECT_EQ(WalkTimes(graph_), (std::vector<int64_t>{2, 3, 4}));
    std::vector<int64_t> values;
    // Once the walk has passed the newest sample, further calls keep reporting false instead of
    // wrapping round.
    EXPECT_FALSE(graph_.GetNextPoint(false, values));
}

TEST_F(Ring, EmptyRingReportsNoSample) {
    graph_.NumCurve(2);
    std::vector<int64_t> values;
    EXPECT_FALSE(graph_.GetNextPoint(true, values));
    Add({5, 1, 2});
    graph_.Clear();
    // Clear keeps the arrays, yet the walk finds no sample and empties the output vector.
    EXPECT_FALSE(graph_.GetNextPoint(true, values));
    EXPECT_TRUE(values.empty());
}

TEST_F(Ring, GetPointChecksBothEnds) {
    graph_.NumCurve(1);
    graph_.SetCurveScale(1, 1.0);
    graph_.MaxPunti(4);
    Add({7, 70});
    std::vector<int64_t> values;
    // Indices are checked against the ring size of 4, not against the one stored sample: -1 and 4
    // are refused and leave the vector empty, while 3 is accepted.
    EXPECT_FALSE(graph_.GetPoint(-1, values));
    EXPECT_FALSE(graph_.GetPoint(4, values));
    EXPECT_TRUE(values.empty());
    EXPECT_TRUE(graph_.GetPoint(3, values));
    EXPECT_TRUE(graph_.GetPoint(0, values));
    EXPECT_EQ(values, (std::vector<int64_t>{7, 70}));
}

TEST_F(Ring, RingSizeChangesEmptyTheRingAndTheSameSizeKeepsIt) {
    graph_.NumCurve(1);
    Add({1, 1});
    Add({2, 2});
    // Setting the current size again keeps both samples. A new size reallocates the time array and
    // each curve's values and drops the samples.
    graph_.MaxPunti(2000);
    EXPECT_EQ(graph_.NumPunti(), 2);
    graph_.MaxPunti(86405);
    EXPECT_EQ(graph_.NumPunti(), 0);
    EXPECT_EQ(graph_.Ring().Times.size(), 86405u);
    EXPECT_EQ(graph_.Curve(1).Values.size(), 86405u);
}

TEST_F(Ring, RingSizeOutsideItsBoundsIsRefusedWithAMessage) {
    graph_.NumCurve(1);
    Add({1, 1});
    // 0, -5 and one past MaxRingSize all throw out_of_range with the accepted range in the
    // message, and both the size and the stored sample stay as they were.
    for (int32_t n : {0, -5, MaxRingSize + 1}) {
        try {
            graph_.MaxPunti(n);
            ADD_FAILURE() << n;
        } catch (const std::out_of_range& e) {
            EXPECT_NE(std::string(e.what()).find("holds 1 to 1000000"), std::string::npos) << e.what();
        }
        EXPECT_EQ(graph_.Ring().MaxPunti, 2000);
        EXPECT_EQ(graph_.NumPunti(), 1);
    }
}

TEST_F(Ring, SettingNumCurveDiscardsTheValuesEvenUnchanged) {
    graph_.NumCurve(2);
    graph_.SetCurveScale(1, 1.0);
    Add({1, 50, 60});
    graph_.NumCurve(2);
    EXPECT_EQ(graph_.Curve(1).Values[0], 0);
    EXPECT_EQ(graph_.Ring().Times[0], 0);
    // 21 and -1 are refused without changing the curve count.
    EXPECT_THROW(graph_.NumCurve(21), std::out_of_range);
    EXPECT_THROW(graph_.NumCurve(-1), std::out_of_range);
    EXPECT_EQ(graph_.NumCurve(), 2);
}

TEST_F(Ring, MisusedSamplesAreRefusedAndChangeNothing) {
    EXPECT_THROW(Add({1, 2}), std::out_of_range); // no arrays yet
    graph_.NumCurve(3);
    EXPECT_THROW(Add({1, 2, 3}), std::out_of_range); // one value short
    EXPECT_EQ(graph_.NumPunti(), 0);
    EXPECT_EQ(graph_.Ring().LastTime, 0);
    // With type 1 each element adds to the last time. After the largest int64 is stored, the next
    // increment throws overflow_error and the ring keeps its one sample.
    graph_.TimeType(1);
    Add({std::numeric_limits<int64_t>::max(), 0, 0, 0});
    EXPECT_THROW(Add({1, 0, 0, 0}), std::overflow_error);
    EXPECT_EQ(graph_.NumPunti(), 1);
}

// One SetCurveType row for slot 5: the type and first parameter passed, and the input flag, scale
// and channel expected afterwards.
struct TypeCase {
    int32_t Type;
    int16_t P1;
    bool Input;
    double Scale; // after the call; 0.5 was set before
    uint8_t Channel;
};

TEST_F(Ring, CurveTypeSetsInputScaleAndChannel) {
    // A plain curve keeps the earlier scale of 0.5, and a difference curve stops taking input.
    // Trip bits and error codes force scale 1, and an error code also takes its channel from P1.
    // The unknown type 7 is stored but takes no input.
    const TypeCase cases[] = {
        {CurvePlain, 0, true, 0.5, 0},
        {CurveDifference, 4, false, 0.5, 0},
        {CurveTripBits, 0, true, 1.0, 0},
        {CurveErrorCode, 2, true, 1.0, 2},
        {7, 0, false, 0.5, 0},
    };
    for (const TypeCase& c : cases) {
        clsGraph graph;
        graph.SetCurveScale(5, 0.5);
        graph.SetCurveType(5, c.Type, c.P1, 5);
        EXPECT_EQ(graph.Curve(5).Type, c.Type);
        EXPECT_EQ(graph.Curve(5).IsInput, c.Input) << c.Type;
        EXPECT_EQ(graph.Curve(5).Scale, c.Scale) << c.Type;
        EXPECT_EQ(graph.Curve(5).Channel, c.Channel) << c.Type;
    }
}

TEST_F(Ring, OutOfRangeIndicesAndTypesAreRefused) {
    EXPECT_THROW(graph_.SetCurveColor(21, {}), std::out_of_range);
    EXPECT_THROW(graph_.SetCurveOffset(-1, 0), std::out_of_range);
    EXPECT_THROW(graph_.SetYScale(6), std::out_of_range);
    EXPECT_THROW(graph_.SetMUScale(6, 1), std::out_of_range);
    FakeBox box;
    EXPECT_THROW(graph_.SetLabelStatus(&box, 8), std::out_of_range);
    // A type of 40000 and a channel of 256 both throw overflow_error, and the checks below show
    // slot 3 keeps its plain, input state after both calls.
    EXPECT_THROW(graph_.SetCurveType(3, 40000, 0, 0), std::overflow_error);
    EXPECT_THROW(graph_.SetCurveType(3, CurveErrorCode, 256, 0), std::overflow_error);
    EXPECT_EQ(graph_.Curve(3).Type, CurvePlain);
    EXPECT_TRUE(graph_.Curve(3).IsInput);
}

// Scrolling with Scorrimento on, samples every 100 ms running past the right edge.
TEST_F(Ring, AutomaticScrollingAtMostEveryHalfSecondAndNeverWhileHeld) {
    PlainCurves(1);
    View(0, 3000);
    std::vector<double> lefts;
    // Each step moves the fake clock on by 100 ms, adds a sample 100 time units after the last
    // one, and records the view's left edge. A held run presses the right button first and
    // releases it at the end.
    const auto run = [&](int samples, bool held) {
        lefts.clear();
        if (held) graph_.m_PicGraph_MouseDown(clsGraph::ButtonRight, 0, 0);
        for (int i = 0; i < samples; ++i) {
            now_ += 100;
            Add({graph_.Ring().LastTime + 100, 0});
            lefts.push_back(graph_.View().ScaleLeft);
        }
        if (held) graph_.m_PicGraph_MouseUp(0, 0);
    };
    run(60, false);
    EXPECT_EQ(lefts.back(), 0); // off by default

    // A scroll puts the newest sample at two thirds of the width; the next
    // one waits until more than 500 ms have passed and the edge is passed again.
    graph_.Scorrimento(true);
    run(60, false);
    std::vector<std::size_t> moves;
    for (std::size_t i = 0; i < lefts.size(); ++i)
        if (lefts[i] != (i == 0 ? 0 : lefts[i - 1])) {
            moves.push_back(i);
            EXPECT_DOUBLE_EQ(lefts[i],
                             double(graph_.Ring().LastTime) - 100 * double(lefts.size() - 1 - i) - 2000);
        }
    ASSERT_GE(moves.size(), 4u);
    // Six samples at 100 ms take 600 ms, the first count past 500 ms, so moves are at least six
    // steps apart.
    for (std::size_t k = 1; k < moves.size(); ++k)
        EXPECT_GE(moves[k] - moves[k - 1], 6u);

    const double before = graph_.View().ScaleLeft;
    // While the right button is held, the left edge stays put for all 30 samples.
    run(30, true);
    EXPECT_EQ(graph_.View().ScaleLeft, before);
}

// A slow trend left on for 40 days: 1-s samples in milliseconds, far past
// 2^31 ms and past what a float holds exactly; every time is still exact.
TEST_F(Ring, FortyDaysOfOneSecondSamplesKeepExactTimes) {
    graph_.NumCurve(1);
    // 40 x 86400 = 3456000 samples, so the last time, 3455999000, is well past 2^31 ms.
    const int64_t samples = 40LL * 86400;
    for (int64_t i = 0; i < samples; ++i)
        Add({i * 1000, i % 1000});
    EXPECT_EQ(graph_.Ring().LastTime, (samples - 1) * 1000);
    const std::vector<int64_t> times = WalkTimes(graph_);
    ASSERT_EQ(times.size(), 2000u);
    // The ring keeps the newest 2000 samples, so entry k must be exactly (3456000 - 2000 + k) x
    // 1000.
    for (std::size_t k = 0; k < times.size(); ++k)
        ASSERT_EQ(times[k], (samples - 2000 + int64_t(k)) * 1000) << k;
}

TEST_F(Ring, ClearEmptiesTheRingAndKeepsTheArrays) {
    graph_.NumCurve(1);
    graph_.TimeType(1);
    Add({10, 1});
    // MaxQuality is set after the sample to show that Clear also resets it to 0.
    graph_.MaxQuality(3);
    graph_.Clear();
    EXPECT_EQ(graph_.NumPunti(), 0);
    EXPECT_EQ(graph_.Ring().WriteIndex, 0);
    EXPECT_EQ(graph_.Ring().TimeOffset, 0);
    EXPECT_EQ(graph_.Ring().LastTime, 0);
    EXPECT_EQ(graph_.MaxQuality(), 0);
    EXPECT_EQ(graph_.Ring().Times.size(), 2000u);
    Add({10, 1});
    EXPECT_EQ(WalkTimes(graph_), (std::vector<int64_t>{10}));

    // A graph without NumCurve has no arrays, so Clear throws logic_error.
    clsGraph bare;
    EXPECT_THROW(bare.Clear(), std::logic_error);
}

// StartDate becomes the device time stamp of the local clock: seconds since
// 2000-01-01 00:00:00 counted on the calendar.
TEST_F(Ring, StartNowIsTheLocalTimeAsADeviceStamp) {
    const auto stampNow = [] {
        // timegm reads the local broken-down time as if it were UTC, so the result counts calendar
        // seconds on the local clock before a fixed count is taken off.
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return double(timegm(&local) - 946684800);
    };
    // The stamps taken just before and just after bracket the call, so the check does not depend
    // on which second the call falls in.
    const double before = stampNow();
    graph_.SetStartNow();
    const double after = stampNow();
    EXPECT_GE(graph_.GetStartTime(), before);
    EXPECT_LE(graph_.GetStartTime(), after);
}

} // namespace
