// The curve table window on kv7sim: opened from the main window's "Table"
// buttons, edited by typing and with the mouse, sent, and drawn with the
// main window's limits; what reached the device is read in the request log.
#include "EditingTestSupport.h"

#include "CurvePicture.h"
#include "CurveTableDrawing.h"
#include "CurveTableSamples.h"
#include "FormState.h"
#include "FrmTable.h"
#include "Settled.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

class TableOnSim : public EditingPanel {
protected:
    void SetUp() override {
        EditingPanel::SetUp();
        // Both channels calibrated and out of service: their tables may be edited.
        Give("par", 38, 0x0400);
        Give("par", 172, 0x0400);
        DataDef::AggiornaStatoControlli();
        DataDef::ReloadParRequest = false;
    }

    // Ten pixels a percent on both axes, so that a point of the table is a
    // pixel of the picture and back without rounding.
    static void ExactPicture() { T().PicCrv->setFixedSize(1130, 1120); }

    static FrmTable& T() { return FrmTable::instance(); }
    static QLineEdit* Box(int address) { return T().TBoxPar[address]; }
    static std::string Text(int address) { return Box(address)->text().toStdString(); }
    static std::string Text(const QLabel* label) { return label->text().toStdString(); }

    // The user presses the main window's "Table" button of channel.
    void Open(int16_t channel) {
        W().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
        ASSERT_TRUE(W().CmdTable[channel]->isEnabled());
        QTest::mouseClick(W().CmdTable[channel], Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&T()));
    }
    // To the main window and back.
    void Return() {
        W().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
        T().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&T()));
    }

    // Types text into a box, then goes on to another box.
    static void Type(int address, const QString& text) {
        Box(address)->setFocus();
        Box(address)->selectAll();
        QTest::keyClicks(Box(address), text);
        Box(address == 13 ? 14 : 13)->setFocus();
    }
    static std::vector<std::string> Texts(int first, int count) {
        std::vector<std::string> texts;
        for (int a = first; a < first + count; ++a)
            texts.push_back(Text(a));
        return texts;
    }

    // Mouse on the picture at a point of the table.
    static void Click(double x, double y, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QTest::mouseClick(T().PicCrv, Qt::LeftButton, keys, T().PicCrv->PixelOf(x, y));
    }
    static void Move(double x, double y, Qt::MouseButtons buttons) {
        const QPointF at = T().PicCrv->PixelOf(x, y);
        QMouseEvent move(QEvent::MouseMove, at, T().PicCrv->mapToGlobal(at), Qt::NoButton, buttons,
                         Qt::NoModifier);
        QApplication::sendEvent(T().PicCrv, &move);
    }

    static void Send() { QTest::mouseClick(T().CmdInvia, Qt::LeftButton); }

    // The index of the first character a box shows at its left edge.
    static int FirstShown(int address) {
        QLineEdit* box = Box(address);
        box->grab(); // a box scrolls its text when it is painted
        return box->cursorPositionAt(QPoint(0, box->height() / 2));
    }
};

TEST_F(TableOnSim, OpensForEachChannelAndReadsOnlyWhenAWordIsNotKnown) {
    Open(0);
    EXPECT_EQ(T().windowTitle(), "Customer Table");
    // The table lives on the device: the file menu's entries are shown, off.
    EXPECT_FALSE(T().MnuFile->menuAction()->isEnabled());
    EXPECT_EQ(T().MnuFile->title(), "File");
    std::vector<std::string> entries;
    for (const QAction* entry : T().MnuFile->actions()) {
        entries.push_back(entry->text().toStdString());
        EXPECT_FALSE(entry->isEnabled());
    }
    EXPECT_EQ(entries, (std::vector<std::string>{"Load Table", "Save Table", "Load Theoric Curve"}));
    EXPECT_EQ(T().Canale, 0);
    EXPECT_EQ(Sent(), Strings{});
    EXPECT_EQ(Texts(13, 3), (std::vector<std::string>{"0.00", "10.00", "20.00"}));
    EXPECT_EQ(Text(34), "100.00");
    T().CmdEsc->click();
    EXPECT_TRUE(T().isHidden());

    Give("par", 150, 3210);
    DataDef::ParDefs[150].Valid = false;
    Open(1);
    EXPECT_EQ(T().Canale, 1);
    EXPECT_EQ(Sent(), Strings{"3 147 22 ok"});
    EXPECT_EQ(Text(16), "32.10");
    EXPECT_EQ(Text(T().LbDialog), "");
    Return();
    EXPECT_EQ(Sent(), Strings{});
}

