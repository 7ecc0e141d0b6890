// The main window's dialogs show their texts whole: each caption, option,
// button, list item and title, and the widest text each box can be given
// there, opened as the user opens them, on the link that offers them.
#include "EditingTestSupport.h"

#include "DeviceTexts.h"
#include "FrmSelezione.h"
#include "FrmWait.h"
#include "Settled.h"
#include "TextFit.h"
#include "WidestTexts.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace WidestTexts;

// kv7sim on the HART link or on Modbus.
class DialogTexts : public EditingPanel, public ::testing::WithParamInterface<bool> {
protected:
    DialogTexts() : EditingPanel(GetParam()) {}
    bool Hart() const { return GetParam(); }

    // The main window's parameter box whose caption is the widest in the
    // numeric editor's caption.
    int WidestCaptionBox() {
        const QLabel* caption = FrmSendPar::instance().LbNomePar;
        int widest = -1;
        for (const int a : W().TBoxPar.Indices()) {
            const QString label = QString::fromStdString(DataDef::ParDefs[a].Label);
            if (widest < 0 ||
                TextFit::TextWidth(caption, label) >
                    TextFit::TextWidth(caption, QString::fromStdString(DataDef::ParDefs[widest].Label)))
                widest = a;
        }
        return widest;
    }
};

// How a dialog opens and what its boxes can be given.
struct Opening {
    const char* name;
    enum Link { Either, ModbusOnly, HartOnly } link;
    // Opens the dialog as the user does; a modal one is measured while open.
    std::function<void()> open;
    // The dialog itself, for one that open leaves open without waiting.
    std::function<QWidget*()> modeless;
    TextFit::ShowableTexts showable;
    // What the user does in it before it is looked at, if anything.
    std::function<void()> then = [] {};
};

QStringList None(const QWidget*) {
    return {};
}

