/*
 * Tests the control-writing helpers on a three-item combo list and a PercentBar. SelectComboByData
 * picks an item by its data or by its position, and selects nothing when there is no match. It
 * must raise no currentIndexChanged and must leave the ComboEventsOff flag as it found it.
 * SetSliderValue clamps the value to the bar's range.
 */
#include "../main/OffscreenApp.h"

#include "ControlWrites.h"
#include "General.h"
#include "PercentBar.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QSignalSpy>

#include <optional>

namespace {

class ControlWrites : public ::testing::Test {
protected:
    // Builds the application once for the suite, before any test's QComboBox member is
    // constructed.
    static void SetUpTestSuite() { OffscreenApp(); }
    void SetUp() override {
        // Items 0..2 carry the data 7, 4, 7: a value two items carry, and one none does.
        for (const auto& [text, data] : {std::pair{"a", 7}, {"b", 4}, {"c", 7}})
            list_.addItem(text, data);
        list_.setCurrentIndex(1);
    }
    QComboBox list_;
};

TEST_F(ControlWrites, SelectComboByDataChoosesByDataOrPositionAndNothingOutsideTheList) {
    struct Case {
        const char* what;
        int32_t value;
        bool byData;
        int selected;
    } cases[] = {
        {"first of two items with the data", 7, true, 0},
        {"the item with the data", 4, true, 1},
        {"no item with the data", 5, true, -1},
        {"data equal to a position", 2, true, -1},
        {"position", 2, false, 2},
        {"position equal to the count", 3, false, -1},
        {"position -1", -1, false, -1},
        {"negative position", -2, false, -1},
    };
    for (const Case& c : cases) {
        // Each case starts from item 1, so an expected -1 shows the call cleared the selection
        // rather than leaving it.
        list_.setCurrentIndex(1);
        General::SelectComboByData(&list_, c.value, c.byData);
        EXPECT_EQ(list_.currentIndex(), c.selected) << c.what;
    }
}

// The shown value must never reach the list's handlers, which would send it
// back to the device, and the shared flag must be as it was, set or not.
TEST_F(ControlWrites, SelectComboByDataRaisesNoSignalAndRestoresTheFlag) {
    const QSignalSpy changed(&list_, &QComboBox::currentIndexChanged);
    std::optional<bool> flagMeanwhile;
    QObject::connect(&list_, &QComboBox::currentIndexChanged,
                     [&flagMeanwhile] { flagMeanwhile = General::ComboEventsOff(); });

    General::SelectComboByData(&list_, 4, true);
    // Moving from item 1 to position 0 is a real index change, so a spy count of 0 proves the
    // signal was suppressed.
    General::SelectComboByData(&list_, 0, false);
    EXPECT_EQ(list_.currentIndex(), 0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(flagMeanwhile.has_value());
    EXPECT_FALSE(General::ComboEventsOff());
    {
        // With a guard already holding the flag, the call must leave it set until the guard ends.
        const General::ComboEventsGuard held;
        General::SelectComboByData(&list_, 2, false);
        EXPECT_TRUE(General::ComboEventsOff());
    }
    EXPECT_EQ(list_.currentIndex(), 2);
    EXPECT_FALSE(General::ComboEventsOff());
}

TEST_F(ControlWrites, SetSliderValueKeepsTheValueWithinTheRange) {
    PercentBar bar;
    // Going by the expected values, 150 clamps to 100, -5 to 0, and 42.5 is inside the range and
    // kept.
    for (const auto& [value, shown] : {std::pair{150.0, 100.0}, {-5.0, 0.0}, {42.5, 42.5}}) {
        General::SetSliderValue(&bar, value);
        EXPECT_EQ(bar.value(), shown) << value;
    }
}

} // namespace
