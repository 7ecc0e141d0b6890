// The advanced window: its parts, its opening and its handlers' wiring.
#include "FrmAdvanced.h"

#include "OnScreen.h"
#include "ParamBox.h"
#include "PendingClicks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A click while an exchange lets window events run acts once it has ended.
template <typename Control, typename Handler>
void onClick(QObject* owner, Control* control, Handler handler) {
    // The connection uses owner as its context, so it ends when the window is destroyed; the
    // lambda copies the control pointer and the handler and hands both to PendingClicks::Run
    // instead of calling the handler directly.
    QObject::connect(control, &Control::clicked, owner,
                     [control, handler] { PendingClicks::Run(control, handler); });
}

// Makes one connection for each index the array holds, and each lambda keeps its own index;
// clicking CmdPiu[1] ends in CmdPiu_Click(1), with the index narrowed to the int16_t the handlers
// take.
template <typename T, typename Handler>
void onClickEach(QObject* owner, const ControlArray<T>& array, Handler handler) {
    for (const int index : array.Indices()) {
        T* control = array[index];
        QObject::connect(control, &T::clicked, owner, [control, index, handler] {
            PendingClicks::Run(control, index, [handler, index] { handler(static_cast<int16_t>(index)); });
        });
    }
}

template <typename T, typename Handler>
void onDoubleClickEach(QObject* owner, const ControlArray<T>& array, Handler handler) {
    for (const int index : array.Indices()) {
        // doubleClicked is a ParamBox signal, so the arrays given here must hold ParamBox
        // elements; qobject_cast gives nullptr for any other type.
        auto* box = qobject_cast<ParamBox*>(array[index]);
        QObject::connect(box, &ParamBox::doubleClicked, owner, [box, index, handler] {
            PendingClicks::Run(box, index, [handler, index] { handler(static_cast<int16_t>(index)); });
        });
    }
}

} // namespace

FrmAdvanced::FrmAdvanced() {
    // Open replaces this title with "Orvan" each time the window is opened.
    setWindowTitle(QStringLiteral("Orvan - Adanced Parameters"));
    auto* layout = new QVBoxLayout(this);
    // The order of the addTab calls fixes the tab indices, from 0 for "Probe" to 5 for "General".
    SSTab1 = new QTabWidget;
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(buildProbeTab(), QStringLiteral("Probe"));
    SSTab1->addTab(buildValveTab(), QStringLiteral("P. VALVE"));
    SSTab1->addTab(buildSovTab(), QStringLiteral("SOV"));
    SSTab1->addTab(buildCurrentLoopTab(), QStringLiteral("4-20mA"));
    SSTab1->addTab(buildInputsTab(), QStringLiteral("An. Inputs"));
    SSTab1->addTab(buildGeneralTab(), QStringLiteral("General"));
    // Stretch factor 1 gives the tabs all the extra height, while the button row keeps its own
    // height.
    layout->addWidget(SSTab1, 1);

    auto* buttons = new QHBoxLayout;
    CmdRefresh2 = new QPushButton(QStringLiteral("Refresh"));
    CmdRefresh2->setObjectName(QStringLiteral("CmdRefresh2"));
    CmdChiudi = new QPushButton(QStringLiteral("Exit Advanced Settings"));
    CmdChiudi->setObjectName(QStringLiteral("CmdChiudi"));
    buttons->addWidget(CmdRefresh2);
    // The stretch keeps Refresh at the left edge and Exit at the right edge.
    buttons->addStretch();
    buttons->addWidget(CmdChiudi);
    layout->addLayout(buttons);
    // Never smaller than its busiest tab: no caption or value is cut.
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    // These calls need the controls that the build*Tab calls created above, and ApplicaLayout also
    // needs channel2_, which ofChannel filled during building.
    connectHandlers();
    registerControls();
    // Created after the device type was laid out, it lays itself out now.
    ApplicaLayout();
    // Runs the window's own enabling once here; later runs come through the rules callback that
    // registerControls stored.
    SetAbilitazioneControlli();
}

FrmAdvanced::~FrmAdvanced() {
    // Drops what registerControls stored under Window::Advanced, including the rules and layout
    // callbacks that capture this.
    ControlRegistry::Forget(Window::Advanced);
}

