#pragma once

#include "PlotSurface.h"
#include "clsGraph.h"

#include <string>
#include <vector>

// A drawing surface that keeps what is drawn since its last clear as data,
// in the view's units, with a font of fixed measures: every character 7
// pixels wide, a line 14 pixels high.
class RecordingSurface : public PlotSurface {
public:
    static constexpr double CharWidth = 7;
    static constexpr double LineHeight = 14;

    struct Drawn {
        PlotLine Line;
        PlotPen Pen;
    };
    struct Printed {
        double X;
        double Top;
        std::string Text;
        General::Rgb Colour;
    };

    explicit RecordingSurface(int width = 1000, int height = 500) : width_(width), height_(height) {}

    void Attach(clsGraph* graph) override { graph_ = graph; }
    int PixelWidth() const override { return width_; }
    int PixelHeight() const override { return height_; }
    double TextWidth(std::string_view text) const override { return CharWidth * double(text.size()); }
    double TextHeight(std::string_view) const override { return LineHeight; }
    void SetView(const ViewRect& view) override { view_ = view; }
    void Clear() override {
        lines_.clear();
        texts_.clear();
        ++clears_;
    }
    void Lines(std::span<const PlotLine> lines, const PlotPen& pen) override {
        for (const PlotLine& line : lines)
            lines_.push_back({line, pen});
    }
    void Text(double x, double top, std::string_view text, General::Rgb colour) override {
        texts_.push_back({x, top, std::string(text), colour});
    }
    void Flush() override { ++flushes_; }

    clsGraph* Graph() const { return graph_; }
    const ViewRect& View() const { return view_; }
    const std::vector<Drawn>& Drawings() const { return lines_; }
    const std::vector<Printed>& Texts() const { return texts_; }
    int Clears() const { return clears_; }
    int Flushes() const { return flushes_; }
    // Forgets what was drawn, as if the picture had been cleared.
    void Forget() {
        lines_.clear();
        texts_.clear();
    }

    // The lines drawn with a pen of this colour, dotted or not.
    std::vector<PlotLine> LinesIn(General::Rgb colour, bool dotted = false) const {
        std::vector<PlotLine> found;
        for (const Drawn& d : lines_)
            if (d.Pen.Colour == colour && d.Pen.Dotted == dotted) found.push_back(d.Line);
        return found;
    }
    std::vector<std::string> TextStrings() const {
        std::vector<std::string> found;
        for (const Printed& t : texts_)
            found.push_back(t.Text);
        return found;
    }

private:
    int width_;
    int height_;
    ViewRect view_;
    std::vector<Drawn> lines_;
    std::vector<Printed> texts_;
    int clears_ = 0;
    int flushes_ = 0;
    clsGraph* graph_ = nullptr;
};
