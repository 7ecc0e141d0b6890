// The controls that use the link during a long operation: taken away with a
// word of why, and given back as they were or as their owner set them meanwhile.
#include "../main/OffscreenApp.h"

#include "FormState.h"
#include "LinkControls.h"
#include "LongOperation.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>

#include <optional>

namespace {

const QString Busy = QStringLiteral("Upload running: available again when it ends");

class LinkControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        button->setToolTip(QStringLiteral("Send"));
        LinkControls::Add(button);
    }
    QApplication& app = OffscreenApp(); // before any widget
    QWidget window;
    QPushButton* button = new QPushButton(&window);
};

TEST_F(LinkControlsTest, DuringTheOperationDisabledAndSaysWhatRuns) {
    struct Case {
        const char* name;
        bool before;
        std::optional<bool> setMeanwhile; // by the code that owns the button's state
        bool after;
    };
    const Case cases[] = {
        {"enabled stays enabled", true, std::nullopt, true},
        {"disabled stays disabled", false, std::nullopt, false},
        {"disabled meanwhile", true, false, false},
        {"enabled meanwhile", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button->setEnabled(c.before);
        {
            const LongOperation operation("Upload");
            EXPECT_FALSE(button->isEnabled());
            EXPECT_EQ(button->toolTip(), Busy);
            if (c.setMeanwhile) LinkControls::SetEnabled(button, *c.setMeanwhile);
            EXPECT_FALSE(button->isEnabled());
        }
        EXPECT_EQ(button->isEnabled(), c.after);
        EXPECT_EQ(button->toolTip(), QStringLiteral("Send"));
    }
}

// The rules give every control back its state from scratch when they run;
// the operation's hold on the link outlasts them.
TEST_F(LinkControlsTest, RulesThatRunDuringTheOperationDoNotGiveTheControlBack) {
    const LongOperation operation("Upload");
    button->setEnabled(true);
    DataDef::AggiornaStatoControlli();
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->toolTip(), Busy);
}

// A control shown disabled by its parent keeps its own state: given back the
// shown one, it would stay disabled once the parent is enabled.
TEST_F(LinkControlsTest, ControlInADisabledParentComesBackWithItsOwnState) {
    window.setEnabled(false);
    {
        const LongOperation operation("Upload");
        EXPECT_FALSE(button->isEnabled());
    }
    window.setEnabled(true);
    EXPECT_TRUE(button->isEnabled());
}

// A window first opened during the operation declares its controls then.
TEST_F(LinkControlsTest, ControlDeclaredDuringTheOperationWaitsForItsEnd) {
    QPushButton read(&window);
    {
        const LongOperation operation("Upload");
        LinkControls::Add(&read);
        EXPECT_FALSE(read.isEnabled());
        EXPECT_EQ(read.toolTip(), Busy);
    }
    EXPECT_TRUE(read.isEnabled());
    EXPECT_TRUE(read.toolTip().isEmpty());
}

TEST_F(LinkControlsTest, MenuEntriesAndOtherControls) {
    QAction entry(QStringLiteral("Download"));
    LinkControls::Add(&entry);
    QPushButton about(&window);
    {
        const LongOperation operation("Upload");
        // One inside it adds nothing and ends nothing.
        { const LongOperation inner("Download"); }
        EXPECT_EQ(LongOperation::Name(), "Upload");
        EXPECT_FALSE(entry.isEnabled());
        EXPECT_EQ(entry.toolTip(), Busy);
        EXPECT_TRUE(about.isEnabled());
        EXPECT_TRUE(about.toolTip().isEmpty());
        EXPECT_TRUE(LinkControls::Uses(&entry));
        EXPECT_FALSE(LinkControls::Uses(&about));
    }
    EXPECT_FALSE(LongOperation::Running());
    EXPECT_TRUE(entry.isEnabled());
    EXPECT_EQ(entry.toolTip(), QStringLiteral("Download"));
}

} // namespace
