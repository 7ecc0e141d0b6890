/*
 * Checks the gradient strip that cLogo paints into a frame handed to it by DrawingObject, by
 * grabbing that frame as an image and reading its pixels. The strip runs from the start colour to
 * the end colour in bands, left to right when horizontal and bottom to top otherwise. Colours may
 * be set before or after the frame is given. A paint counter on the frame shows which colour
 * changes repaint it. A caption is drawn over the gradient, reading upward on a vertical strip.
 */
#include "cLogo.h"
#include "OffscreenApp.h"
#include "Settled.h"

#include <QEvent>
#include <QFrame>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Colour words keep red in the low byte, as Earth's value for RGB(200, 100, 50) and the red word
// used below show.
constexpr uint32_t White = 0x00FFFFFF;
constexpr uint32_t Black = 0x00000000;
constexpr uint32_t Earth = 0x003264C8; // RGB(200, 100, 50)

// Counts the paint events of a picture.
class PaintCounter : public QObject {
public:
    int Paints = 0;

protected:
    // Every event is counted if it is a paint and then passed on, since returning false leaves the
    // frame to paint as usual.
    bool eventFilter(QObject*, QEvent* event) override {
        Paints += event->type() == QEvent::Paint;
        return false;
    }
};

class Strip : public ::testing::Test {
protected:
    // The offscreen application must exist before any widget is built.
    Strip() { OffscreenApp(); }
    void Picture(int w, int h) {
        picture_ = std::make_unique<QFrame>();
        picture_->setFixedSize(w, h);
        logo_.DrawingObject(picture_.get());
    }
    QImage Grab() { return picture_->grab().toImage(); }
    // Text is dark on a white strip, so a count of pixels with lightness under 128 tells whether
    // any caption was drawn in a region.
    int DarkPixels(const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y).lightness() < 128;
        return n;
    }

    cLogo logo_;
    std::unique_ptr<QFrame> picture_;
};

TEST_F(Strip, HorizontalGradientRunsFromTheStartColourAtTheLeft) {
    Picture(200, 22);
    logo_.SetDirHor();
    logo_.StartColor(Black);
    logo_.EndColor(Earth);
    const QImage image = Grab();
    EXPECT_EQ(image.pixelColor(0, 10), QColor(0, 0, 0));
    // Halfway along 200 pixels from black to (200, 100, 50) gives exactly (100, 50, 25), which
    // holds only if each band is a single pixel wide.
    EXPECT_EQ(image.pixelColor(100, 10), QColor(100, 50, 25)); // a band a pixel wide
    EXPECT_EQ(image.pixelColor(199, 10), QColor(199, 100, 50));
}

TEST_F(Strip, WideStripsHaveBandsOfSeveralPixels) {
    Picture(1020, 10);
    logo_.SetDirHor();
    logo_.EndColor(Earth);
    const QImage image = Grab();
    // At 1020 pixels the bands are 4 wide, so pixels 0 to 3 keep the start colour and pixels 4 to
    // 7 share the next band.
    EXPECT_EQ(image.pixelColor(3, 5), QColor(0, 0, 0)); // bands of 4 pixels
    EXPECT_EQ(image.pixelColor(4, 5), image.pixelColor(7, 5));
    EXPECT_NE(image.pixelColor(4, 5), image.pixelColor(3, 5));
}

TEST_F(Strip, VerticalGradientRunsUpFromTheStartColour) {
    Picture(22, 300);
    logo_.EndColor(Earth);
    const QImage image = Grab();
    // With no direction set the strip is vertical, and at 300 pixels high the bands are 2 pixels,
    // so the bottom two rows keep the start colour.
    EXPECT_EQ(image.pixelColor(10, 299), QColor(0, 0, 0)); // the two bottom bands
    EXPECT_EQ(image.pixelColor(10, 298), QColor(0, 0, 0));
    EXPECT_NE(image.pixelColor(10, 297), QColor(0, 0, 0));
    const QColor top = image.pixelColor(10, 0);
    EXPECT_NEAR(top.red(), 200, 2);
    EXPECT_NEAR(top.green(), 100, 1);
    EXPECT_NEAR(top.blue(), 50, 1);
}

TEST_F(Strip, EndColourDefaultsToThePicturesButtonFace) {
    Picture(300, 10);
    logo_.SetDirHor();
    // ButtonFace is only a marker, and the colour drawn comes from the frame's own palette.
    EXPECT_EQ(logo_.EndColor(), cLogo::ButtonFace);
    const QColor face = picture_->palette().color(QPalette::Button);
    const QColor right = Grab().pixelColor(299, 5);
    EXPECT_NEAR(right.red(), face.red(), 2);
    EXPECT_NEAR(right.green(), face.green(), 2);
    EXPECT_NEAR(right.blue(), face.blue(), 2);
}

TEST_F(Strip, AColourSetBeforeThePictureIsKept) {
    logo_.StartColor(0x000000FF); // red
    logo_.EndColor(0x000000FF);
    Picture(100, 10);
    logo_.SetDirHor();
    // Colours set before the frame was handed over are used once it arrives.
    EXPECT_EQ(Grab().pixelColor(50, 5), QColor(255, 0, 0));
}

TEST_F(Strip, OnlyANewColourRepaints) {
    Picture(100, 22);
    PaintCounter counter;
    picture_->installEventFilter(&counter); // sees the paints before the strip
    picture_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(picture_.get()));
    const auto painted = [&counter] { return counter.Paints; };
    int paints = 0;
    ASSERT_TRUE(Settle::Until(painted, &paints));
    logo_.StartColor(Black);
    int after = 0;
    ASSERT_TRUE(Settle::Until(painted, &after));
    // Black is already the default start colour, as the wide strip's first band shows, so setting
    // it again must not repaint.
    EXPECT_EQ(after, paints);
    logo_.StartColor(Earth);
    QTRY_VERIFY(counter.Paints > paints);
}

TEST_F(Strip, CaptionIsWrittenOverTheGradientReadingUpwardWhenVertical) {
    Picture(200, 22);
    logo_.SetDirHor();
    logo_.StartColor(White);
    logo_.EndColor(White);
    EXPECT_EQ(DarkPixels(Grab()), 0);
    logo_.Caption(" Time (s)");
    const QImage horizontal = Grab();
    // The caption lies bottom left in a band 16 pixels high, and the right half of the strip stays
    // white.
    EXPECT_GT(DarkPixels(horizontal.copy(0, 22 - 16, 80, 16)), 10);
    EXPECT_EQ(DarkPixels(horizontal.copy(100, 0, 100, 22)), 0); // neither centred nor stretched

    Picture(22, 200);
    logo_.SetDirVer();
    logo_.Caption("Position (%)");
    const QImage vertical = Grab();
    // On a vertical strip the caption runs upward from 16 pixels above the bottom, and the bottom
    // 15 rows stay clear.
    EXPECT_GT(DarkPixels(vertical.copy(0, 200 - 16 - 90, 22, 90)), 10); // upward from 16 above the bottom
    EXPECT_EQ(DarkPixels(vertical.copy(0, 200 - 15, 22, 15)), 0);
}

} // namespace
