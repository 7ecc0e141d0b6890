#pragma once

#include "GraphControls.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;
class clsGraph;

// The Qt ends of a clsGraph's attachments. Each link lives as a child of its
// control and goes with it; the owner keeps the controls as long as the graph.
namespace PlotLinks {

GraphLabel* Label(QLabel* label);
// A box placed over the plot: its positions are taken as pixels of plot and
// turned into its parent's. Move it freely: no layout must manage it.
GraphBox* Box(QLineEdit* box, const QWidget* plot);
// The unit list: a user's choice reaches graph.m_UmCombo_Click.
GraphUnitList* UnitList(QComboBox* list, clsGraph& graph);

} // namespace PlotLinks
