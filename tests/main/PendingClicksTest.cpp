// A click while the link is taken: it waits for the exchange, unless a long
// operation holds the link and the control needs none.
#include "OffscreenApp.h"

#include "LinkControls.h"
#include "LinkGuard.h"
#include "LongOperation.h"
#include "PendingClicks.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include <optional>

namespace {

// Only send is registered as a link control, so about needs no link. During one exchange both
// clicks wait, but during a long operation about runs at once. The send click runs once after the
// guard and the operation end.
TEST(PendingClicks, ClickWhileTheLinkIsTaken) {
    OffscreenApp();
    QPushButton send;
    QPushButton about;
    LinkControls::Add(&send);
    struct Case {
        const char* name;
        bool longOperation;
        bool aboutAtOnce;
    };
    for (const Case c : {Case{"one exchange: both wait", false, false},
                         Case{"a long operation: what needs no link acts", true, true}}) {
        SCOPED_TRACE(c.name);
        int sent = 0;
        int shown = 0;
        {
            // The operation is declared before the guard, so it is destroyed after it, and the
            // link is free only when both are gone.
            std::optional<LongOperation> operation;
            if (c.longOperation) operation.emplace("Download");
            const LinkGuard hold;
            PendingClicks::Run(&about, [&] { ++shown; });
            PendingClicks::Run(&send, [&] { ++sent; });
            EXPECT_EQ(sent, 0);
            EXPECT_EQ(shown, c.aboutAtOnce ? 1 : 0);
        }
        // The queued clicks are run from the event loop, so the test waits for it rather than
        // checking at once.
        ASSERT_TRUE(QTest::qWaitFor([] { return !PendingClicks::Waiting(); }, 5000));
        EXPECT_EQ(sent, 1) << "the link's click runs once the link is free";
        EXPECT_EQ(shown, 1);
    }
}

} // namespace
