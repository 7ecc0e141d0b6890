/*
 * Tests ControlRegistry on its own, through a small window that registers under the trend window's
 * slot. The cases cover how arrays name and index their controls, lookups with a type check, when
 * a window counts as existing, and opening a window through its opener. They also cover layout and
 * rule callbacks that last only as long as the window, and a window created from its factory on
 * the first lookup and not created again when it looks itself up during that creation. Factories
 * and openers outlive the window, so TearDown clears them before resetting it.
 */
#include "../main/OffscreenApp.h"

#include "ControlRegistry.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>

#include <memory>
#include <vector>

namespace {

// A window of its own for these cases: the trend window's place, which no
// real window takes in this test program.
constexpr Window Small = Window::Graf;

struct SmallWindow : QWidget {
    ControlArray<QLabel> LbGrafAI{"LbGrafAI"};
    QCheckBox* CkAllinea = new QCheckBox(this);
    SmallWindow() {
        // Added out of order; Indices still returns them ascending, {2, 5}.
        LbGrafAI.Add(5, new QLabel(this));
        LbGrafAI.Add(2, new QLabel(this));
        ControlRegistry::Register(Small, Family::LbGrafAI, LbGrafAI);
        // A single control is found by its family alone; asked for with index 1, it is not found.
        ControlRegistry::Register(Small, Family::CkT, CkAllinea);
    }
    ~SmallWindow() override { ControlRegistry::Forget(Small); }
};

class ControlRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { OffscreenApp(); }
    void TearDown() override {
        // Empty functions clear the factory and opener, which would otherwise stay for the next
        // case because they outlive the window.
        ControlRegistry::SetFactory(Small, {});
        ControlRegistry::SetOpener(Small, {});
        window_.reset();
    }
    std::unique_ptr<SmallWindow> window_;
};

TEST_F(ControlRegistryTest, ArraysNameTheirControlsByIndex) {
    window_ = std::make_unique<SmallWindow>();
    EXPECT_EQ(window_->LbGrafAI[5]->objectName(), "LbGrafAI_5");
    EXPECT_EQ(window_->LbGrafAI.Indices(), (std::vector<int>{2, 5}));
    // An index with no control, one past the largest, or a negative one all give null.
    EXPECT_EQ(window_->LbGrafAI[3], nullptr);
    EXPECT_EQ(window_->LbGrafAI[6], nullptr);
    EXPECT_EQ(window_->LbGrafAI[-1], nullptr);
}

TEST_F(ControlRegistryTest, FindsRegisteredControlsAndNothingElse) {
    EXPECT_EQ(ControlRegistry::Find(Small, Family::LbGrafAI, 5), nullptr);
    window_ = std::make_unique<SmallWindow>();
    EXPECT_EQ(ControlRegistry::Get<QLabel>(Small, Family::LbGrafAI, 5), window_->LbGrafAI[5]);
    EXPECT_EQ(ControlRegistry::Get<QLabel>(Small, Family::LbGrafAI, 4), nullptr);
    EXPECT_EQ(ControlRegistry::Get<QCheckBox>(Small, Family::CkT), window_->CkAllinea);
    EXPECT_EQ(ControlRegistry::Get<QCheckBox>(Small, Family::CkT, 1), nullptr);
    // Get checks the type as well: a label asked for as a check box gives null.
    EXPECT_EQ(ControlRegistry::Get<QCheckBox>(Small, Family::LbGrafAI, 5), nullptr); // not a check box
    EXPECT_EQ(ControlRegistry::Find(Small, Family::TBoxPar, 5), nullptr);
    window_.reset();
    EXPECT_EQ(ControlRegistry::Find(Small, Family::LbGrafAI, 5), nullptr);
}

TEST_F(ControlRegistryTest, AWindowExistsWhenItHasRegisteredOrCanBeCreated) {
    EXPECT_FALSE(ControlRegistry::Exists(Small));
    window_ = std::make_unique<SmallWindow>();
    EXPECT_TRUE(ControlRegistry::Exists(Small));
    window_.reset();
    EXPECT_FALSE(ControlRegistry::Exists(Small));
    ControlRegistry::SetFactory(Small, [&] { window_ = std::make_unique<SmallWindow>(); });
    EXPECT_TRUE(ControlRegistry::Exists(Small));
    EXPECT_EQ(window_, nullptr); // asking creates nothing
}

TEST_F(ControlRegistryTest, AWindowWithAnOpenerExistsAndIsOpenedWithTheButtonsIndex) {
    std::vector<int16_t> opened;
    ControlRegistry::Open(Small); // no opener: nothing
    ControlRegistry::SetOpener(Small, [&](int16_t index) { opened.push_back(index); });
    EXPECT_TRUE(ControlRegistry::Exists(Small));
    ControlRegistry::Open(Small);
    ControlRegistry::Open(Small, 1);
    // Open without an index passes 0.
    EXPECT_EQ(opened, (std::vector<int16_t>{0, 1}));
    EXPECT_EQ(window_, nullptr); // opening goes through the opener alone
}

TEST_F(ControlRegistryTest, AWindowsLayoutAndRulesRunWhileItIsThereAndGoWithIt) {
    int laidOut = 0;
    int ruled = 0;
    window_ = std::make_unique<SmallWindow>();
    // As the window registers them with its controls.
    ControlRegistry::SetLayOut(Small, [&] { ++laidOut; });
    ControlRegistry::SetRules(Small, [&] { ++ruled; });
    // Each run calls every callback once: one layout and two rule runs give counts 1 and 2.
    ControlRegistry::RunLayOuts();
    ControlRegistry::RunRules();
    ControlRegistry::RunRules();
    EXPECT_EQ(laidOut, 1);
    EXPECT_EQ(ruled, 2);

    // The start-up's factory outlives the window; its layout and rules do not.
    ControlRegistry::SetFactory(Small, [] {});
    window_.reset();
    // Once the window is gone, its layout and rules are no longer called, while the factory alone
    // keeps the window counted as existing.
    ControlRegistry::RunLayOuts();
    ControlRegistry::RunRules();
    EXPECT_EQ(laidOut, 1);
    EXPECT_EQ(ruled, 2);
    EXPECT_TRUE(ControlRegistry::Exists(Small));
}

TEST_F(ControlRegistryTest, AWindowIsCreatedWhenItsControlsAreFirstLookedUp) {
    int created = 0;
    ControlRegistry::SetFactory(Small, [&] {
        ++created;
        window_ = std::make_unique<SmallWindow>();
    });
    // The first lookup calls the factory, whose window registers its controls; the later lookups,
    // even for a family the window lacks, do not create it again.
    QLabel* label = ControlRegistry::Get<QLabel>(Small, Family::LbGrafAI, 2);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label, window_->LbGrafAI[2]);
    ControlRegistry::Find(Small, Family::LbGrafAI, 5);
    ControlRegistry::Find(Small, Family::TBoxPar, 1);
    EXPECT_EQ(created, 1);
}

TEST_F(ControlRegistryTest, AWindowLookingUpItsOwnControlsWhileBeingCreatedIsNotCreatedTwice) {
    int created = 0;
    ControlRegistry::SetFactory(Small, [&] {
        ++created;
        // A lookup made while the factory is running gets null instead of calling the factory
        // again; the outer lookup gets null too, since this factory registers nothing.
        EXPECT_EQ(ControlRegistry::Find(Small, Family::LbGrafAI, 2), nullptr);
    });
    EXPECT_EQ(ControlRegistry::Find(Small, Family::LbGrafAI, 2), nullptr);
    EXPECT_EQ(created, 1);
}

} // namespace
