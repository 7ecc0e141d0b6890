#pragma once

#include "GraphRecords.h"

#include <span>
#include <string_view>

class clsGraph;

struct PlotPen {
    General::Rgb Colour;
    int Width = 1; // pixels
    bool Dotted = false;
    bool operator==(const PlotPen&) const = default;
};

struct PlotLine {
    double X1 = 0;
    double Y1 = 0;
    double X2 = 0;
    double Y2 = 0;
    bool operator==(const PlotLine&) const = default;
};

// The picture a clsGraph draws on: its size, its font's measures and the
// drawing calls, all in the view's user units. The program's surface paints
// into a cached image (ImageSurface); tests record the calls.
class PlotSurface {
public:
    virtual ~PlotSurface() = default;

    // The graph whose mouse events this surface hands on; nullptr detaches it.
    virtual void Attach(clsGraph* graph) = 0;

    virtual int PixelWidth() const = 0;
    virtual int PixelHeight() const = 0;
    // Width of a text and height of one line of it in the surface's font, in pixels.
    virtual double TextWidth(std::string_view text) const = 0;
    virtual double TextHeight(std::string_view text) const = 0;

    // The user scale of the drawing calls that follow.
    virtual void SetView(const ViewRect& view) = 0;
    // Fills the surface with its background.
    virtual void Clear() = 0;
    virtual void Lines(std::span<const PlotLine> lines, const PlotPen& pen) = 0;
    // A text with its top-left corner at (x, top).
    virtual void Text(double x, double top, std::string_view text, General::Rgb colour) = 0;
    // A drawing pass is complete: show what was drawn.
    virtual void Flush() = 0;
};
