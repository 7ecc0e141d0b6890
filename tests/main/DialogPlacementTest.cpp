// The main window's dialogs open with their whole frame, title bar included,
// centred over it from their first opening, wherever the main window stands.
#include "EditingTestSupport.h"
#include "Settled.h"

#include <QAction>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

class DialogPlacement : public EditingPanel {};

TEST_F(DialogPlacement, EachDialogOpensCentredOverTheMainWindowTheFirstTime) {
    const ManagerFrames frames;
    // On the larger screen, away from its centre.
    W().move(1366 + 120, 60);
    W().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    const struct {
        const char* name;
        std::function<void()> open;
    } cases[] = {
        {"Login", [&] { W().CmdLogin->click(); }},
        {"Error Mode", [&] { emit W().TErrMode[39]->doubleClicked(); }},
        {"trip Error Mode", [&] { emit W().TTripErrMode[286]->doubleClicked(); }},
        {"Device ID", [&] { emit W().TBoxPar[352]->doubleClicked(); }},
        {"channel description", [&] { emit W().CmdDescChan[0]->clicked(); }},
        {"About", [&] { W().MnuInfo->trigger(); }},
        {"Save", [&] { W().MnuSave->trigger(); }},
        {"Load", [&] { W().MnuLoad->trigger(); }},
        {"Report", [&] { W().mnuReport->trigger(); }},
    };
    for (const auto& c : cases) {
        QPoint off(-1, -1);
        QString title;
        AnswerModal(c.open, [&](QWidget* modal) {
            EXPECT_TRUE(Settle::Window(modal)) << c.name;
            off = ManagerFrames::OffCentre(modal, &W());
            title = modal->windowTitle();
            modal->close();
        });
        EXPECT_EQ(off, QPoint(0, 0)) << c.name << " (" << title.toStdString() << ")";
        ASSERT_EQ(QApplication::activeModalWidget(), nullptr) << c.name;
        ASSERT_TRUE(Settle::Window(&W()));
    }
}

} // namespace
