#include "../main/OffscreenApp.h"

#include "ControlRegistry.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>

#include <memory>

namespace {

// A window of its own for these cases: the trend window's place, which no
// real window takes in this test program.
constexpr Window Small = Window::Graf;

struct SmallWindow : QWidget {
    ControlArray<QLabel> LbGrafAI{"LbGrafAI"};
    QCheckBox* CkAllinea = new QCheckBox(this);
    SmallWindow() {
        LbGrafAI.Add(5, new QLabel(this));
        LbGrafAI.Add(2, new QLabel(this));
        ControlRegistry::Register(Small, Family::LbGrafAI, LbGrafAI);
        ControlRegistry::Register(Small, Family::CkT, CkAllinea);
    }
    ~SmallWindow() override { ControlRegistry::Forget(Small); }
};

class ControlRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { OffscreenApp(); }
    void TearDown() override {
        ControlRegistry::SetFactory(Small, {});
        window_.reset();
    }
    std::unique_ptr<SmallWindow> window_;
};

TEST_F(ControlRegistryTest, ArraysNameTheirControlsByIndex) {
    window_ = std::make_unique<SmallWindow>();
    EXPECT_EQ(window_->LbGrafAI[5]->objectName(), "LbGrafAI_5");
    EXPECT_EQ(window_->LbGrafAI.Indices(), (std::vector<int>{2, 5}));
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

TEST_F(ControlRegistryTest, AWindowIsCreatedWhenItsControlsAreFirstLookedUp) {
    int created = 0;
    ControlRegistry::SetFactory(Small, [&] {
        ++created;
        window_ = std::make_unique<SmallWindow>();
    });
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
        EXPECT_EQ(ControlRegistry::Find(Small, Family::LbGrafAI, 2), nullptr);
    });
    EXPECT_EQ(ControlRegistry::Find(Small, Family::LbGrafAI, 2), nullptr);
    EXPECT_EQ(created, 1);
}

} // namespace
