// Where the dialogs open: their whole frame, title bar included, centred over
// the window they belong to, the first time too, when the window manager has
// not told their frame yet.
#include "WindowTestSupport.h"

#include "OnScreen.h"
#include "Settled.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <map>

namespace {

// A laptop's available area, and a main window's frame a little off its centre.
const QRect Room(0, 0, 1366, 728);
const QRect MainFrame(40, 20, 1000, 600);

TEST(OnScreenWithin, CentresTheFrameOverTheOwnersFrameAndKeepsItInTheRoom) {
    const struct {
        const char* name;
        QRect frame, over, placed;
    } cases[] = {
        // A dialog of 300 x 200 with a 22 px title bar and 1 px borders.
        {"centred", QRect(0, 0, 302, 223), MainFrame, QRect(389, 208, 302, 223)},
        {"kept where it is without an owner", QRect(500, 300, 302, 223), QRect(), QRect(500, 300, 302, 223)},
        {"past the right and bottom edges", QRect(0, 0, 302, 223), QRect(1200, 650, 300, 200),
         QRect(1064, 505, 302, 223)},
        {"above and left of the room", QRect(-50, -30, 302, 223), QRect(), QRect(0, 0, 302, 223)},
        {"larger than the room: title bar and left edge shown", QRect(0, 0, 1500, 800), MainFrame,
         QRect(0, 0, 1500, 800)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OnScreen::Within(c.frame, c.over, Room), c.placed) << c.name;
}

class DialogPlacement : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OffscreenApp(); }
    void SetUp() override {
        owner.setGeometry(MainFrame.marginsRemoved(ManagerFrames::Frame));
        owner.show();
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(new QLabel(QStringLiteral("A dialog of the panel, centred over its owner")));
        OnScreen::CentreOnOpening(&dialog);
    }
    // Opens the dialog, as exec() does, and gives its frame's distance from
    // the owner's centre, measured with the frames of `frames`.
    QPoint Open(const std::map<const QWidget*, QMargins>& frames) {
        dialog.show();
        EXPECT_TRUE(Settle::Window(&dialog));
        const QPoint off = dialog.geometry().marginsAdded(frames.at(&dialog)).center() -
                           owner.geometry().marginsAdded(frames.at(&owner)).center();
        dialog.hide();
        return off;
    }
    QWidget owner;
    QDialog dialog{&owner};
};

TEST_F(DialogPlacement, TheWholeFrameIsCentredAtTheFirstOpeningAndEveryOneAfter) {
    const ManagerFrames frames;
    const std::map<const QWidget*, QMargins> drawn{{&owner, ManagerFrames::Frame},
                                                   {&dialog, ManagerFrames::Frame}};
    EXPECT_EQ(Open(drawn), QPoint(0, 0)) << "first opening";
    EXPECT_EQ(Open(drawn), QPoint(0, 0)) << "second opening";
    // Over the owner where it is now.
    owner.move(300, 100);
    EXPECT_EQ(Open(drawn), QPoint(0, 0)) << "after the owner moved";
}

// Before its first showing the dialog's frame is not known: the owner's
// stands in for it. From then on the dialog's own counts, whatever it is.
TEST_F(DialogPlacement, TheOwnersFrameStandsInForTheDialogsUntilItIsKnown) {
    const QMargins dialogFrame(3, 30, 3, 3);
    bool dialogShownBefore = false;
    OnScreen::SetFrameSource([&](const QWidget* w) -> std::optional<QMargins> {
        if (w == &owner) return ManagerFrames::Frame;
        if (w == &dialog && dialogShownBefore) return dialogFrame;
        return std::nullopt;
    });
    const std::map<const QWidget*, QMargins> estimated{{&owner, ManagerFrames::Frame},
                                                       {&dialog, ManagerFrames::Frame}};
    EXPECT_EQ(Open(estimated), QPoint(0, 0)) << "first opening, by the owner's frame";
    dialogShownBefore = true;
    const std::map<const QWidget*, QMargins> drawn{{&owner, ManagerFrames::Frame}, {&dialog, dialogFrame}};
    EXPECT_EQ(Open(drawn), QPoint(0, 0)) << "second opening, by its own";
    OnScreen::SetFrameSource({});
}

// Without a parent it is centred over the window it is the transient of.
TEST_F(DialogPlacement, ATransientIsCentredOverTheWindowItBelongsTo) {
    const ManagerFrames frames;
    QDialog transient;
    transient.resize(200, 100);
    OnScreen::CentreOnOpening(&transient);
    transient.winId();
    transient.windowHandle()->setTransientParent(owner.windowHandle());
    transient.show();
    ASSERT_TRUE(Settle::Window(&transient));
    EXPECT_EQ(ManagerFrames::OffCentre(&transient, &owner), QPoint(0, 0));
}

} // namespace
