#include "forms/kit/TrackBar.h"

#include <QPainter>
#include <QStyleOptionSlider>

#include "forms/kit/TrackBarLook.h"
#include "forms/kit/TrackBarStyle.h"

namespace dsp {

namespace {

// The least thickness of every track bar, whatever its look.
constexpr int kMinThickness = 16;

} // namespace

TrackBar::TrackBar(Qt::Orientation orientation, int min, int max, QWidget* parent)
    : QSlider(orientation, parent) {
    setRange(min, max);
    setSingleStep(1);
    setPageStep(1);
    setFocusPolicy(Qt::NoFocus);
    setStyle(kit::TrackBarStyle::instance());
    if (orientation == Qt::Horizontal)
        setMinimumHeight(kMinThickness);
    else
        setMinimumWidth(kMinThickness);
}

QSize TrackBar::sizeHint() const {
    const QSize hint = QSlider::sizeHint();
    return orientation() == Qt::Horizontal ? hint.expandedTo(QSize(0, kMinThickness))
                                           : hint.expandedTo(QSize(kMinThickness, 0));
}

void TrackBar::setLook(const QString& look) {
    if (look == look_)
        return;
    look_ = look;
    update();
}

void TrackBar::paintEvent(QPaintEvent*) {
    QStyleOptionSlider option;
    initStyleOption(&option);
    QPainter p(this);
    kit::PaintTrackBar(p, kit::TrackBarLookFor(look_, orientation()), option);
}

} // namespace dsp
