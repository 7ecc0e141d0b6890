#pragma once

#include <string>

// The controls of its owner window that a clsGraph writes to or reads, each
// held by reference and never owned. The Qt ends are in PlotLinks.h and cLogo.h.

// A label: the coordinate, delta, date-time, debug and event labels.
class GraphLabel {
public:
    virtual ~GraphLabel() = default;
    virtual void SetCaption(const std::string& text) = 0;
    virtual void SetVisible(bool visible) = 0;
};

// A text box placed over the plot: the trip lane boxes and the event tooltip.
// Positions are pixels of the drawing surface.
class GraphBox {
public:
    virtual ~GraphBox() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetVisible(bool visible) = 0;
    // The box's lower edge at row y, its left edge at column x.
    virtual void SetBottom(double y) = 0;
    virtual void SetLeft(double x) = 0;
    // As wide as its text followed by two blanks.
    virtual void FitWidth() = 0;
};

// The measure-unit list. Its Qt end calls clsGraph::m_UmCombo_Click when the
// user chooses an entry.
class GraphUnitList {
public:
    virtual ~GraphUnitList() = default;
    virtual void Insert(int position, const std::string& name) = 0;
    // The chosen position, -1 for none.
    virtual int Selected() const = 0;
};

// An axis title strip (cLogo).
class CaptionStrip {
public:
    virtual ~CaptionStrip() = default;
    virtual void Caption(const std::string& text) = 0;
    virtual void SetDirHor() = 0;
    virtual void Draw() = 0;
};
