// The curve table window: its parts, its activation and its picture.
#include "FrmTable.h"

#include "ControlWrites.h"
#include "CurvePicture.h"
#include "CurveTableDrawing.h"
#include "DataDef.h"
#include "DeviceWords.h"
#include "FormControls.h"
#include "General.h"
#include "MemoryAccess.h"
#include "NumberFormat.h"
#include "OnScreen.h"
#include "PendingClicks.h"
#include "WindowHelpers.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using namespace DataDef::Par;

// The boxes are those of channel 1's words, for either channel.
constexpr int FirstBox = CustomerCurve;

constexpr uint32_t MidGrey = 0x808080; // as an OLE colour

// What the main window shows of the channel's word: the text of its box, the
// item selected in its list (-1 none).
std::string MainText(int16_t channel, int word) {
    const auto* box =
        Binding::Control<QLineEdit>(Window::Main, Family::TBoxPar, DataDef::ChannelPar(word, channel));
    return box ? box->text().toStdString() : std::string();
}
int MainItem(int16_t channel, Family list, int word) {
    const auto* items = Binding::Control<QComboBox>(Window::Main, list, DataDef::ChannelPar(word, channel));
    return items ? items->currentIndex() : -1;
}

} // namespace

FrmTable::FrmTable() {
    setWindowTitle(QStringLiteral("Customer Table"));
    buildMenu();
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(6, 2, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(buildPicture(), 1);
    layout->addWidget(buildData());
    setCentralWidget(central);
    // The picture about 700 x 480, the whole within a 1366 x 768 screen.
    resize(760, 680);

    // Both gradients end in mid grey rather than the button face, so that
    // the white captions read along the whole strip ("Stem Out" stands at
    // the top of the vertical one).
    for (cLogo* strip : {&LogoAsseY, &LogoAsseX})
        strip->EndColor(MidGrey);
    LogoAsseY.DrawingObject(picAsseY);
    LogoAsseY.Caption("Requested Position (%)");
    LogoAsseY.SetDirVer();
    LogoAsseX.DrawingObject(PicAsseX);
    LogoAsseX.Caption("     Signal Position (%)");
    LogoAsseX.SetDirHor();

    connect(PicCrv, &CurvePicture::MouseDown, this, &FrmTable::PicCrv_MouseDown);
    connect(PicCrv, &CurvePicture::MouseMove, this, &FrmTable::PicCrv_MouseMove);
    connect(PicCrv, &CurvePicture::Resized, this, &FrmTable::DisegnaCurva);
    // A click while an exchange lets window events run acts once it has ended.
    connect(CmdInvia, &QToolButton::clicked, this,
            [this] { PendingClicks::Run(CmdInvia, [this] { CmdInvia_Click(); }); });
    connect(CmdEsc, &QToolButton::clicked, this,
            [this] { PendingClicks::Run(CmdEsc, [this] { CmdEsc_Click(); }); });
    registerControls();
}

FrmTable::~FrmTable() {
    ControlRegistry::Forget(Window::Table);
}

void FrmTable::Open(int16_t channel) {
    FrmTable& window = instance();
    window.Canale = channel;
    window.SetAbilitazioneControlli();
    OnScreen::Open(&window);
}

void FrmTable::buildMenu() {
    // Tables are kept on the device only: the file entries have nothing to do.
    MnuFile = menuBar()->addMenu(QStringLiteral("File"));
    MnuFile->setObjectName(QStringLiteral("MnuFile"));
    MnuLoad = MnuFile->addAction(QStringLiteral("Load Table"));
    MnuSave = MnuFile->addAction(QStringLiteral("Save Table"));
    MnuTCurve = MnuFile->addAction(QStringLiteral("Load Theoric Curve"));
    for (QAction* entry : {MnuFile->menuAction(), MnuLoad, MnuSave, MnuTCurve})
        entry->setEnabled(false);
}

QWidget* FrmTable::buildPicture() {
    auto* area = new QWidget;
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);

    LbX = FormControls::PlainLabel();
    LbY = FormControls::PlainLabel();
    for (QLabel* readOut : {LbX, LbY})
        readOut->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("X100.00")) + 8);
    auto* readOuts = new QHBoxLayout;
    readOuts->addStretch();
    readOuts->addWidget(LbX);
    readOuts->addWidget(LbY);
    grid->addLayout(readOuts, 0, 1);

    // The strips' captions are white over a gradient from black.
    const auto strip = [] {
        auto* picture = new QWidget;
        QPalette palette = picture->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        picture->setPalette(palette);
        return picture;
    };
    picAsseY = strip();
    picAsseY->setFixedWidth(17);
    PicAsseX = strip();
    PicAsseX->setFixedHeight(18);
    PicCrv = new CurvePicture;
    PicCrv->setMinimumSize(400, 300);
    grid->addWidget(picAsseY, 1, 0);
    grid->addWidget(PicCrv, 1, 1);
    grid->addWidget(PicAsseX, 2, 1);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);
    return area;
}

