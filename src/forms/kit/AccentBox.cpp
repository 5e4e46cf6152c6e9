#include "forms/kit/AccentBox.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

#include "forms/kit/BoxPaint.h"
#include "forms/kit/Palette.h"

namespace dsp::kit {

namespace {

constexpr int kRing = 2;
constexpr int kRadius = 6;
constexpr int kTitleTop = 16; // room for the title above the contents, inside the ring
const QPoint kTitleAt(17, 3); // the title text's top left
const QMargins kMargins(kRing, kRing + kTitleTop, kRing, kRing);

} // namespace

AccentBox::AccentBox(QWidget* parent) : GroupBox(parent) {
    keepOwnLook();
}

// QGroupBox works its margins out again from the style whenever its title, font or style
// changes, and a window style may give group boxes a styled background; this box has neither.
bool AccentBox::event(QEvent* e) {
    const bool done = GroupBox::event(e);
    switch (e->type()) {
    case QEvent::Polish:
    case QEvent::StyleChange:
    case QEvent::ContentsRectChange:
        keepOwnLook();
        break;
    default:
        break;
    }
    return done;
}

void AccentBox::keepOwnLook() {
    setAttribute(Qt::WA_StyledBackground, false);
    if (contentsMargins() != kMargins)
        setContentsMargins(kMargins);
}

void AccentBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PaintRoundBox(p, rect(), Field, kRing, Accent, kRadius);
    const QString text = title();
    if (text.isEmpty())
        return;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, AccentDark);
    const QRect where(kTitleAt, fontMetrics().size(Qt::TextShowMnemonic, text));
    style()->drawItemText(&p, where, Qt::AlignLeft | Qt::TextShowMnemonic, pal, isEnabled(), text,
                          QPalette::WindowText);
}

} // namespace dsp::kit
