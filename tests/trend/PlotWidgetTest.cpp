#include "PlotWidget.h"
#include "OffscreenApp.h"
#include "PlotLinks.h"
#include "Settled.h"
#include "cLogo.h"
#include "clsGraph.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

constexpr General::Rgb ActColour{0, 0, 255};
constexpr General::Rgb ReqColour{255, 0, 0};
constexpr General::Rgb InputColour{0, 160, 0};
constexpr General::Rgb DeltaColour{128, 128, 128};

void Mouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPointF at) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, at, widget->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button,
                      held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

int CountPixels(const QImage& image, QRect area, QColor colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

// A plot as a trend window lays it out: the value strip left of the
// picture, the time strip under it, trip boxes at the left edge, the
// read-outs in a row below and the unit list beside them.
class PlotWindow : public ::testing::Test {
protected:
    PlotWindow() {
        OffscreenApp();
        window_ = std::make_unique<QWidget>();
        window_->setWindowTitle("Plot");
        auto* grid = new QGridLayout(window_.get());
        grid->setContentsMargins(36, 6, 6, 6);
        grid->setSpacing(0);
        picAsseY_ = new QFrame;
        picAsseY_->setFixedWidth(22);
        plot_ = new PlotWidget;
        plot_->setFixedSize(900, 380);
        PicAsseX_ = new QFrame;
        PicAsseX_->setFixedHeight(22);
        // Captions in white: they start on the black end of the gradient.
        for (QFrame* strip : {picAsseY_, PicAsseX_}) {
            QPalette palette = strip->palette();
            palette.setColor(QPalette::WindowText, Qt::white);
            strip->setPalette(palette);
        }
        grid->addWidget(picAsseY_, 0, 0);
        grid->addWidget(plot_, 0, 1);
        grid->addWidget(PicAsseX_, 1, 1);

        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 6, 0, 0);
        row->setSpacing(8);
        const auto caption = [row](const char* text) { row->addWidget(new QLabel(text)); };
        const auto readOut = [row](const char* text) {
            auto* label = new QLabel(text);
            label->setMinimumWidth(110);
            row->addWidget(label);
            return label;
        };
        caption("DELTA");
        LbDTime_ = readOut("0.000 sec");
        LbDPerc_ = readOut("100.00 %");
        caption("CURSOR");
        LbY_ = readOut("");
        LbX_ = readOut("");
        LbDateTime_ = readOut("");
        LbDateTime_->setMinimumWidth(150);
        caption("Y - AXIS");
        CmbUmGraph_ = new QComboBox;
        row->addWidget(CmbUmGraph_);
        row->addStretch();
        grid->addLayout(row, 2, 0, 1, 2);

        // Owned by the window, outside any layout: the engine moves them.
        for (int i = 0; i < TripBoxes; ++i) {
            txtTrip_[std::size_t(i)] = new QLineEdit(QStringLiteral("T%1").arg(i + 1), window_.get());
            txtTrip_[std::size_t(i)]->setGeometry(4, 0, 28, 18);
        }
        txtToolTip_ = new QLineEdit(window_.get());
        txtToolTip_->setReadOnly(true);
        txtToolTip_->hide();

        graph_.SetPicture(plot_);
        graph_.SetCoordLabel(PlotLinks::Label(LbX_), PlotLinks::Label(LbY_));
        graph_.SetDeltaLabel(PlotLinks::Label(LbDTime_), PlotLinks::Label(LbDPerc_));
        graph_.SetDateTimeLabel(PlotLinks::Label(LbDateTime_));
        graph_.SetToolTip(PlotLinks::Box(txtToolTip_, plot_));
        for (int i = 0; i < TripBoxes; ++i)
            graph_.SetLabelStatus(PlotLinks::Box(txtTrip_[std::size_t(i)], plot_), i);
        timeStrip_.DrawingObject(PicAsseX_);
        valueStrip_.DrawingObject(picAsseY_);
        graph_.SetCoordPicture(&timeStrip_, &valueStrip_);
        graph_.SetMUCombo(PlotLinks::UnitList(CmbUmGraph_, graph_));
        graph_.SetMUName(0, "Position (%)");
        graph_.SetMUScale(0, 0.01);
        graph_.SetMUForm(0, "0.0", "%");
        graph_.SetMUName(1, "An.Input (4-20mA)");
        graph_.SetMUScale(1, 0.0016);
        graph_.SetMUOffset(1, 4);
        graph_.SetMUForm(1, "0.0", "mA");
        std::vector<std::string> texts = {"No Errors", "Trip 1", "Trip 2"};
        graph_.SetEventStrings(texts);
    }

    ~PlotWindow() override { graph_.SetPicture(nullptr); }

    // 30 s of a two-channel live trend at 25 ms: channel 1 follows a ramp
    // and a sine, its demand steps, an input drifts, trip 1 and error
    // code 1 come and go.
    void Samples() {
        graph_.NumCurve(6);
        const General::Rgb colours[] = {ActColour, ReqColour, InputColour};
        for (int c = 1; c <= 3; ++c) {
            graph_.SetCurveScale(c, c == 3 ? 0.625 : 1.0);
            graph_.SetCurveOffset(c, c == 3 ? -2500 : 0);
            graph_.SetCurveColor(c, colours[c - 1]);
            graph_.SetCurveEnabled(c, true);
        }
        graph_.SetCurveDeadBand(2, 300);
        graph_.SetCurveType(4, CurveErrorCode, 1, 0);
        graph_.SetCurveType(5, CurveTripBits, 0, 0);
        graph_.SetCurveType(6, CurveDifference, 1, 2);
        graph_.SetCurveOffset(6, 2000);
        graph_.SetCurveColor(6, DeltaColour);
        for (int c = 4; c <= 6; ++c)
            graph_.SetCurveEnabled(c, true);
        graph_.SetCurveVisibleMask(0x0041); // trip 1, both bytes of a 6-valve device
        for (int i = 0; i <= 1200; ++i) {
            const double t = i * 0.025;
            const int64_t demand = t < 10 ? 2000 : t < 20 ? 7000 : 4500;
            const double settling = t < 10 ? 0 : std::exp(-(t < 20 ? t - 10 : t - 20) / 1.5);
            const int64_t actual = int64_t(double(demand) - 1200 * settling + 150 * std::sin(t * 2.1));
            const int64_t input = 4000 + int64_t(8000 + 2500 * std::sin(t / 4));
            const int64_t code = t > 12 && t < 17 ? 1 : 0;
            const int64_t trips = t > 12 && t < 17 ? 0x0041 : 0;
            graph_.AddPoint(std::vector<int64_t>{25 * i, actual, demand, input, code, trips});
        }
    }

    void Show() {
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        CmbUmGraph_->setCurrentIndex(0);
        graph_.m_UmCombo_Click();
        graph_.ZoomAll(30000);
    }

    std::unique_ptr<QWidget> window_;
    PlotWidget* plot_ = nullptr;
    QFrame* picAsseY_ = nullptr;
    QFrame* PicAsseX_ = nullptr;
    QLabel *LbDTime_ = nullptr, *LbDPerc_ = nullptr, *LbX_ = nullptr, *LbY_ = nullptr, *LbDateTime_ = nullptr;
    QComboBox* CmbUmGraph_ = nullptr;
    std::array<QLineEdit*, TripBoxes> txtTrip_{};
    QLineEdit* txtToolTip_ = nullptr;
    cLogo timeStrip_, valueStrip_;
    clsGraph graph_;
};

