#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QPainter;
class QStyleOptionSlider;

namespace dsp::kit {

// The measures and colours of one track-bar look: a thin rounded groove across the middle, the
// part on the low side of the handle filled, a white rounded handle with a coloured ring.
struct TrackBarLook {
    int groove;       // the groove's thickness
    int handleLength; // along the groove
    int handleReach;  // how far the handle stands out past each side of the groove
    int handleRadius;
    QColor fill;         // the filled part and the handle's ring
    QColor disabledFill; // the same when the slider is disabled
};

// The look named by a track bar's "look" ("volume", "eqgain", "level"; any other name is
// "level" or, vertical, "eqgain").
const TrackBarLook& TrackBarLookFor(const QString& name, Qt::Orientation orientation);

// Where the groove and the handle lie in the slider: what is drawn is also what the mouse
// grabs.
QRect TrackBarGroove(const TrackBarLook& look, const QStyleOptionSlider& option);
QRect TrackBarHandle(const TrackBarLook& look, const QStyleOptionSlider& option);

// Draws groove, filled part and handle.
void PaintTrackBar(QPainter& p, const TrackBarLook& look, const QStyleOptionSlider& option);

} // namespace dsp::kit
