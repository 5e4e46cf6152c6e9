#include "forms/kit/TrackBarLook.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include "forms/kit/BoxPaint.h"
#include "forms/kit/Palette.h"

namespace dsp::kit {

namespace {

const QColor kDisabled(0xC3, 0xC9, 0xD2);
const QColor kVolume(0x2B, 0x5C, 0x8A);
constexpr int kRing = 2; // the handle's ring

// Lengths include the ring. The volume look keeps its colour when disabled.
const TrackBarLook kLevel{4, 16, 5, 6, Accent, kDisabled};
const TrackBarLook kVolumeLook{6, 18, 5, 7, kVolume, kVolume};
const TrackBarLook kEqGain{4, 14, 6, 3, Accent, kDisabled};

bool Horizontal(const QStyleOptionSlider& o) {
    return o.orientation == Qt::Horizontal;
}

} // namespace

const TrackBarLook& TrackBarLookFor(const QString& name, Qt::Orientation orientation) {
    if (orientation == Qt::Vertical)
        return kEqGain;
    return name == QLatin1String("volume") ? kVolumeLook : kLevel;
}

QRect TrackBarGroove(const TrackBarLook& look, const QStyleOptionSlider& option) {
    const QRect r = option.rect;
    if (Horizontal(option))
        return QRect(r.x(), r.y() + (r.height() - look.groove) / 2, r.width(), look.groove);
    return QRect(r.x() + (r.width() - look.groove) / 2, r.y(), look.groove, r.height());
}

QRect TrackBarHandle(const TrackBarLook& look, const QStyleOptionSlider& option) {
    const QRect g = TrackBarGroove(look, option);
    const bool h = Horizontal(option);
    const int span = (h ? g.width() : g.height()) - look.handleLength;
    const int pos = QStyle::sliderPositionFromValue(option.minimum, option.maximum,
                                                    option.sliderPosition, span, option.upsideDown);
    const int thickness = look.groove + 2 * look.handleReach;
    if (h)
        return QRect(g.x() + pos, g.y() - look.handleReach, look.handleLength, thickness);
    return QRect(g.x() - look.handleReach, g.y() + pos, thickness, look.handleLength);
}

void PaintTrackBar(QPainter& p, const TrackBarLook& look, const QStyleOptionSlider& option) {
    const bool enabled = option.state & QStyle::State_Enabled;
    const QColor fill = enabled ? look.fill : look.disabledFill;
    const int grooveRadius = look.groove / 2;
    const QRect g = TrackBarGroove(look, option);
    const QRect handle = TrackBarHandle(look, option);
    PaintRoundBox(p, g, Line, 0, QColor(), grooveRadius);
    // The filled part runs from the low end to the handle's middle: the left of a horizontal
    // slider, the bottom of a vertical one.
    const QRect filled =
        Horizontal(option)
            ? QRect(g.topLeft(), QPoint(handle.x() + handle.width() / 2, g.bottom()))
            : QRect(QPoint(g.x(), handle.y() + handle.height() / 2 + 1), g.bottomRight());
    PaintRoundBox(p, filled, fill, 0, QColor(), grooveRadius);
    PaintRoundBox(p, handle, Field, kRing, fill, look.handleRadius);
}

} // namespace dsp::kit