TEST_F(PlotWindow, ShowsCurvesGridLabelsAndTheMeasuringLine) {
    Samples();
    Show();
    // A right drag from 5 s at 20 % to 22 s at 70 %.
    const ViewRect& view = graph_.View();
    const QPointF from(view.PixelX(5000, plot_->width()), view.PixelY(2000, plot_->height()));
    const QPointF to(view.PixelX(22000, plot_->width()), view.PixelY(7000, plot_->height()));
    Mouse(plot_, QEvent::MouseButtonPress, Qt::RightButton, from);
    Mouse(plot_, QEvent::MouseMove, Qt::RightButton, to);
    EXPECT_EQ(LbDTime_->text(), "17.000sec");
    EXPECT_EQ(LbDPerc_->text(), "50.0%");
    EXPECT_EQ(LbX_->text(), "22.000s");
    EXPECT_EQ(LbY_->text(), "70.0%");
    EXPECT_EQ(LbDateTime_->text(), "01/01/2000 00:00:22");
    EXPECT_EQ(valueStrip_.Caption(), "Position (%)");

    const QImage shot = window_->grab().toImage();
    const QImage picture = plot_->grab().toImage();
    const QRect inner = picture.rect().adjusted(2, 2, -2, -2);
    EXPECT_GT(CountPixels(picture, inner, QColor(0, 0, 255)), 500);      // channel 1
    EXPECT_GT(CountPixels(picture, inner, QColor(255, 0, 0)), 500);      // its demand, labels, the line
    EXPECT_GT(CountPixels(picture, inner, QColor(0, 160, 0)), 500);      // the input
    EXPECT_GT(CountPixels(picture, inner, QColor(220, 220, 220)), 2000); // grid
    EXPECT_GT(CountPixels(picture, inner, QColor(100, 100, 255)), 50);   // trip 1 trace
    // The measuring line runs from the press point to the pointer.
    const QPointF mid = (from + to) / 2;
    EXPECT_GT(CountPixels(picture, QRect(mid.toPoint() - QPoint(2, 2), QSize(5, 5)), QColor(255, 0, 0)), 0);
    // Trip 1's box stands at its lane, the others are hidden.
    EXPECT_TRUE(txtTrip_[0]->isVisible());
    EXPECT_FALSE(txtTrip_[1]->isVisible());
    const int lane =
        plot_->mapTo(window_.get(), QPointF(0, view.PixelY(6000, plot_->height()))).toPoint().y();
    EXPECT_NEAR(txtTrip_[0]->geometry().bottom() + 1, lane + 7, 2);

    const QString folder = qEnvironmentVariable("VALVEPANEL_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        ASSERT_TRUE(shot.save(QDir(folder).filePath("plot-engine.png")));
    }

    Mouse(plot_, QEvent::MouseButtonRelease, Qt::RightButton, to);
    EXPECT_FALSE(graph_.Interaction().LineDrawn);
    const QImage after = plot_->grab().toImage();
    EXPECT_EQ(CountPixels(after, QRect(mid.toPoint() - QPoint(2, 2), QSize(5, 5)), QColor(255, 0, 0)), 0);
    EXPECT_EQ(LbDTime_->text(), "17.000sec");
}

