/*
 * Builds the "Select Communication" dialog: a framed list each for link mode, port and speed, and
 * an OK button. Each showing made by the program runs Form_Load, which refills the speeds,
 * restores the stored mode and port, sets Cancelled and starts a 100 ms timer. Each tick reruns
 * FillPortList, keeping the port now selected. OK stops the timer, copies the three choices into
 * General and stores mode and port; reject also stops the timer, so no polling goes on behind a
 * hidden dialog.
 */
#include "FrmSelezione.h"

#include "FormControls.h"
#include "General.h"
#include "LinkChoice.h"
#include "SerialPorts.h"
#include "WindowHelpers.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

// The real serial port list unless a test replaces PortLister before the dialog is shown.
FrmSelezione::FrmSelezione() : PortLister(SerialPorts::List) {
    setObjectName("FrmSelezione");
    setWindowTitle("Select Communication");
    General::KeepTitleWhole(this);
    FrameComunicaz = new QGroupBox("Communication Mode", this);
    FrameComunicaz->setObjectName("FrameComunicaz");
    CmbSelezione = new QComboBox(FrameComunicaz);
    CmbSelezione->setObjectName("CmbSelezione");
    for (const char* mode : LinkChoice::LinkModes)
        CmbSelezione->addItem(mode);
    // As wide as the longest port name, whatever the ports are at a showing.
    CmbPorta = FormControls::List();
    CmbPorta->setParent(FrameComunicaz);
    CmbPorta->setObjectName("CmbPorta");
    CmbSerialSpeed = new QComboBox(FrameComunicaz);
    CmbSerialSpeed->setObjectName("CmbSerialSpeed");
    CmdConferma = new QPushButton("OK", this);
    CmdConferma->setObjectName("CmdConferma");
    CmdConferma->setDefault(true);
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(100);

    auto* lists = new QVBoxLayout(FrameComunicaz);
    lists->addWidget(CmbSelezione);
    lists->addWidget(CmbPorta);
    lists->addWidget(CmbSerialSpeed);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FrameComunicaz);
    layout->addWidget(CmdConferma, 0, Qt::AlignHCenter);

    connect(CmdConferma, &QPushButton::clicked, this, &FrmSelezione::CmdConferma_Click);
    connect(Timer1, &QTimer::timeout, this, &FrmSelezione::Timer1_Timer);
}

void FrmSelezione::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window; without this test such an event would reset the user's choices.
    if (!event->spontaneous()) Form_Load();
}

void FrmSelezione::Form_Load() {
    CmbSerialSpeed->clear();
    for (const int32_t speed : LinkChoice::SerialSpeeds)
        CmbSerialSpeed->addItem(QString::number(speed));
    CmbSerialSpeed->setCurrentText(QString::number(LinkChoice::DefaultSerialSpeed));
    // Set here so that every way of closing except OK leaves it set.
    Cancelled = true;
    CmbSelezione->setVisible(true);
    CmbSelezione->setCurrentIndex(LinkChoice::StoredLinkMode());
    // A fresh list at every showing, as the ports are now.
    CmbPorta->clear();
    FillPortList(LinkChoice::StoredPort());
    Timer1->start();
}

void FrmSelezione::Timer1_Timer() {
    // Restarted only after the refresh, so the next tick comes 100 ms after this one's work ends.
    Timer1->stop();
    // With nothing selected (no port at the opening) the list stays as it is.
    if (CmbPorta->currentIndex() >= 0) FillPortList(CmbPorta->currentData().toString().toStdString());
    Timer1->start();
}

void FrmSelezione::FillPortList(const std::string& port) {
    const std::vector<std::string> ports = PortLister();
    // Only the count is compared: one port replaced by another leaves the list as it is.
    if (CmbPorta->count() == static_cast<int>(ports.size())) return;
    CmbPorta->clear();
    for (const std::string& p : ports)
        CmbPorta->addItem(QString::fromStdString(p), QString::fromStdString(p));
    CmbPorta->setCurrentIndex(LinkChoice::PreselectedPort(ports, port));
    // A longer name widens the window: its least width is its title's, which
    // its layout does not raise by itself.
    resize(size().expandedTo(minimumSizeHint()));
}

void FrmSelezione::CmdConferma_Click() {
    Timer1->stop();
    Cancelled = false;
    // The combo index is the mode code, so the order of LinkChoice::LinkModes defines the codes.
    General::ModCom = static_cast<int16_t>(CmbSelezione->currentIndex());
    General::PortCom = CmbPorta->currentData().toString().toStdString();
    LinkChoice::StoreChoice(General::ModCom, General::PortCom);
    // A speed text that does not round to a 32-bit integer gives DefaultSerialSpeed.
    General::SerialSpeed = General::RoundToInt32(General::ValDbl(CmbSerialSpeed->currentText().toStdString()))
                               .value_or(LinkChoice::DefaultSerialSpeed);
    done(Accepted);
}

void FrmSelezione::reject() {
    Timer1->stop();
    QDialog::reject();
}