TEST_F(TableOnSim, TypedValuesKeepTheCurveInOrder) {
    Give("par", 14, 2000); // X(2) 20 %
    Give("par", 16, 4000); // X(4) 40 %
    Open(0);
    struct Case {
        int box;
        const char* typed;
        const char* shown;
    } cases[] = {
        {15, "50", "39.90"},  {15, "10", "20.10"},   {15, "20.1", "20.10"}, {15, "33,3", "33.30"},
        {15, "abc", "20.10"}, {13, "55", "0.00"},    {23, "3", "100.00"},   {26, "5", "10.00"},
        {26, "90", "30.00"},  {24, "150", "150.00"}, {34, "-4", "-4.00"},
    };
    for (const Case& c : cases) {
        Type(c.box, c.typed);
        EXPECT_EQ(Text(c.box), c.shown) << c.box << " " << c.typed;
    }
    EXPECT_EQ(Sent(), Strings{});
}

TEST_F(TableOnSim, ReturningToTheWindowDiscardsUnsentEdits) {
    Open(0);
    Type(20, "85");
    EXPECT_EQ(Text(20), "79.90");
    Return();
    EXPECT_EQ(Text(20), "70.00");
}

TEST_F(TableOnSim, ShiftClickedPointsGiveAStraightLine) {
    ExactPicture();
    Give("par", 25, 2000); // point 2 at (10, 20)
    Give("par", 29, 6000); // point 6 at (50, 60)
    Open(0);
    Click(10, 20, Qt::ShiftModifier);
    EXPECT_EQ(T().PuntoRetta1, 1);
    Click(50, 60, Qt::ShiftModifier);
    EXPECT_EQ(Texts(15, 3), (std::vector<std::string>{"20", "30", "40"}));
    EXPECT_EQ(Texts(26, 3), (std::vector<std::string>{"30", "40", "50"}));
    EXPECT_EQ(T().PuntoRetta1, -1);
    EXPECT_EQ(T().PuntoRetta2, -1);

    // The second point first: nothing moves, the choices are cleared.
    Return();
    Click(50, 60, Qt::ShiftModifier);
    Click(10, 20, Qt::ShiftModifier);
    EXPECT_EQ(Texts(15, 3), (std::vector<std::string>{"20.00", "30.00", "40.00"}));
    EXPECT_EQ(T().PuntoRetta1, -1);

    // The same point twice keeps both choices.
    Click(10, 20, Qt::ShiftModifier);
    Click(10, 20, Qt::ShiftModifier);
    EXPECT_EQ(T().PuntoRetta1, 1);
    EXPECT_EQ(T().PuntoRetta2, 1);
    Click(10, 20); // a plain click clears them
    EXPECT_EQ(T().PuntoRetta1, -1);

    // Two points with the same X give no line.
    Box(14)->setText("50");
    Click(50, 20, Qt::ShiftModifier);
    Click(50, 60, Qt::ShiftModifier);
    EXPECT_EQ(Texts(15, 3), (std::vector<std::string>{"20.00", "30.00", "40.00"}));
    EXPECT_EQ(T().PuntoRetta1, -1);
    EXPECT_EQ(T().PuntoRetta2, -1);
    EXPECT_EQ(Sent(), Strings{});
}

TEST_F(TableOnSim, EveryBoxShowsItsTextFromItsStart) {
    ExactPicture();
    Give("par", 30, 3500); // point 7 at (60, 35)
    Open(0);
    Click(0, 0, Qt::ShiftModifier);
    Click(60, 35, Qt::ShiftModifier);
    ASSERT_EQ(Text(29).substr(0, 5), "29.16"); // Y(6), longer than its box shows
    for (int a = 13; a <= 34; ++a)
        EXPECT_EQ(FirstShown(a), 0) << a << " " << Text(a);

    // A dragged point and a typed value likewise.
    Click(60, 35);
    Move(55.555, 33.333, Qt::LeftButton);
    Type(15, "23.456789");
    for (int a = 13; a <= 34; ++a)
        EXPECT_EQ(FirstShown(a), 0) << a << " " << Text(a);
}