QWidget* FrmTable::buildData() {
    auto* area = new QWidget;
    auto* layout = new QGridLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    LbDialog = FormControls::PlainLabel();
    layout->addWidget(LbDialog, 0, 0);

    Frame1 = new QGroupBox(QStringLiteral("Curve Data"));
    auto* rows = new QGridLayout(Frame1);
    rows->setHorizontalSpacing(3);
    Label13 = FormControls::PlainLabel(QStringLiteral("Signal % . . . . ."));
    Label23 = FormControls::PlainLabel(QStringLiteral("Req. Position %"));
    rows->addWidget(Label13, 0, 0);
    rows->addWidget(Label23, 1, 0);
    // Wide enough for the longest text the straight line gives between
    // points of the picture's range, nine significant digits, and for every
    // word the device holds ("-327.68").
    const int boxWidth = fontMetrics().horizontalAdvance(QStringLiteral("0.099999994")) + 10;
    for (int w = 0; w < CurveTable::NumWords; ++w) {
        auto* box = TBoxPar.Add(FirstBox + w, new QLineEdit);
        box->setFixedWidth(boxWidth);
        box->setAlignment(Qt::AlignRight);
        box->installEventFilter(this);
        rows->addWidget(box, w / CurveTable::NumPoints, 1 + w % CurveTable::NumPoints);
    }
    rows->setColumnStretch(1 + CurveTable::NumPoints, 1);
    layout->addWidget(Frame1, 1, 0);

    // A click takes the focus, so the box being typed in applies its rules
    // before the button acts.
    CmdEsc = FormControls::PictureButton(this, QStyle::SP_DialogCancelButton, "CmdEsc", "Cancel");
    CmdInvia = FormControls::PictureButton(this, QStyle::SP_DialogApplyButton, "CmdInvia", "Send");
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(CmdEsc);
    buttons->addWidget(CmdInvia);
    buttons->addStretch();
    layout->addLayout(buttons, 1, 1);
    layout->setColumnStretch(0, 1);
    return area;
}

// Activation: whenever the window becomes the active one, also on the way
// back from another window; not on the way back from a message of its own,
// which would throw the user's edits away.
void FrmTable::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (activation_.Activated(event)) Form_Activate();
}

void FrmTable::Form_Activate() {
    TabellaCaricata = true;
    PuntoSel = PuntoRetta1 = PuntoRetta2 = -1;
    const int first = CurveTable::WordAddress(Canale, 0);
    bool known = true;
    for (int w = 0; w < CurveTable::NumWords; ++w)
        known = known && DataDef::ParDefs[static_cast<std::size_t>(first + w)].Valid;
    if (!known) {
        Status(QStringLiteral("Reading Table..."));
        DataDef::ReadBlock(DataDef::AreaPar, first, CurveTable::NumWords);
    }
    CaricaTabella();
    LbDialog->clear();

    const auto mainNumber = [this](int word, float none) {
        const std::string text = MainText(Canale, word);
        return General::IsNumeric(text) ? General::ValSng(text) : none;
    };
    SegnaleMin = mainNumber(InputRangeLow, 4);
    SegnaleMax = mainNumber(InputRangeHigh, 20);

    if (const auto header = CurveTable::StemHeader(MainItem(Canale, Family::Cmb0Position, OperationMode)))
        Intestazione = *header;
    if (!Intestazione.empty()) {
        LogoAsseY.Caption(Intestazione);
        LogoAsseY.SetDirVer();
        LogoAsseY.Draw();
    }
    // A login, logout or service state changed elsewhere counts from here on too.
    SetAbilitazioneControlli();
    DisegnaCurva();
}

void FrmTable::CaricaTabella() {
    const int first = CurveTable::WordAddress(Canale, 0);
    for (int w = 0; w < CurveTable::NumWords; ++w) {
        const VarDef& def = DataDef::ParDefs[static_cast<std::size_t>(FirstBox + w)];
        const int32_t raw = DataDef::ParDefs[static_cast<std::size_t>(first + w)].Value;
        ShowInBox(FirstBox + w, QString::fromStdString(General::FormatScaled(def.Scale, raw, def.Fmt)));
    }
}

CurveTable::Points FrmTable::Punti() const {
    CurveTable::Points points;
    for (int k = 0; k < CurveTable::NumPoints; ++k)
        points[k] = {General::ValSng(TBoxPar[FirstBox + k]->text().toStdString()),
                     General::ValSng(TBoxPar[FirstBox + CurveTable::NumPoints + k]->text().toStdString())};
    return points;
}

void FrmTable::DisegnaCurva() {
    CurveTable::TablePicture picture;
    picture.Table = Punti();
    picture.SignalMin = SegnaleMin;
    picture.SignalMax = SegnaleMax;
    picture.CtrlSignalItem = MainItem(Canale, Family::Cmb0CtrlSignal, OperationMode);
    picture.PositionItem = MainItem(Canale, Family::Cmb0Position, OperationMode);
    // A limit is on in "Limit" or "Cut Off" mode with a number in its box.
    const auto limit = [this](int word) {
        const int mode = MainItem(Canale, Family::CmbOpzLim, word);
        const std::string text = MainText(Canale, word);
        if ((mode != 1 && mode != 2) || !General::IsNumeric(text)) return CurveTable::PositionLimit{};
        return CurveTable::PositionLimit{static_cast<CurveTable::LimitMode>(mode), General::ValSng(text)};
    };
    picture.Low = limit(LowLimit);
    picture.High = limit(HighLimit);
    Limiti = CurveTable::DrawTable(*PicCrv, picture);
}

void FrmTable::ShowInBox(int address, const QString& text) {
    TBoxPar[address]->setText(text);
    TBoxPar[address]->home(false);
}

void FrmTable::Status(const QString& text) {
    LbDialog->setText(text);
    LbDialog->repaint();
}
