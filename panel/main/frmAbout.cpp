/*
 * Builds the about dialog in code: a bold two-line heading, a "Software Version" group whose grid
 * pairs captions with read-only boxes, a sunken framed label for the firmware version, and an OK
 * button. The firmware label is kept in LbVar under DataDef::Live::Firmware. The constructor makes
 * every control before registerControls hands LbVar and TUniqueID to the registry. Form_Load then
 * fills in only the program's own version. Showing the box puts the focus on OK, and OK hides the
 * box rather than destroying it.
 */
#include "frmAbout.h"

#include "DeviceWords.h"
#include "WindowBuild.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Joined by RCVersion, these give "2.16".
constexpr int VersionMajor = 2;
constexpr int VersionMinor = 16;

// Each version box is read-only, at least 150 pixels wide, and named so it can be found by its
// object name.
QLineEdit* versionBox(const char* name) {
    auto* box = new QLineEdit;
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setMinimumWidth(150);
    return box;
}

// Plain text, so a caption is never taken for rich text.
QLabel* caption(const char* text) {
    auto* label = new QLabel(QLatin1String(text));
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Scales the label's default point size, so 2.0 doubles it and 1.2 makes it a fifth larger, and
// centres the bold text.
QLabel* logo(const QString& text, qreal scale) {
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * scale);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

frmAbout::frmAbout() {
    setWindowTitle(QStringLiteral("Info"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(logo(QStringLiteral("Lumetra"), 2.0));
    layout->addWidget(logo(QStringLiteral("KV7 Remote Control"), 1.2));

    auto* frame = new QGroupBox(QStringLiteral("Software Version"));
    auto* grid = new QGridLayout(frame);
    LbRCVersion = caption(" RC KV7 SW Version");
    LbRCVersion->setObjectName(QStringLiteral("LbRCVersion"));
    txtRCVersion = versionBox("txtRCVersion");
    txtRCVersionFile = versionBox("txtRCVersionFile");
    // Kept hidden in the third column of the first row, beside the program's version.
    txtRCVersionFile->setVisible(false);
    LbValvecomVersion = caption(" Valvecom SW Version");
    LbValvecomVersion->setObjectName(QStringLiteral("LbValvecomVersion"));
    txtValvecomVersion = versionBox("txtValvecomVersion");
    THARTRevision = versionBox("THARTRevision");
    TDeviceRevision = versionBox("TDeviceRevision");
    TUniqueID = versionBox("TUniqueID");
    // The identifier's sixteen hexadecimal digits, each as wide as it may be.
    QStringList identifiers;
    // Builds sixteen sample strings, from "0000000000000000" to "FFFFFFFFFFFFFFFF". Whichever
    // measures widest in the box's font sets its width, but never below the 150-pixel minimum.
    for (const QChar digit : QStringLiteral("0123456789ABCDEF"))
        identifiers << QString(16, digit);
    TUniqueID->setMinimumWidth(
        std::max(TUniqueID->minimumWidth(), WindowBuild::BoxWidthFor(TUniqueID->fontMetrics(), identifiers)));
    // The framed panel matches the look of the sunken boxes beside it.
    auto* firmware = LbVar.Add(DataDef::Live::Firmware, new QLabel);
    firmware->setTextFormat(Qt::PlainText);
    firmware->setFrameShape(QFrame::Panel);
    firmware->setFrameShadow(QFrame::Sunken);

    grid->addWidget(LbRCVersion, 0, 0);
    grid->addWidget(txtRCVersion, 0, 1);
    grid->addWidget(txtRCVersionFile, 0, 2);
    grid->addWidget(LbValvecomVersion, 1, 0);
    grid->addWidget(txtValvecomVersion, 1, 1);
    grid->addWidget(caption(" HART Revision"), 2, 0);
    grid->addWidget(THARTRevision, 2, 1);
    grid->addWidget(caption(" Device Revision"), 3, 0);
    grid->addWidget(TDeviceRevision, 3, 1);
    grid->addWidget(caption(" Device Unique ID"), 4, 0);
    grid->addWidget(TUniqueID, 4, 1);
    grid->addWidget(caption(" DSP SW Version"), 5, 0);
    grid->addWidget(firmware, 5, 1);
    layout->addWidget(frame);

    CmdOK = new QPushButton(QStringLiteral("OK"));
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    CmdOK->setDefault(true);
    connect(CmdOK, &QPushButton::clicked, this, &frmAbout::CmdOK_Click);
    layout->addWidget(CmdOK, 0, Qt::AlignRight);

    // This must run after the controls exist, because it registers LbVar and TUniqueID.
    registerControls();
    Form_Load();
}

frmAbout::~frmAbout() {
    ControlRegistry::Forget(Window::About);
}

QString frmAbout::RCVersion() {
    return QStringLiteral("%1.%2").arg(VersionMajor).arg(VersionMinor);
}

void frmAbout::Form_Load() {
    txtRCVersion->setText(RCVersion());
}

// Each opening is on OK, not on a version box shown selected as if to be typed over.
void frmAbout::showEvent(QShowEvent* event) {
    CmdOK->setFocus();
    QDialog::showEvent(event);
}

// Hiding keeps the single instance for the next opening.
void frmAbout::CmdOK_Click() {
    hide();
}