TEST_F(TableOnSim, AClickTakesTheHigherPointAndADragMovesItWithinItsNeighbours) {
    ExactPicture();
    Give("par", 17, 3150); // point 5 at (31.5, 31), close to point 4 at (30, 30)
    Give("par", 28, 3100);
    Open(0);
    Click(30.8, 30.5);
    EXPECT_EQ(T().PuntoSel, 4);
    Move(90, 90, Qt::LeftButton);
    EXPECT_EQ(Text(17), "49.90");
    EXPECT_EQ(Text(28), "50.00");
    EXPECT_EQ(Text(T().LbX), "X49.90");
    EXPECT_EQ(Text(T().LbY), "Y50.00");
    Move(-20, 120, Qt::LeftButton); // off the picture: clamped, then kept between points 4 and 6
    EXPECT_EQ(Text(17), "30.10");
    EXPECT_EQ(Text(28), "50.00");
    EXPECT_EQ(Texts(16, 1), std::vector<std::string>{"30.00"});
    // Without the left button alone the pointer is only read out.
    Move(60, 61, Qt::RightButton);
    EXPECT_EQ(Text(17), "30.10");
    EXPECT_EQ(Text(T().LbX), "X60.00");
    EXPECT_EQ(Text(T().LbY), "Y61.00");
    // The first point moves only up and down.
    Click(0, 0);
    EXPECT_EQ(T().PuntoSel, 0);
    Move(7, 12, Qt::LeftButton);
    EXPECT_EQ(Text(13), "0.00");
    EXPECT_EQ(Text(24), "12.00");
    EXPECT_EQ(Sent(), Strings{});
}

TEST_F(TableOnSim, WithoutTheRightToEditOnlyTheReadOutsFollowThePointer) {
    ExactPicture();
    for (const bool loggedOut : {true, false}) {
        General::PwdLevel = loggedOut ? 0 : 1;
        if (!loggedOut) Give("par", 38, 0x0440); // In Service
        Open(0);
        EXPECT_FALSE(T().ModificaAbilitata);
        EXPECT_FALSE(T().CmdInvia->isEnabled());
        for (int a = 13; a <= 34; ++a)
            EXPECT_FALSE(Box(a)->isEnabled()) << a;
        Click(20, 20);
        EXPECT_EQ(T().PuntoSel, -1);
        Move(130, -10, Qt::LeftButton);
        EXPECT_EQ(Text(T().LbX), "X100.00");
        EXPECT_EQ(Text(T().LbY), "Y0.00");
        EXPECT_EQ(Text(15), "20.00");
        T().CmdEsc->click();
    }
}

TEST_F(TableOnSim, TheRulesRunAgainWhileTheWindowIsOpen) {
    Open(0);
    ASSERT_TRUE(T().CmdInvia->isEnabled());
    General::PwdLevel = 0;
    DataDef::AggiornaStatoControlli();
    EXPECT_FALSE(T().CmdInvia->isEnabled());
    EXPECT_FALSE(Box(20)->isEnabled());
    General::PwdLevel = 1;
    DataDef::AggiornaStatoControlli();
    EXPECT_TRUE(T().CmdInvia->isEnabled());
    EXPECT_TRUE(Box(20)->isEnabled());
}

TEST_F(TableOnSim, SendOnChannel2WritesTheWordsInOrderThenCode7) {
    Open(1);
    Type(18, "45"); // X(6)
    Send();
    Strings expected;
    for (int w = 0; w < 22; ++w) {
        const int value = w == 5 ? 4500 : (w % 11) * 1000;
        expected.push_back("6 " + std::to_string(147 + w) + " " + std::to_string(value) + " ok");
    }
    expected.push_back("6 199 7 ok");
    EXPECT_EQ(Sent(), expected);
    EXPECT_EQ(Device("par", 152), 4500);
    EXPECT_EQ(Device("live", 289), 0); // the device took the table
    EXPECT_TRUE(DataDef::ReloadParRequest);
    EXPECT_TRUE(T().isHidden());
    EXPECT_EQ(Text(T().LbDialog), "Sending Table...");
}