TEST_P(DialogTexts, EachDialogShowsItsTextsWhole) {
    const PanelBoxes boxes(&W(), prompter);
    FrmSendPar& numbers = FrmSendPar::instance();
    FrmSendStr& texts = FrmSendStr::instance();
    const int widestCaption = WidestCaptionBox();
    // Valve 1 driven directly by trip 1: the trip's editor shows its warning.
    Give("par", DataDef::Par::Valve1, 0x0030);
    // The HART boxes hold texts: editing them asks the device for nothing.
    for (QLineEdit* box : {W().txtHARTMessage, W().txtHARTTag, W().txtHARTDesc, W().txtHARTDate})
        box->setText(QStringLiteral("X"));
    const auto textBox = [&texts](int length, QString (*widest)(const QWidget*, int)) {
        return [&texts, length, widest](const QWidget* part) {
            return part == texts.TStrGen ? QStringList{widest(part, length)} : QStringList{};
        };
    };
    const auto clockText = [&texts](const QWidget* part) {
        return part == texts.TStrGen
                   ? QStringList{WidestDigits(part, QString::fromStdString(Util::NowText()))}
                   : QStringList{};
    };
    const auto hartDialog = [&texts] { return static_cast<QWidget*>(&texts); };
    const Opening openings[] = {
        {"About",
         Opening::Either,
         [&] { W().MnuInfo->trigger(); },
         {},
         [](const QWidget* part) -> QStringList {
             const frmAbout& about = frmAbout::instance();
             // A HART answer's revision bytes, the identifier's four words.
             if (part == about.THARTRevision) return {WidestDigits(part, QStringLiteral("255.0"))};
             if (part == about.TDeviceRevision) return {WidestDigits(part, QStringLiteral("255"))};
             if (part == about.TUniqueID)
                 return {Widest(part, QStringLiteral("0123456789ABCDEF").split(QString(), Qt::SkipEmptyParts))
                             .repeated(16)};
             if (part == about.LbVar[DataDef::Live::Firmware])
                 return {WordText(part, DataDef::VarDefs[DataDef::Live::Firmware])};
             return {};
         }},
        {"Error Mode, channel 1", Opening::Either, [&] { emit W().TErrMode[39]->doubleClicked(); }, {}, None},
        {"Error Mode, channel 2",
         Opening::Either,
         [&] { emit W().TErrMode[173]->doubleClicked(); },
         {},
         None},
        {"trip Error Mode",
         Opening::Either,
         [&] { emit W().TTripErrMode[286]->doubleClicked(); },
         {},
         [](const QWidget* part) -> QStringList {
             const FrmOpzErrMode2& trip = FrmOpzErrMode2::instance();
             for (int k = 0; k < 2; ++k)
                 if (part == trip.TPosition[k]) return {WordText(part, DataDef::ParDefs[287 + k])};
             return {};
         }},
        {"numeric editor",
         Opening::Either,
         [&] { emit W().TBoxPar[widestCaption]->doubleClicked(); },
         {},
         [&](const QWidget* part) -> QStringList {
             if (part == numbers.TParGen) return {WordText(part, DataDef::ParDefs[widestCaption])};
             return {};
         }},
        {"numeric editor, value refused",
         Opening::Either,
         [&] { emit W().TBoxPar[widestCaption]->doubleClicked(); },
         {},
         None,
         [&] {
             numbers.TParGen->setText(QStringLiteral("99999"));
             numbers.CmdInvia->click();
             ASSERT_TRUE(numbers.LbErr->isVisible());
         }},
        {"clock", Opening::Either, [&] { emit W().txtDate->doubleClicked(); }, {}, clockText},
        {"channel description",
         Opening::Either,
         [&] { W().CmdDescChan[0]->click(); },
         {},
         textBox(DataDef::ChannelDescriptionLength, ParameterText)},
        {"HART message", Opening::HartOnly, [&] { emit W().txtHARTMessage->doubleClicked(); }, hartDialog,
         textBox(32, HartText)},
        {"HART descriptor", Opening::HartOnly, [&] { emit W().txtHARTDesc->doubleClicked(); }, hartDialog,
         textBox(16, HartText)},
        {"HART tag", Opening::HartOnly, [&] { emit W().txtHARTTag->doubleClicked(); }, hartDialog,
         textBox(8, HartText)},
        {"HART date", Opening::HartOnly, [&] { emit W().txtHARTDate->doubleClicked(); }, hartDialog,
         [&texts](const QWidget* part) {
             return part == texts.TStrGen ? QStringList{WidestDigits(part, QStringLiteral("12/31/2155"))}
                                          : QStringList{};
         }},
        {"wait window, download", Opening::HartOnly, [] { Prompt::ShowWait("Downloading"); },
         [] { return static_cast<QWidget*>(&FrmWait::instance()); },
         // Its activity on one line.
         [](const QWidget* part) {
             const FrmWait& wait = FrmWait::instance();
             return part == wait.lblAttivita ? QStringList{wait.lblAttivita->text()} : QStringList{};
         }},
        {"link choice",
         Opening::Either,
         [] {
             FrmSelezione& choice = FrmSelezione::instance();
             // A USB adapter by its lasting name.
             choice.PortLister = [] {
                 return std::vector<std::string>{
                     "/dev/ttyS0", "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"};
             };
             choice.exec();
         },
         {},
         None},
        // Last: closed, it leaves nobody logged in.
        {"Login", Opening::Either, [&] { W().CmdLogin->click(); }, {}, None},
    };
    for (const Opening& o : openings) {
        if ((o.link == Opening::HartOnly && !Hart()) || (o.link == Opening::ModbusOnly && Hart())) continue;
        SCOPED_TRACE(o.name);
        std::vector<std::string> cut;
        bool shown = false;
        const auto measure = [&](QWidget* dialog) {
            EXPECT_TRUE(Settle::Window(dialog));
            shown = dialog->isVisible();
            cut = TextFit::TitleCut(dialog);
            for (std::string& text : TextFit::TextsCut(dialog, o.showable))
                cut.push_back(std::move(text));
        };
        if (o.modeless) {
            o.open();
            ASSERT_TRUE(Settle::Window(o.modeless()));
            o.then();
            measure(o.modeless());
            o.modeless()->close();
        } else {
            AnswerModal(o.open, [&](QWidget* modal) {
                o.then();
                measure(modal);
                modal->close();
            });
        }
        EXPECT_TRUE(shown);
        EXPECT_EQ(cut, std::vector<std::string>{});
        ASSERT_TRUE(Settle::Window(&W()));
    }
}

INSTANTIATE_TEST_SUITE_P(Link, DialogTexts, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Hart" : "Modbus");
                         });

} // namespace
