/*
 * Checks that redisplaying device data raises no signal that only a user's action should raise,
 * that invalid data changes nothing on screen, and that redrawing the same data changes no text.
 * SetUp attaches a QSignalSpy to every list, button, line edit and ParamBox in both windows. The
 * tests fill every parameter and live word, redraw the full ranges with Pars2Form and Vars2Form,
 * and compare snapshots of the main window taken by Screen.
 */
#include "BindingFixture.h"

#include "ParamBox.h"
#include "WarningMessage.h"

#include <QAbstractButton>
#include <QSignalSpy>

#include <list>
#include <map>

namespace {

// Shows a device image in which every word holds a value and asserts that
// none of the signals a user's action raises came from the redisplay: these
// are the only signals the windows' handlers listen to.
class UserSignals : public BindingTest {
protected:
    void SetUp() override {
        BindingTest::SetUp();
        for (QWidget* window : {static_cast<QWidget*>(&Main()), static_cast<QWidget*>(&Advanced())}) {
            for (auto* list : window->findChildren<QComboBox*>())
                Watch(list, &QComboBox::activated);
            for (auto* button : window->findChildren<QAbstractButton*>())
                Watch(button, &QAbstractButton::clicked);
            for (auto* box : window->findChildren<QLineEdit*>())
                Watch(box, &QLineEdit::textEdited);
            for (auto* box : window->findChildren<ParamBox*>())
                Watch(box, &ParamBox::doubleClicked);
        }
        // The lower bound proves the controls were found. An empty search would let the
        // zero-signal check pass without testing anything.
        ASSERT_GT(spies_.size(), 300u);
    }

    template <typename Widget, typename Signal> void Watch(Widget* widget, Signal signal) {
        // QSignalSpy is a QObject and cannot be copied or moved. std::list builds each spy in
        // place and never relocates it.
        spies_.emplace_back(widget, signal);
    }

    int UserSignalCount() const {
        int count = 0;
        for (const QSignalSpy& spy : spies_)
            count += static_cast<int>(spy.count());
        return count;
    }

    // A realistic image: every word valid, values that reach every rule.
    static void StoreWholeImage() {
        for (int a = 0; a <= DataDef::LastParAddr; ++a)
            StorePar(a, (a * 2654435761u >> 7) & 0xFFFF);
        for (int a : {38, 172})
            StorePar(a, 0x0455);
        for (int a = 0; a <= DataDef::LastVarAddr; ++a)
            StoreLive(a, (a * 40503u >> 3) & 0xFFFF);
        // Firmware 216, warning code 3 on word 15 and status 0x007E (bits 1 to 6) replace the
        // hashed values, so the firmware rules, the warning path and all six status boxes are
        // reached.
        StoreLive(572, 216);
        StoreLive(15, 3);
        StoreLive(0, 0x007E);
    }

    // Everything a user can read off the main window's value controls.
    std::map<QString, QString> Screen() {
        std::map<QString, QString> seen;
        // Entries are keyed by objectName. Lists are recorded by index and lamps by colour name,
        // so equal maps mean the user would read the same screen.
        for (auto* label : Main().findChildren<QLabel*>())
            seen[label->objectName()] = label->text();
        for (auto* box : Main().findChildren<QLineEdit*>())
            seen[box->objectName()] = box->text();
        for (auto* list : Main().findChildren<QComboBox*>())
            seen[list->objectName()] = QString::number(list->currentIndex());
        for (auto* box : Main().findChildren<QCheckBox*>())
            seen[box->objectName()] = box->isChecked() ? "1" : "0";
        for (auto* lamp : Main().findChildren<Lamp*>())
            seen[lamp->objectName()] = lamp->color().name();
        return seen;
    }

    std::list<QSignalSpy> spies_;
};

TEST_F(UserSignals, ShowingTheWholeImageRaisesNoUserSignal) {
    int warnings = 0;
    // The counting shower stops warning codes from opening a window and shows that the warning
    // path was reached.
    General::InstallWarMsgShower([&](const std::string&, int32_t) { ++warnings; });
    StoreWholeImage();
    const auto before = Screen();
    DataDef::Pars2Form(0, DataDef::LastParAddr);
    DataDef::Vars2Form(0, DataDef::LastVarAddr);
    General::InstallWarMsgShower({});

    EXPECT_NE(Screen(), before); // the image did reach the window
    EXPECT_EQ(Shown(Main().CmbStatoServ[38]), "In Service");
    EXPECT_TRUE(Main().ChkStato[1]->isChecked());
    EXPECT_GT(warnings, 0);
    EXPECT_EQ(UserSignalCount(), 0);
    // The combo-event switch must be clear again once the redisplay is over.
    EXPECT_FALSE(General::ComboEventsOff());
}

TEST_F(UserSignals, AnImageOfInvalidWordsChangesNothing) {
    StoreWholeImage();
    // Every flag is cleared after the words are stored, so the redraws meet real values but must
    // draw none of them.
    for (VarDef& def : DataDef::ParDefs)
        def.Valid = false;
    for (VarDef& def : DataDef::VarDefs)
        def.Valid = false;
    const auto before = Screen();
    DataDef::Pars2Form(0, DataDef::LastParAddr);
    DataDef::Vars2Form(0, DataDef::LastVarAddr);
    EXPECT_EQ(Screen(), before);
}

TEST_F(UserSignals, ShowingTheSameBlockAgainRewritesNoText) {
    StoreWholeImage();
    DataDef::Pars2Form(0, DataDef::LastParAddr);
    DataDef::Vars2Form(0, DataDef::LastVarAddr);
    std::list<QSignalSpy> rewrites;
    // Unlike textEdited, textChanged is raised by changes made in code too, so zero counts on the
    // second pass mean no box's text changed.
    for (auto* box : Main().findChildren<QLineEdit*>())
        rewrites.emplace_back(box, &QLineEdit::textChanged);
    DataDef::Pars2Form(0, DataDef::LastParAddr);
    DataDef::Vars2Form(0, DataDef::LastVarAddr);
    for (const QSignalSpy& spy : rewrites)
        EXPECT_EQ(spy.count(), 0);
}

} // namespace
