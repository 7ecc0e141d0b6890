// The trend window's legend: curve colours and ticks, trip lanes, and its
// layout for one or two channels.
#include "FrmGraf.h"

#include "AlertDialog.h"
#include "ColorSwatch.h"
#include "DataDef.h"
#include "General.h"
#include "TrendCurves.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>

// The trip lanes follow the trip boxes with the colours and ticks.
void FrmGraf::AggiornaCurve() {
    TrendCurves::ApplyLegend(
        Graph,
        [this](int curve) {
            const QColor c = PicColor[curve]->color();
            return General::Rgb{uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())};
        },
        [this](int curve) { return CkDraw[curve]->isChecked(); },
        TrendCurves::TripMask(DataDef::NumEV, [this](int trip) { return CkT[trip]->isChecked(); }));
}

void FrmGraf::SetInterfaBiMono(bool oneChannel, bool force) {
    if (oneChannel == LayoutMono && General::HwExt == LayoutHwExt && !force) return;
    TPosGraf[1]->setVisible(!oneChannel);
    for (int trip = 1; trip <= TrendCurves::Trips; ++trip) {
        if (oneChannel && TrendCurves::UntickedForOneChannel(trip)) CkT[trip]->setChecked(false);
        CkT[trip]->setVisible(TrendCurves::TripShown(trip, oneChannel, General::HwExt));
    }
    for (int curve = 1; curve <= TrendCurves::Count; ++curve) {
        if (!TrendCurves::InChannel2Row(curve)) continue;
        if (oneChannel) CkDraw[curve]->setChecked(false);
        PicColor[curve]->setVisible(!oneChannel);
        CkDraw[curve]->setVisible(!oneChannel);
    }
    for (int k = 3; k < 6; ++k)
        LbGrafAI[k]->setVisible(!oneChannel);
    LayoutMono = oneChannel;
    LayoutHwExt = General::HwExt;
}

// A cancelled choice keeps the colour the curve has. The dialog is the
// window's own, centred over it.
void FrmGraf::PicColor_Click(int curve) {
    ColorSwatch* box = PicColor[curve];
    QColorDialog dialog(box->color(), this);
    dialog.setWindowTitle(QStringLiteral("Color"));
    const ModalOver over(dialog, this);
    if (dialog.exec() != QDialog::Accepted) return;
    box->setColor(dialog.selectedColor());
    AggiornaCurve();
}
