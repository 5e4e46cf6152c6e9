#include "forms/kit/ChunkBar.h"

#include <QPainter>
#include <QStyle>
#include <cmath>

#include "forms/kit/BoxPaint.h"
#include "forms/kit/Palette.h"

namespace dsp::kit {

namespace {

constexpr int kBorder = 1;
constexpr int kRadius = 3;
constexpr int kHeight = 18;  // 16 inside the border
constexpr int kChunk = 8;    // a chunk's width
constexpr int kChunkGap = 1; // around each chunk
constexpr int kChunkStep = kChunk + 2 * kChunkGap;

} // namespace

ChunkBar::ChunkBar(QWidget* parent) : QProgressBar(parent) {}

// Room for seven chunks and four digits, as wide whatever the base style's chunks.
QSize ChunkBar::sizeHint() const {
    const int digits = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    return QSize(7 * kChunkStep + 4 * digits + 2 * kBorder, kHeight);
}

void ChunkBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PaintRoundBox(p, rect(), Panel, kBorder, Line, kRadius);

    // The done part: whole chunks from the left, the last one cut at the inside of the border.
    const QRect inside = rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
    const qint64 span = qint64(maximum()) - minimum();
    const double done = span == 0 ? 0.5 : double(qint64(value()) - minimum()) / double(span);
    const int doneWidth = int(inside.width() * done);
    const int chunks = int(std::ceil(double(doneWidth) / kChunkStep));
    p.save();
    p.setClipRect(inside);
    for (int i = 0; i < chunks; ++i)
        p.fillRect(QRect(inside.x() + i * kChunkStep + kChunkGap, inside.y() + kChunkGap, kChunk,
                         inside.height() - 2 * kChunkGap),
                   Accent);
    p.restore();

    if (isTextVisible()) {
        const QString label = text();
        const QRect where = QStyle::alignedRect(layoutDirection(), Qt::AlignCenter,
                                                fontMetrics().size(0, label), inside);
        style()->drawItemText(&p, where, alignment() | Qt::TextSingleLine, palette(), isEnabled(),
                              label, QPalette::Text);
    }
}

} // namespace dsp::kit
