#pragma once

#include "GraphControls.h"
#include "RecordingSurface.h"
#include "clsGraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

// Recording stand-ins for the owner's controls, a clock the test moves, and
// an engine on a recording surface.

struct FakeLabel : GraphLabel {
    void SetCaption(const std::string& text) override { Caption = text; }
    void SetVisible(bool visible) override { Visible = visible; }
    std::string Caption;
    bool Visible = true;
};

struct FakeBox : GraphBox {
    void SetText(const std::string& text) override { Text = text; }
    void SetVisible(bool visible) override { Visible = visible; }
    void SetBottom(double y) override { Bottom = y; }
    void SetLeft(double x) override { Left = x; }
    void FitWidth() override { Fitted = true; }
    std::string Text;
    bool Visible = true;
    double Bottom = std::numeric_limits<double>::quiet_NaN();
    double Left = std::numeric_limits<double>::quiet_NaN();
    bool Fitted = false;
};

struct FakeUnitList : GraphUnitList {
    void Insert(int position, const std::string& name) override {
        Items.insert(Items.begin() + std::min<std::ptrdiff_t>(position, std::ssize(Items)), name);
    }
    int Selected() const override { return Chosen; }
    std::vector<std::string> Items;
    int Chosen = -1;
};

struct FakeStrip : CaptionStrip {
    void Caption(const std::string& text) override { Text = text; }
    void SetDirHor() override { Horizontal = true; }
    void Draw() override { ++Draws; }
    std::string Text;
    bool Horizontal = false;
    int Draws = 0;
};

// An engine on a 1000 x 500 recording surface, with a clock the test sets.
class GraphTest : public ::testing::Test {
protected:
    GraphTest() : graph_([this] { return now_; }) { graph_.SetPicture(&surface_); }

    // The trend window's first unit: percent with one decimal.
    void PercentUnit() {
        graph_.SetMUCombo(&units_);
        graph_.SetMUName(0, "Position (%)");
        graph_.SetMUScale(0, 0.01);
        graph_.SetMUForm(0, "0.0", "%");
    }
    // Plain curves 1..n, enabled, scale 1, each its own colour.
    void PlainCurves(int n) {
        graph_.NumCurve(n);
        for (int c = 1; c <= n; ++c) {
            graph_.SetCurveScale(c, 1.0);
            graph_.SetCurveEnabled(c, true);
            graph_.SetCurveColor(c, Colour(c));
        }
    }
    static General::Rgb Colour(int c) { return {uint8_t(10 * c), 0, uint8_t(200 - c)}; }
    void Add(std::vector<int64_t> sample) { graph_.AddPoint(sample); }
    // The view set directly, as a zoom would leave it.
    void View(double left, double width, double top = FullViewTop, double height = FullViewHeight) {
        graph_.ZoomAllVert();
        graph_.ZoomFinestra(left, top, left + width, top + height);
        graph_.RefreshView();
    }
    // Width of a text on the surface in time units, height in Y units.
    double W(const std::string& text) const {
        return RecordingSurface::CharWidth * double(text.size()) * graph_.View().ScaleWidth /
               surface_.PixelWidth();
    }
    double H() const {
        return RecordingSurface::LineHeight * -graph_.View().ScaleHeight / surface_.PixelHeight();
    }

    int64_t now_ = 1'000'000;
    RecordingSurface surface_;
    FakeUnitList units_;
    clsGraph graph_;
};
