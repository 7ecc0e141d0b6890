// The main window as a whole: menus, command bar and the arrangement of its parts.
#include "WindowBuild.h"
#include "frmAbout.h"
#include "frmMain.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace WindowBuild;

frmMain::frmMain() {
    // Nobody is logged in when the window is created.
    setWindowTitle(QStringLiteral("Lumetra  (Pwd Level: 0)"));
    buildMenus();

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(6, 2, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(buildCommandBar());

    auto* live = new QHBoxLayout;
    live->addWidget(buildChannelTabs(), 5);
    live->addWidget(buildTuning(), 4);
    auto* device = new QVBoxLayout;
    device->addWidget(buildErrors());
    device->addWidget(buildDeviceValues());
    device->addWidget(buildValves());
    device->addWidget(buildLink());
    device->addStretch();
    live->addLayout(device, 4);
    layout->addLayout(live);

    auto* work = new QHBoxLayout;
    work->addWidget(buildMainTabs(), 6);
    work->addWidget(buildTrips(), 4);
    auto* inputs = new QVBoxLayout;
    inputs->addWidget(buildAnalogInputs());
    inputs->addWidget(buildAnalogOutputs());
    inputs->addStretch();
    work->addLayout(inputs, 3);
    layout->addLayout(work, 1);

    // On a screen smaller than the window's parts (a 1366 x 768 laptop) the
    // window can still be made to fit; its parts then scroll instead of being
    // cut off or squeezed.
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(central);
    setCentralWidget(scroll);
    // Wide enough for every part at its full width, the error boxes too.
    resize(1380, 900);
    registerControls();
    CreateViews();
    ConnectFileHandlers();
    ConnectFormStateHandlers();
    ConnectStartupHandlers();
    ConnectEditingHandlers();
    ConnectOpenerHandlers();
}

frmMain::~frmMain() {
    PendingClicks::Forget();
    ControlRegistry::Forget(Window::Main);
}

void frmMain::buildMenus() {
    MnuFile = Named(menuBar()->addMenu(QStringLiteral("&File")), "MnuFile");
    MnuLoad = Named(MnuFile->addAction(QStringLiteral("&Load")), "MnuLoad");
    MnuSave = Named(MnuFile->addAction(QStringLiteral("&Save")), "MnuSave");
    mnuReport = Named(MnuFile->addAction(QStringLiteral("&Report")), "mnuReport");
    MnuFile->addSeparator();
    MnuExit = Named(MnuFile->addAction(QStringLiteral("&Exit")), "MnuExit");

    MnuDevice = Named(menuBar()->addMenu(QStringLiteral("&Device")), "MnuDevice");
    MnuDownload = Named(MnuDevice->addAction(QStringLiteral("D&ownload")), "MnuDownload");

    MnuPassword = Named(menuBar()->addMenu(QStringLiteral("&Password")), "MnuPassword");
    MnuLogin = Named(MnuPassword->addAction(QStringLiteral("&Login")), "MnuLogin");
    MnuChange = Named(MnuPassword->addAction(QStringLiteral("&Change")), "MnuChange");

    MnuHelp = Named(menuBar()->addMenu(QStringLiteral("&?")), "MnuHelp");
    MnuInfo = Named(MnuHelp->addAction(QStringLiteral("&Info")), "MnuInfo");
    OnClick(MnuInfo, &QAction::triggered, &frmMain::MnuInfo_Click);
}

QWidget* frmMain::buildCommandBar() {
    auto* bar = new QWidget;
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    CmdLogin = PictureButton("CmdLogin", QStyle::SP_DialogYesButton, "Login", "Login");
    CmdDownload = PictureButton("CmdDownload", QStyle::SP_ArrowDown, "Download", "Read All Parameters");
    CmdRefreshHART =
        PictureButton("CmdRefreshHART", QStyle::SP_BrowserReload, "Refresh", "Refresh Channel Status");
    CmdGraph = PictureButton("CmdGraph", QStyle::SP_FileDialogContentsView, "Graph", "Trend");
    CmdDOSetting =
        PictureButton("CmdDOSetting", QStyle::SP_FileDialogListView, "Dig. Out", "Digital Output Setting");
    CmdEVConfig = PictureButton("CmdEVConfig", QStyle::SP_FileDialogDetailedView, "SOV Cfg",
                                "SOV, Booster And Zero Bleed Configuration");
    // Only the HART link refreshes the status blocks by hand.
    CmdRefreshHART->setVisible(false);
    for (QToolButton* button : {CmdLogin, CmdDownload, CmdRefreshHART, CmdGraph, CmdDOSetting, CmdEVConfig})
        layout->addWidget(button);
    layout->addWidget(Separator(true));

    CmdAdvanced = Named(new QPushButton(QStringLiteral("Orvan")), "CmdAdvanced");
    CmdDiagnostic = Named(new QPushButton(QStringLiteral("History And Diagnostic")), "CmdDiagnostic");
    // The advanced window is for the second login level only.
    CmdAdvanced->setVisible(false);
    CmdAdvanced->setEnabled(false);
    layout->addWidget(CmdAdvanced);
    layout->addWidget(CmdDiagnostic);
    // The form-state rules enable them while the panel has the windows they open.
    for (QWidget* opener :
         std::initializer_list<QWidget*>{CmdGraph, CmdDOSetting, CmdEVConfig, CmdDiagnostic})
        opener->setEnabled(false);
    layout->addSpacing(16);

    PictureWarning = Named(new QLabel, "PictureWarning");
    PictureWarning->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(24, 24));
    LbWarning = Named(Caption(QString()), "LbWarning");
    LbWarning->setStyleSheet(QStringLiteral("QLabel { color: #b00000; font-weight: bold; }"));
    PictureWarning->setVisible(false);
    LbWarning->setVisible(false);
    layout->addWidget(PictureWarning);
    layout->addWidget(LbWarning);
    layout->addStretch();
    return bar;
}

void frmMain::MnuInfo_Click() {
    frmAbout::instance().exec();
}
