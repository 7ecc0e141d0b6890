#pragma once

#include "ControlRegistry.h"
#include "CurveTable.h"
#include "LimitedCurve.h"
#include "SingleWindow.h"
#include "WindowHelpers.h"
#include "cLogo.h"

#include <QMainWindow>

#include <cstdint>
#include <string>

class CurvePicture;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

// "Customer Table": the characteristic curve of one channel, edited as
// numbers or on its picture and sent to the device. One window for both
// channels, opened modeless from the main window's "Table" buttons; Send and
// Cancel hide it. Each time it becomes the active window it shows the table
// as the device image holds it, read first when any word is not known.
class FrmTable : public QMainWindow, public SingleWindow<FrmTable> {
    Q_OBJECT

public:
    ~FrmTable() override;

    // What the main window's "Table" button of the channel does: the window
    // for that channel, with its editing rule, shown modeless and brought up.
    static void Open(int16_t channel);

    // 0 channel 1, any other value channel 2.
    int16_t Canale = 0;
    // Set at every activation; point picking waits for it.
    bool TabellaCaricata = false;
    // The vertical strip's caption with the stem ends; empty until one is chosen.
    std::string Intestazione;
    // The input signal range in mA, from the main window.
    float SegnaleMin = 4;
    float SegnaleMax = 20;
    // The editing rule: logged in and the channel not In Service.
    bool ModificaAbilitata = false;
    // The point a left-button drag moves, and the two points of a straight
    // line (Shift-click); -1 none.
    int16_t PuntoSel = -1;
    int16_t PuntoRetta1 = -1;
    int16_t PuntoRetta2 = -1;
    // The limited curve of the last drawing.
    CurveTable::LimitedCurve Limiti;

    // Boxes 13 to 34, for either channel: X(1)..X(11), then Y(1)..Y(11).
    ControlArray<QLineEdit> TBoxPar{"TBoxPar"};
    QGroupBox* Frame1 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label23 = nullptr;
    CurvePicture* PicCrv = nullptr;
    QWidget* PicAsseX = nullptr;
    QWidget* picAsseY = nullptr;
    cLogo LogoAsseX;
    cLogo LogoAsseY;
    QLabel* LbX = nullptr;
    QLabel* LbY = nullptr;
    QLabel* LbDialog = nullptr;
    QToolButton* CmdInvia = nullptr;
    QToolButton* CmdEsc = nullptr;
    QMenu* MnuFile = nullptr;
    QAction* MnuLoad = nullptr;
    QAction* MnuSave = nullptr;
    QAction* MnuTCurve = nullptr;

    // Sets the editing rule and the enabled state of the boxes and of Send.
    void SetAbilitazioneControlli();
    // Puts the points between p1 and p2 on a straight line, then sets both
    // to -1; nothing happens when they are equal.
    void GeneraRetta(int16_t& p1, int16_t& p2);
    // Draws the picture again from the boxes and the main window's limits.
    void DisegnaCurva();

    // What the user does: editing (FrmTableEditing.cpp), Send and Cancel
    // (FrmTableSend.cpp).
    void PicCrv_MouseDown(int button, int shift, double x, double y);
    void PicCrv_MouseMove(int button, int shift, double x, double y);
    void TBoxPar_LostFocus(int16_t index);
    void CmdInvia_Click();
    void CmdEsc_Click();

protected:
    void changeEvent(QEvent* event) override;
    // Esc cancels, as in every other window.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend SingleWindow;
    FrmTable();
    void registerControls(); // FrmTableRegistry.cpp
    void buildMenu();
    QWidget* buildPicture();
    QWidget* buildData();

    void Form_Activate();
    void CaricaTabella();
    void SelezionaPunto(float x, float y, int shift);
    // The points as the boxes show them.
    CurveTable::Points Punti() const;
    // Puts text into box address, shown from its start: a long text (a
    // straight line's "29.166668") would otherwise show its end only.
    void ShowInBox(int address, const QString& text);
    // Whether editing is allowed now.
    bool EditingAllowed() const;
    // Whether Send may go on; otherwise the status line says why not.
    bool TableSendable(std::array<int16_t, CurveTable::NumWords>& raw);
    // The status line, painted at once: the window waits for the device next.
    void Status(const QString& text);

    General::ActivationWatch activation_{this};
};