TEST_F(PlotWindow, EventUnderThePointerShowsItsTooltipBesideIt) {
    Samples();
    Show();
    // Code 1 came after 12 s: the change is listed at the sample before it.
    const double x = graph_.Events()[1].X;
    ASSERT_EQ(graph_.EventCount(), 2);
    const ViewRect& view = graph_.View();
    const QPointF at(view.PixelX(x, plot_->width()), 100);
    Mouse(plot_, QEvent::MouseMove, Qt::NoButton, at);
    EXPECT_TRUE(txtToolTip_->isVisible());
    EXPECT_EQ(txtToolTip_->text(), "No Errors -> Trip 1 on Ch 1");
    const QPoint pointer = plot_->mapTo(window_.get(), at.toPoint());
    EXPECT_NEAR(txtToolTip_->x(), pointer.x() + 3, 1);
    EXPECT_NEAR(txtToolTip_->geometry().bottom() + 1, pointer.y() - 2, 1);
    EXPECT_GE(txtToolTip_->width(), txtToolTip_->fontMetrics().horizontalAdvance(txtToolTip_->text()));
    Mouse(plot_, QEvent::MouseMove, Qt::NoButton, QPointF(at.x() + 40, 100));
    EXPECT_FALSE(txtToolTip_->isVisible());
}

TEST_F(PlotWindow, LeftDragZoomsToTheRectangleDrawnOverThePlot) {
    Show();
    const ViewRect before = graph_.View();
    Mouse(plot_, QEvent::MouseButtonPress, Qt::LeftButton, {100, 100});
    Mouse(plot_, QEvent::MouseMove, Qt::LeftButton, {500, 300});
    EXPECT_TRUE(graph_.Interaction().RectDrawn);
    const QImage band = plot_->grab().toImage();
    EXPECT_EQ(band.pixelColor(300, 100), QColor(255, 0, 0));
    EXPECT_EQ(band.pixelColor(500, 200), QColor(255, 0, 0));
    Mouse(plot_, QEvent::MouseButtonRelease, Qt::LeftButton, {500, 300});
    const ViewRect& v = graph_.View();
    EXPECT_DOUBLE_EQ(v.ScaleLeft, before.UserX(100, 900));
    EXPECT_DOUBLE_EQ(v.Right(), before.UserX(500, 900));
    EXPECT_DOUBLE_EQ(v.ScaleTop, before.UserY(100, 380));
    EXPECT_DOUBLE_EQ(v.Bottom(), before.UserY(300, 380));
}