// The index argument is ignored; instance() is the only way to get the window, because the
// constructor is private and SingleWindow is a friend.
void FrmAdvanced::Open(int16_t) {
    FrmAdvanced& window = instance();
    window.setWindowTitle(QStringLiteral("Orvan"));
    OnScreen::Open(&window);
}

void FrmAdvanced::connectHandlers() {
    // The lists write on the user's choice only: a value shown from the
    // device selects without a signal.
    for (const int a : CmbProbeType.Indices()) {
        // The loop runs over CmbProbeType's indices for both lists, so CmbPropValveType must hold
        // the same ones; the index is the parameter address that WriteHwConfig writes, so list 37
        // writes word 37.
        connect(CmbProbeType[a], &QComboBox::activated, this, [this, a] { CmbProbeType_Click(int16_t(a)); });
        connect(CmbPropValveType[a], &QComboBox::activated, this,
                [this, a] { CmbPropValveType_Click(int16_t(a)); });
    }
    onClickEach(this, CmdPiu, [this](int16_t i) { CmdPiu_Click(i); });
    onClickEach(this, CmdMeno, [this](int16_t i) { CmdMeno_Click(i); });
    onClickEach(this, CmdSet0, [this](int16_t i) { CmdSet0_Click(i); });
    // Single controls use onClick, so their handlers take no index.
    onClick(this, CkFeedBackEV, [this] { CkFeedBackEV_Click(); });
    onClickEach(this, ForceEVSt, [this](int16_t i) { ForceEVSt_Click(i); });
    onClickEach(this, CmdStart4mAOutCal, [this](int16_t i) { CmdStart4mAOutCal_Click(i); });
    onClickEach(this, CmdStart20mAOutCal, [this](int16_t i) { CmdStart20mAOutCal_Click(i); });
    onClickEach(this, CmdIncDAConv, [this](int16_t i) { CmdIncDAConv_Click(i); });
    onClickEach(this, CmdDecDAConv, [this](int16_t i) { CmdDecDAConv_Click(i); });
    onClickEach(this, CmdConfirm, [this](int16_t i) { CmdConfirm_Click(i); });
    onClickEach(this, CmdCancel, [this](int16_t i) { CmdCancel_Click(i); });
    onClickEach(this, CmdCalibConvPress, [this](int16_t i) { CmdCalibConvPress_Click(i); });
    onClickEach(this, CmdEraseCalib, [this](int16_t i) { CmdEraseCalib_Click(i); });

    onClick(this, CmdSave, [this] { CmdSave_Click(); });
    onClick(this, CmdCheckMemory, [this] { CmdCheckMemory_Click(); });
    onClick(this, CmdCheckMemoryReset, [this] { CmdCheckMemoryReset_Click(); });
    onClick(this, CndResetWD, [this] { CndResetWD_Click(); });
    onClick(this, CmdWriteSD, [this] { CmdWriteSD_Click(); });
    onClick(this, CmdResetDiagno, [this] { CmdResetDiagno_Click(); });
    onClick(this, CmdSetDefault, [this] { CmdSetDefault_Click(); });
    onClick(this, CmdResetFactoryDef, [this] { CmdResetFactoryDef_Click(); });
    onClick(this, CmdResetDefault, [this] { CmdResetDefault_Click(); });
    onClick(this, CmdUpload, [this] { CmdUpload_Click(); });
    onClick(this, CmdRefresh2, [this] { CmdRefresh2_Click(); });
    onClick(this, CmdChiudi, [this] { CmdChiudi_Click(); });

    // These boxes react to a double-click rather than a click, and they open an editor.
    onDoubleClickEach(this, TAIName, [this](int16_t i) { TAIName_DblClick(i); });
    onDoubleClickEach(this, TAIUM, [this](int16_t i) { TAIUM_DblClick(i); });
    onDoubleClickEach(this, TBoxPar, [this](int16_t i) { TBoxPar_DblClick(i); });
}

// Returns the control so that a call can wrap its construction inline; only a control of a nonzero
// channel is stored, and ApplicaLayout then shows or hides it according to whether the device is
// dual-channel.
QWidget* FrmAdvanced::ofChannel(int ch, QWidget* control) {
    if (ch != 0) channel2_.push_back(control);
    return control;
}
