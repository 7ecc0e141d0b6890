// The main window as a whole: menus, command bar and the arrangement of its parts.
#include "WindowBuild.h"
#include "frmAbout.h"
#include "frmMain.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace WindowBuild;

namespace {

// The menus' row with the command bar at its right. A menu bar gives its
// corner widget room only when the bar itself is resized or the corner widget
// shown or hidden, not when the corner widget's own parts change: a button or
// the banner shown in the command bar later would be squeezed into the width
// it had before. The command bar asks for its new room with a layout request,
// and the row then lays its menus and the command bar out again.
class MenuRow : public QMenuBar {
protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest) {
            QResizeEvent sameSize(size(), size());
            resizeEvent(&sameSize);
            update();
        }
        return QMenuBar::event(event);
    }
};

} // namespace

frmMain::frmMain() {
    // Nobody is logged in when the window is created.
    setWindowTitle(QStringLiteral("Lumetra  (Pwd Level: 0)"));
    setMenuBar(new MenuRow);
    buildMenus();

    // The command bar stands in the menu bar's row, which has room to spare.
    menuBar()->setCornerWidget(buildCommandBar(), Qt::TopRightCorner);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(4);

    // Built in the order the Tab key goes through them.
    QWidget* channelTabs = buildChannelTabs();
    QWidget* tuning = buildTuning();
    QWidget* errors = buildErrors();
    QWidget* deviceValues = buildDeviceValues();
    QWidget* valves = buildValves();
    QWidget* link = buildLink();
    QWidget* mainTabs = buildMainTabs();
    QWidget* trips = buildTrips();
    QWidget* analogInputs = buildAnalogInputs();
    QWidget* analogOutputs = buildAnalogOutputs();

    // Laid out for a 1366 x 768 laptop: the channels' tuning and the trips in
    // a column of their own at the right; at the left the channels and the
    // device's values, and under them the lower tabs, whose slow trend takes
    // all the room the window has to spare, beside the analog inputs and outputs.
    auto* live = new QHBoxLayout;
    live->addWidget(channelTabs);
    auto* device = new QVBoxLayout;
    for (QWidget* part : {errors, deviceValues, valves, link})
        device->addWidget(part);
    device->addStretch();
    live->addLayout(device, 1);

    auto* work = new QHBoxLayout;
    work->addWidget(mainTabs, 1);
    auto* inputs = new QVBoxLayout;
    inputs->addWidget(analogInputs);
    inputs->addWidget(analogOutputs);
    inputs->addStretch();
    work->addLayout(inputs);

    auto* left = new QVBoxLayout;
    left->addLayout(live);
    left->addLayout(work, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(tuning);
    right->addWidget(trips);
    right->addStretch();
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right);
    layout->addLayout(body, 1);
    // Frames with narrow margins: a laptop's screen has no height to spare.
    for (QGroupBox* frame : central->findChildren<QGroupBox*>())
        frame->layout()->setContentsMargins(6, 2, 6, 4);

    // A 1366 x 768 laptop shows every part at once. On a screen smaller still
    // the parts scroll instead of being cut off or squeezed.
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(central);
    setCentralWidget(scroll);
    // As large as a desktop screen allows: the slow trend takes the room.
    // On a smaller screen the start-up fits the window to it.
    resize(1680, 1050);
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

    // An entry a long operation takes away says why in its tooltip, which a
    // menu shows only when told to.
    for (QMenu* menu : {MnuFile, MnuDevice, MnuPassword, MnuHelp})
        menu->setToolTipsVisible(true);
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
    for (QToolButton* button : {CmdLogin, CmdDownload, CmdRefreshHART, CmdGraph, CmdDOSetting, CmdEVConfig}) {
        // The picture beside the text keeps the row as low as the menus.
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIconSize({20, 20});
        layout->addWidget(button);
    }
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
