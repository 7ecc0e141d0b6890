// The curve table's editing: the enabling rule, typed values, the mouse and
// the straight line.
#include "CurvePicture.h"
#include "DeviceWords.h"
#include "FormState.h"
#include "FrmTable.h"
#include "General.h"
#include "LinkControls.h"
#include "NumberFormat.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int FirstX = DataDef::Par::CustomerCurve; // the boxes of channel 1's words, for either channel
constexpr int FirstY = FirstX + CurveTable::NumPoints;
constexpr int ShiftAlone = 1;
constexpr int LeftAlone = 1;

QString Hundredths(float v) {
    return QString::fromStdString(General::FormatNumber(v, "0.00"));
}

} // namespace

bool FrmTable::EditingAllowed() const {
    return General::PwdLevel >= 1 && !DataDef::IsInService(Canale);
}

void FrmTable::SetAbilitazioneControlli() {
    ModificaAbilitata = EditingAllowed();
    for (int a : TBoxPar.Indices())
        TBoxPar[a]->setEnabled(ModificaAbilitata);
    // Also run on the window's activation, which may come during a long operation.
    LinkControls::SetEnabled(CmdInvia, ModificaAbilitata);
    // A drag or a straight line under way ends with the right to edit.
    if (!ModificaAbilitata) PuntoSel = PuntoRetta1 = PuntoRetta2 = -1;
}

// Every loss of focus applies the rules, changed or not; switching to
// another window or opening the menu keeps the focus where it is.
bool FrmTable::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        for (int a : TBoxPar.Indices())
            if (watched == TBoxPar[a] && reason != Qt::ActiveWindowFocusReason &&
                reason != Qt::PopupFocusReason)
                TBoxPar_LostFocus(static_cast<int16_t>(a));
    }
    return QMainWindow::eventFilter(watched, event);
}

void FrmTable::TBoxPar_LostFocus(int16_t index) {
    // A box that loses the focus because editing has just been taken away
    // keeps the value it shows.
    if (!ModificaAbilitata) return;
    const float v = General::ValSng(TBoxPar[index]->text().toStdString());
    const CurveTable::Points points = Punti();
    const float limited = index >= FirstY ? CurveTable::LimitaY(points, index - FirstY, v)
                                          : CurveTable::LimitaX(points, index - FirstX, v);
    ShowInBox(index, Hundredths(limited));
    DisegnaCurva();
}

void FrmTable::PicCrv_MouseDown(int, int shift, double x, double y) {
    if (ModificaAbilitata) SelezionaPunto(static_cast<float>(x), static_cast<float>(y), shift);
}

// Of several points within reach the last one is taken; with Shift each is
// taken in turn.
void FrmTable::SelezionaPunto(float x, float y, int shift) {
    PuntoSel = -1;
    if (!TabellaCaricata) return;
    for (int k : CurveTable::PointsWithinReach(Punti(), x, y)) {
        if (shift != ShiftAlone) {
            PuntoSel = static_cast<int16_t>(k);
            PuntoRetta1 = PuntoRetta2 = -1;
        } else if (PuntoRetta1 == -1) {
            PuntoRetta1 = static_cast<int16_t>(k);
        } else {
            PuntoRetta2 = static_cast<int16_t>(k);
            GeneraRetta(PuntoRetta1, PuntoRetta2);
            DisegnaCurva();
        }
    }
}

void FrmTable::GeneraRetta(int16_t& p1, int16_t& p2) {
    if (p1 == p2) return;
    CurveTable::Points points = Punti();
    for (int i : CurveTable::StraightLine(points, p1, p2)) {
        ShowInBox(FirstX + i, QString::fromStdString(CurveTable::PlainText(points[i].X)));
        ShowInBox(FirstY + i, QString::fromStdString(CurveTable::PlainText(points[i].Y)));
    }
    p1 = p2 = -1;
}

void FrmTable::PicCrv_MouseMove(int button, int, double x, double y) {
    auto px = static_cast<float>(std::clamp(x, 0.0, 100.0));
    auto py = static_cast<float>(std::clamp(y, 0.0, 100.0));
    if (button == LeftAlone && PuntoSel >= 0 && PuntoSel < CurveTable::NumPoints) {
        const CurveTable::Points points = Punti();
        px = CurveTable::LimitaX(points, PuntoSel, px);
        py = CurveTable::LimitaY(points, PuntoSel, py);
        ShowInBox(FirstX + PuntoSel, Hundredths(px));
        ShowInBox(FirstY + PuntoSel, Hundredths(py));
        DisegnaCurva();
    }
    LbX->setText("X" + Hundredths(px));
    LbY->setText("Y" + Hundredths(py));
}