TEST_F(PlotWindow, ArrowKeysOnThePlotMoveTheView) {
    Show();
    plot_->setFocus();
    const double left = graph_.View().ScaleLeft;
    QTest::keyClick(plot_, Qt::Key_Right);
    const double step =
        QFontMetricsF(plot_->font()).horizontalAdvance("00000") * graph_.View().ScaleWidth / 900;
    EXPECT_DOUBLE_EQ(graph_.View().ScaleLeft, left + step);
    QTest::keyClick(plot_, Qt::Key_A);
    EXPECT_DOUBLE_EQ(graph_.View().ScaleLeft, left + step);
    EXPECT_EQ(PlotWidget::KeyCode(Qt::Key_Up), clsGraph::KeyUp);
    EXPECT_EQ(PlotWidget::KeyCode(Qt::Key_Escape), 0);
}

TEST_F(PlotWindow, ChoosingAUnitInTheListSwitchesTheValueStrip) {
    Show();
    CmbUmGraph_->setCurrentIndex(1);
    emit CmbUmGraph_->activated(1);
    EXPECT_EQ(graph_.YScale(), 1);
    EXPECT_EQ(valueStrip_.Caption(), "An.Input (4-20mA)");
    Mouse(plot_, QEvent::MouseMove, Qt::NoButton, {450, graph_.View().PixelY(10000, 380)});
    EXPECT_EQ(LbY_->text(), "20.0mA");
}

TEST_F(PlotWindow, AResizedPlotIsDrawnAgainAtItsNewSize) {
    Show();
    const ViewRect before = graph_.View();
    plot_->setFixedSize(600, 300);
    ASSERT_TRUE(Settle::Window(window_.get()));
    EXPECT_EQ(plot_->Image().size(), QSize(600, 300));
    EXPECT_DOUBLE_EQ(graph_.View().ScaleWidth, before.ScaleWidth);
}

// An image surface that keeps the part of the image each pass showed again.
class ShownParts : public ImageSurface {
public:
    using ImageSurface::ImageSurface;
    std::vector<QRect> Parts;

protected:
    void Shown(const QRect& changed) override { Parts.push_back(changed); }
};

// A full pass shows the whole picture again; the pass of a new sample only
// the columns of its segment, which hold every pixel it set; a pass with
// nothing new shows nothing.
TEST(ImageSurface, APassShowsAgainOnlyThePartItChanged) {
    OffscreenApp();
    ShownParts picture(QSize(1000, 400));
    picture.SetFont(QFont());
    clsGraph graph;
    graph.SetPicture(&picture);
    graph.NumCurve(1);
    graph.SetCurveScale(1, 1.0);
    graph.SetCurveColor(1, ActColour);
    graph.SetCurveEnabled(1, true);
    graph.SetCurveDeadBand(1, 200);
    for (const int64_t t : {0, 1000})
        graph.AddPoint(std::vector<int64_t>{t, 2000 + t});
    graph.ZoomAll(10000);
    ASSERT_EQ(picture.Parts, std::vector<QRect>{picture.Image().rect()});

    picture.Parts.clear();
    const QImage before = picture.Image().copy();
    graph.AddPoint(std::vector<int64_t>{2000, 8000});
    graph.DisegnaCurve();
    ASSERT_EQ(picture.Parts.size(), 1u);
    const QRect part = picture.Parts[0];
    EXPECT_LT(part.width(), picture.Image().width() / 5);
    int changed = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (picture.Image().pixel(x, y) != before.pixel(x, y)) {
                ++changed;
                EXPECT_TRUE(part.contains(x, y)) << x << ", " << y;
            }
    EXPECT_GT(changed, 0);

    picture.Parts.clear();
    graph.DisegnaCurve();
    EXPECT_EQ(picture.Parts, std::vector<QRect>{});
}

TEST(PlotWidget, GoingBeforeItsGraphDetachesItself) {
    OffscreenApp();
    clsGraph graph;
    auto plot = std::make_unique<PlotWidget>();
    graph.SetPicture(plot.get());
    EXPECT_EQ(plot->Graph(), &graph);
    plot.reset();
    EXPECT_THROW(graph.RefreshView(), std::logic_error);
}

} // namespace
