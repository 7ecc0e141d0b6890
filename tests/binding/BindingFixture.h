#pragma once

#include "../main/OffscreenApp.h"

#include "ControlRegistry.h"
#include "DataDef.h"
#include "FrmOpzErrMode2.h"
#include "General.h"
#include "ImageBinding.h"
#include "Lamp.h"
#include "Redisplay.h"
#include "RunState.h"
#include "Settings.h"
#include "SingleWindow.h"
#include "StartupHooks.h"
#include "frmAbout.h"
#include "frmMain.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <memory>
#include <string>

// Stand-ins for the controls of the advanced and trend windows that the
// redisplay writes, registered as those windows register theirs.
struct FakeAdvancedWindow : QWidget {
    // The string names each control by index: index 35 gets the object name "TBoxPar_35", as
    // ControlRegistryTest checks for "LbGrafAI_5".
    ControlArray<QLineEdit> TBoxPar{"TBoxPar"};
    ControlArray<QLabel> LbPar{"LbPar"};
    ControlArray<QLabel> LbVar{"LbVar"};
    ControlArray<QComboBox> CmbProbeType{"CmbProbeType"};
    ControlArray<QComboBox> CmbPropValveType{"CmbPropValveType"};
    ControlArray<QLabel> LbCamMode{"LbCamMode"};
    // Single controls are children of the window, so Qt deletes them with it.
    QCheckBox* CkFeedBackEV = new QCheckBox(this);
    ControlArray<QCheckBox> ForceEVSt{"ForceEVSt"};
    ControlArray<Lamp> ShEvState{"ShEvState"};
    ControlArray<QCheckBox> CkSd{"CkSd"};
    ControlArray<QCheckBox> CkMem{"CkMem"};
    QCheckBox* CkMCP = new QCheckBox(this);
    ControlArray<QLineEdit> TAIName{"TAIName"};
    ControlArray<QLineEdit> TAIUM{"TAIUM"};
    ControlArray<QGroupBox> FrameCalibAI{"FrameCalibAI"};
    ControlArray<QGroupBox> FrameActValAI{"FrameActValAI"};

    // The addresses come in channel pairs: each channel-2 word lies 134 above its channel-1 word
    // (35/169, 36/170, 61/195, 62/196, 37/171).
    FakeAdvancedWindow() {
        for (int a : {35, 36, 169, 170})
            TBoxPar.Add(a, new QLineEdit(this));
        for (int a : {61, 62, 195, 196})
            LbPar.Add(a, new QLabel(this));
        for (int a : {3, 9, 277, 602, 1, 6})
            LbVar.Add(a, new QLabel(this));
        for (int a : {37, 171}) {
            // Add returns the control it stored, so the items go in within the same statement.
            CmbProbeType.Add(a, new QComboBox(this))->addItems({"MicroPulse", "4-20mA"});
            CmbPropValveType.Add(a, new QComboBox(this))
                ->addItems({"Atos 12V 2.2/2.6A", "Atos 18V 1.3A", "WandFluh 24V 1.15A", "Rexroth 2.5A"});
            // Index -1 leaves no item selected, so a case can tell whether the redisplay picked
            // one.
            CmbProbeType[a]->setCurrentIndex(-1);
            CmbPropValveType[a]->setCurrentIndex(-1);
            // The cam-mode label sits one word above its combo's address: 38 for channel 1 and 172
            // for channel 2.
            LbCamMode.Add(a + 1, new QLabel(this));
        }
        for (int k = 0; k < 8; ++k)
            ForceEVSt.Add(k, new QCheckBox(this));
        for (int k = 0; k < 16; ++k)
            ShEvState.Add(k, new Lamp(this));
        for (int k = 0; k < 2; ++k)
            CkSd.Add(k, new QCheckBox(this));
        for (int k = 0; k < 6; ++k) {
            CkMem.Add(k, new QCheckBox(this));
            TAIName.Add(k, new QLineEdit(this));
            TAIUM.Add(k, new QLineEdit(this));
            FrameCalibAI.Add(k, new QGroupBox(this));
            FrameActValAI.Add(k, new QGroupBox(this));
        }
        using ControlRegistry::Register;
        constexpr Window W = Window::Advanced;
        Register(W, Family::TBoxPar, TBoxPar);
        Register(W, Family::LbPar, LbPar);
        Register(W, Family::LbVar, LbVar);
        Register(W, Family::CmbProbeType, CmbProbeType);
        Register(W, Family::CmbPropValveType, CmbPropValveType);
        Register(W, Family::LbCamMode, LbCamMode);
        Register(W, Family::CkFeedBackEV, CkFeedBackEV);
        Register(W, Family::ForceEVSt, ForceEVSt);
        Register(W, Family::ShEvState, ShEvState);
        Register(W, Family::CkSd, CkSd);
        Register(W, Family::CkMem, CkMem);
        Register(W, Family::CkMCP, CkMCP);
        Register(W, Family::TAIName, TAIName);
        Register(W, Family::TAIUM, TAIUM);
        Register(W, Family::FrameCalibAI, FrameCalibAI);
        Register(W, Family::FrameActValAI, FrameActValAI);
    }
    // Forget drops every registration of the window, so a lookup after destruction finds nothing
    // rather than a deleted widget.
    ~FakeAdvancedWindow() override { ControlRegistry::Forget(Window::Advanced); }
};