TEST_F(TableOnSim, ARefusedWriteStopsTheSendWithoutCode7) {
    Open(1);
    Type(16, "35");
    Fault("refuse 4 fn=6 addr=149");
    Send();
    EXPECT_EQ(Sent(), (Strings{"6 147 0 ok", "6 148 1000 ok", "6 149 2000 fault refuse 4"}));
    EXPECT_FALSE(T().isHidden());
    EXPECT_EQ(Text(16), "35.00"); // the edit is kept
    EXPECT_TRUE(DataDef::ReloadParRequest);

    // Code 7 the device does not take is no table sent either.
    Fault("refuse 4 fn=6 addr=199");
    Send();
    EXPECT_EQ(Sent().back(), "6 199 7 fault refuse 4");
    EXPECT_FALSE(T().isHidden());
}

// A word the device refused is not taken; one it did not answer, or
// answered damaged, is not confirmed: the device may hold it all the same.
TEST_F(TableOnSim, TheMessageAfterAWriteNotDoneNamesWhatWentAndWhatDidNot) {
    Open(1);
    struct Case {
        const char* fault;
        int address;
        const char* message;
    } cases[] = {
        {"refuse 4", 147,
         "Table not sent: X(1) not taken by the device; X(2) to Y(11) and the new table command not sent"},
        {"refuse 4", 148,
         "Table not sent: X(1) written; X(2) not taken by the device; X(3) to Y(11) and the new table "
         "command not sent"},
        {"refuse 4", 149,
         "Table not sent: X(1) to X(2) written; X(3) not taken by the device; X(4) to Y(11) and the new "
         "table command not sent"},
        {"refuse 4", 168,
         "Table not sent: X(1) to Y(10) written; Y(11) not taken by the device; the new table command "
         "not sent"},
        {"refuse 4", 199,
         "Table not sent: X(1) to Y(11) written; the new table command not taken by the device"},
        {"silence", 149,
         "Table not sent: X(1) to X(2) written; X(3) not confirmed by the device; X(4) to Y(11) and the new "
         "table command not sent"},
        {"badcheck", 168,
         "Table not sent: X(1) to Y(10) written; Y(11) not confirmed by the device; the new table command "
         "not sent"},
        {"silence", 199,
         "Table not sent: X(1) to Y(11) written; the new table command not confirmed by the device"},
    };
    for (const Case& c : cases) {
        Fault(std::string(c.fault) + " fn=6 addr=" + std::to_string(c.address));
        Send();
        EXPECT_EQ(Text(T().LbDialog), c.message);
        const Strings sent = Sent();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back(), "6 " + std::to_string(c.address) + " " +
                                   std::to_string(c.address == 199 ? 7 : ((c.address - 147) % 11) * 1000) +
                                   " fault " + c.fault);
        EXPECT_FALSE(T().isHidden());
    }
}

TEST_F(TableOnSim, EscCancelsWhereverTheFocusIs) {
    Open(0);
    Type(20, "85");
    Box(20)->setFocus();
    QTest::keyClick(Box(20), Qt::Key_Escape);
    EXPECT_TRUE(T().isHidden());
    EXPECT_EQ(Sent(), Strings{});

    Open(0);
    T().CmdInvia->setFocus();
    QTest::keyClick(T().CmdInvia, Qt::Key_Escape);
    EXPECT_TRUE(T().isHidden());
    EXPECT_EQ(Sent(), Strings{});
}

TEST_F(TableOnSim, ValuesTheDeviceWouldNotTakeAreRefusedBeforeAnyWrite) {
    Open(0);
    struct Case {
        int box;
        const char* typed;
        const char* message;
    } cases[] = {
        {24, "150", "Table not sent: Y(1) = 150.00 is outside 0.00 - 100.00"},
        {34, "-0.01", "Table not sent: Y(11) = -0.01 is outside 0.00 - 100.00"},
        {34, "400", "Table not sent: Y(11) = 400.00 is outside 0.00 - 100.00"},
    };
    for (const Case& c : cases) {
        Type(c.box, c.typed);
        Send();
        EXPECT_EQ(Text(T().LbDialog), c.message);
        EXPECT_EQ(Sent(), Strings{});
        EXPECT_FALSE(T().isHidden());
        Type(c.box, c.box == 24 ? "0" : "100");
    }
}

TEST_F(TableOnSim, SendAsksForTheRightToEditAgain) {
    Open(0);
    // The channel went into service; the rules have not run since.
    DataDef::ParDefs[38].Value = 0x0440;
    Send();
    EXPECT_EQ(Text(T().LbDialog), "Table not sent: the channel is In Service");
    DataDef::ParDefs[38].Value = 0x0400;
    General::PwdLevel = 0;
    Send();
    EXPECT_EQ(Text(T().LbDialog), "Table not sent: log in first");
    EXPECT_EQ(Sent(), Strings{});
    EXPECT_FALSE(T().isHidden());
}

