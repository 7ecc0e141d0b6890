// The text editor belongs to the window it was opened from this time: a
// window manager keeps it over that window and minimises it with it, so an
// editor still owned by a window opened before would vanish with that one.
#include "EditingTestSupport.h"

#include "FormState.h"
#include "FrmAdvanced.h"
#include "ParamBox.h"
#include "Settled.h"

#include <QAbstractButton>
#include <QTest>
#include <QWindow>

namespace {

class HartEditorOwner : public EditingPanel {
protected:
    HartEditorOwner() : EditingPanel(true) {}

    // The window a window manager takes the editor to belong to.
    static const QWindow* Owner() {
        const QWindow* handle = FrmSendStr::instance().windowHandle();
        return handle != nullptr ? handle->transientParent() : nullptr;
    }

    static void Activate(QWidget* window) {
        window->showNormal();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    FrmAdvanced* OpenAdvanced() {
        DataDef::AggiornaStatoControlli();
        EXPECT_TRUE(W().CmdAdvanced->isEnabled());
        W().CmdAdvanced->click();
        FrmAdvanced& advanced = FrmAdvanced::instance();
        return advanced.isVisible() ? &advanced : nullptr;
    }

    // Double-clicks an analog input's box of the advanced window: the editor
    // opens modal; its owner then, and Cancel.
    static const QWindow* EditInputText(QLineEdit* box) {
        const QWindow* owner = nullptr;
        AnswerModal([&] { emit qobject_cast<ParamBox*>(box)->doubleClicked(); },
                    [&](QWidget* modal) {
                        EXPECT_EQ(modal, &FrmSendStr::instance());
                        owner = Owner();
                        FrmSendStr::instance().CmdAnnulla->click();
                    });
        return owner;
    }
};

TEST_F(HartEditorOwner, TheEditorBelongsToTheWindowItWasOpenedFromLast) {
    FrmAdvanced* advanced = OpenAdvanced();
    ASSERT_NE(advanced, nullptr);
    Activate(advanced);
    EXPECT_EQ(EditInputText(advanced->TAIName[0]), advanced->windowHandle());

    // The main window's HART tag: the editor is the main window's now.
    Activate(&W());
    emit W().txtHARTTag->doubleClicked();
    FrmSendStr& editor = FrmSendStr::instance();
    ASSERT_TRUE(editor.isVisible());
    EXPECT_FALSE(editor.isModal());
    EXPECT_EQ(editor.LbNomePar->text().toStdString(), "Tag");
    EXPECT_EQ(Owner(), W().windowHandle());

    // The advanced window minimised takes nothing of the main window's with it.
    advanced->showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return advanced->isMinimized(); }));
    bool inSight = false;
    ASSERT_TRUE(
        Settle::Until([&] { return editor.isVisible() && editor.windowHandle()->isExposed(); }, &inSight));
    EXPECT_TRUE(inSight);
    editor.CmdAnnulla->click();
    ASSERT_FALSE(editor.isVisible());

    // A second double-click shows it again, the main window's still.
    emit W().txtHARTDesc->doubleClicked();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.LbNomePar->text().toStdString(), "Descriptor");
    EXPECT_EQ(Owner(), W().windowHandle());
    editor.CmdAnnulla->click();

    // Opened from the advanced window again, it is the advanced window's.
    Activate(advanced);
    EXPECT_EQ(EditInputText(advanced->TAIUM[0]), advanced->windowHandle());
}

} // namespace
