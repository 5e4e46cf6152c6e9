#pragma once

// Pictures of the EQ graph as shown: a PNG at twice the screen's resolution and an SVG drawn
// from the graph's own geometry (grid, axis labels, curve, band points).

#include <QString>
#include <string>

class QMenu;

namespace dsp {

class EqGraph;

// Writes the graph widget (plot and axis labels) as a PNG at 2x; false with the reason.
bool SaveGraphPng(EqGraph& graph, const QString& path, QString* error = nullptr);

// The graph as SVG text.
std::string GraphSvgOf(const EqGraph& graph);
bool SaveGraphSvg(const EqGraph& graph, const QString& path, QString* error = nullptr);

// Adds "Save graph as PNG…" and "Save graph as SVG…" to the EQ graph's right-click menu; each
// asks for a file and saves the picture. chinese: the interface's language.
void AddGraphPictureActions(QMenu* menu, EqGraph* graph, bool chinese);

} // namespace dsp