struct FakeTrendWindow : QWidget {
    ControlArray<QLabel> LbGrafAI{"LbGrafAI"};
    FakeTrendWindow() {
        for (int n = 0; n < 6; ++n)
            LbGrafAI.Add(n, new QLabel(this));
        // Registered under Window::Graf; CaptionsTest forgets this window to check that the
        // redisplay skips a trend window that is missing.
        ControlRegistry::Register(Window::Graf, Family::LbGrafAI, LbGrafAI);
    }
    ~FakeTrendWindow() override { ControlRegistry::Forget(Window::Graf); }
};

// Each case starts from a fresh device image, a fresh main window set up as
// at start-up and fresh stand-ins of the other windows, with the redisplay
// installed.
class BindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        OffscreenApp();
        Settings::SetFilePath(settings_.filePath(QStringLiteral("valvepanel.conf")));
        DataDef::InitDataDef();
        // Called again in TearDown, so run state set by one case never reaches the next.
        ResetRunState();
        main_ = &frmMain::instance();
        main_->InitControls();
        advanced_ = std::make_unique<FakeAdvancedWindow>();
        trend_ = std::make_unique<FakeTrendWindow>();
        ImageBinding::Install();
        StartupHooks::InstallWindows();
    }

    void TearDown() override {
        StartupHooks::Uninstall();
        advanced_.reset();
        trend_.reset();
        SingleWindows::DeleteAll();
        Settings::SetFilePath(QString());
        ResetRunState();
    }

    frmMain& Main() { return *main_; }
    frmAbout& About() { return frmAbout::instance(); }
    FakeAdvancedWindow& Advanced() { return *advanced_; }
    FakeTrendWindow& Trend() { return *trend_; }

    // Stores a word as a read does, without showing it.
    static void StoreLive(int a, int value, bool valid = true) {
        // Writes the value and valid flag only; nothing is shown until Vars2Form runs over the
        // address.
        DataDef::VarDefs[static_cast<std::size_t>(a)].Value = value;
        DataDef::VarDefs[static_cast<std::size_t>(a)].Valid = valid;
    }
    static void StorePar(int a, int value, bool valid = true) {
        DataDef::ParDefs[static_cast<std::size_t>(a)].Value = value;
        DataDef::ParDefs[static_cast<std::size_t>(a)].Valid = valid;
    }
    // Stores and shows one word.
    static void ShowLive(int a, int value) {
        StoreLive(a, value);
        // A range of one word, so only the controls bound to a redisplay nothing else.
        DataDef::Vars2Form(a, a);
    }
    static void ShowPar(int a, int value) {
        StorePar(a, value);
        DataDef::Pars2Form(a, a);
    }
    // A text packed two characters a word, filled up with blanks, as the text
    // editor writes it.
    static void StoreText(int first, std::string text, int length) {
        text.resize(static_cast<std::size_t>(length), ' ');
        for (int i = 0; i < length / 2; ++i)
            StorePar(first + i, static_cast<unsigned char>(text[2 * i]) * 256 +
                                    static_cast<unsigned char>(text[2 * i + 1]));
    }

    static std::string Text(const QLabel* label) { return label->text().toStdString(); }
    static std::string Text(const QLineEdit* box) { return box->text().toStdString(); }
    static std::string Shown(const QComboBox* list) { return list->currentText().toStdString(); }
    // Turns the code's colour triple into a QColor so it can be compared with a widget's palette.
    static QColor Colour(General::Rgb rgb) { return {rgb.R, rgb.G, rgb.B}; }

private:
    QTemporaryDir settings_;
    frmMain* main_ = nullptr;
    std::unique_ptr<FakeAdvancedWindow> advanced_;
    std::unique_ptr<FakeTrendWindow> trend_;
};
