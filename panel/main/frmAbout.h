#pragma once

#include "ControlRegistry.h"
#include "OwnedDialog.h"
#include "SingleWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The about box: the versions of the program, of the link library and of the
// device. One instance, created hidden on first use; OK hides it.
class frmAbout : public OwnedDialog, public SingleWindow<frmAbout> {
    Q_OBJECT

public:
    ~frmAbout() override;

    // The program's version, major and minor number joined by ".", as the
    // box shows it and parameter files record it.
    static QString RCVersion();

    QLineEdit* txtRCVersion = nullptr;
    QLineEdit* txtRCVersionFile = nullptr; // the version a loaded parameter file was written by
    QLineEdit* txtValvecomVersion = nullptr;
    QLineEdit* THARTRevision = nullptr;
    QLineEdit* TDeviceRevision = nullptr;
    QLineEdit* TUniqueID = nullptr;
    ControlArray<QLabel> LbVar{"LbVar"}; // 572: the device's firmware version
    QLabel* LbRCVersion = nullptr;
    QLabel* LbValvecomVersion = nullptr;
    QPushButton* CmdOK = nullptr;

    void CmdOK_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend SingleWindow;
    frmAbout();
    void registerControls(); // frmAboutRegistry.cpp
    void Form_Load();
};