TEST_F(TableOnSim, InTheFileModeEveryPointGoesIntoTheImageAndNoCode) {
    DataDef::ParDaFile = true;
    Open(0);
    Type(15, "25");
    Type(26, "30");
    Send();
    EXPECT_EQ(Sent(), Strings{});
    for (int w = 0; w < 22; ++w) {
        const int expected = w == 2 ? 2500 : w == 13 ? 3000 : (w % 11) * 1000;
        EXPECT_EQ(DataDef::ParDefs[13 + w].Value, expected) << w;
    }
    EXPECT_TRUE(DataDef::ParFileEdited);
    EXPECT_FALSE(DataDef::ReloadParRequest);
    EXPECT_TRUE(T().isHidden());
}

TEST_F(TableOnSim, ThePictureFollowsTheChannelsLimitsRangeAndStemEnds) {
    Give("par", 135, 0x0400 | 200); // channel 2: low limit 20 % in "Limit" mode
    Give("par", 136, 0x0800 | 800); // high limit 80 % in "Cut Off" mode
    Give("par", 144, 2000);         // input range 2 mA
    Give("par", 145, 18000);        // to 18 mA
    Give("par", 172, 0x0404);       // stem out at zero position, calibrated, out of service
    Open(1);
    EXPECT_FLOAT_EQ(T().SegnaleMin, 2);
    EXPECT_FLOAT_EQ(T().SegnaleMax, 18);
    EXPECT_EQ(T().Intestazione, CurveTable::StemHeader(1));
    EXPECT_EQ(T().LogoAsseY.Caption(), CurveTable::StemHeader(1));
    const auto expected = CurveTable::BuildLimitedCurve(Diagonal(), {CurveTable::LimitMode::Limit, 20},
                                                        {CurveTable::LimitMode::CutOff, 80});
    EXPECT_EQ(T().Limiti.Points, expected.Points);

    // Channel 1 has neither limit on and its stem ends alike.
    T().CmdEsc->click();
    Open(0);
    EXPECT_TRUE(T().Limiti.Points.empty());
    EXPECT_FLOAT_EQ(T().SegnaleMin, 4);
    EXPECT_EQ(T().Intestazione, CurveTable::StemHeader(0));
}

TEST_F(TableOnSim, DrawsTheCurveWithBothLimitsInAWindowThatFitsALaptopScreen) {
    Give("par", 1, 0x0400 | 150); // low limit 15 % in "Limit" mode
    Give("par", 2, 0x0800 | 850); // high limit 85 % in "Cut Off" mode
    const int xs[] = {0, 500, 1500, 2500, 3500, 5000, 6000, 7000, 8000, 9000, 10000};
    const int ys[] = {0, 200, 800, 1800, 3000, 4500, 6000, 7500, 8800, 9600, 10000};
    for (int k = 0; k < 11; ++k) {
        Give("par", 13 + k, xs[k]);
        Give("par", 24 + k, ys[k]);
    }
    Open(0);
    ASSERT_TRUE(Settle::Window(&T()));
    Move(32.5, 41, Qt::NoButton);

    const QImage picture = T().PicCrv->grab().toImage();
    const auto count = [&picture](QColor colour) {
        int n = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                n += picture.pixelColor(x, y) == colour ? 1 : 0;
        return n;
    };
    EXPECT_GT(count(QColor(255, 0, 0)), 300);      // the curve, its markers, the labels
    EXPECT_GT(count(QColor(0, 0, 255)), 1000);     // the limits and the limited curve
    EXPECT_GT(count(QColor(220, 220, 220)), 2000); // the grid
    EXPECT_EQ(T().Limiti.Unchanged, (std::vector<int>{3, 4, 5, 6, 7}));
    // Room for the title bar on a 1366 x 768 screen.
    EXPECT_LE(T().width(), 1366);
    EXPECT_LE(T().height(), 768 - 40);

    const QString folder = qEnvironmentVariable("VALVEPANEL_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        ASSERT_TRUE(T().grab().save(QDir(folder).filePath("curve-table.png")));
    }
}

} // namespace
