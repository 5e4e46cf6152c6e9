#include "analyzer/ui/RtaLevelMeter.h"

#include <QPainter>

#include <algorithm>

namespace dsp {

namespace {

constexpr double FloorDb = -60;
constexpr qint64 ClipHoldMs = 2000;
// How long the last level stays shown while the input delivers nothing.
constexpr qint64 EmptyHoldMs = 300;

double Fraction(double db) {
    return std::clamp((db - FloorDb) / -FloorDb, 0.0, 1.0);
}

QString Number(double db) {
    return db <= SilenceDbfs ? QStringLiteral("-inf") : QString::number(db, 'f', 1);
}

} // namespace

RtaLevelMeter::RtaLevelMeter(QWidget* parent) : QWidget(parent) {
    setObjectName("RtaLevelMeter");
    setMinimumHeight(18);
}

void RtaLevelMeter::SetReading(const LevelReading& reading) {
    if (reading.samples > 0) {
        sinceSamples_.start();
    } else if (sinceSamples_.isValid() && sinceSamples_.elapsed() < EmptyHoldMs) {
        return;
    }
    reading_ = reading;
    if (reading.clipped) {
        sinceClip_.start();
    }
    update();
}

bool RtaLevelMeter::ClipLit() const {
    return sinceClip_.isValid() && sinceClip_.elapsed() < ClipHoldMs;
}

void RtaLevelMeter::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int clipW = 30, textW = 80;
    const QRect bar(0, 2, width() - clipW - textW - 8, height() - 4);
    p.fillRect(bar, QColor(40, 40, 40));
    const int rmsW = int(bar.width() * Fraction(reading_.rmsDbfs));
    const QColor green(60, 190, 90), amber(230, 170, 40);
    p.fillRect(QRect(bar.left(), bar.top(), rmsW, bar.height()),
               reading_.rmsDbfs > -6 ? amber : green);
    const int peakX = bar.left() + int(bar.width() * Fraction(reading_.peakDbfs));
    p.setPen(QPen(Qt::white, 2));
    if (reading_.peakDbfs > FloorDb) {
        p.drawLine(peakX, bar.top(), peakX, bar.bottom());
    }
    p.setPen(palette().color(QPalette::WindowText));
    QFont f = font();
    f.setPixelSize(10);
    p.setFont(f);
    p.drawText(QRect(bar.right() + 4, 0, textW, height()), Qt::AlignLeft | Qt::AlignVCenter,
               Number(reading_.rmsDbfs) + " / " + Number(reading_.peakDbfs));
    const QRect clip(width() - clipW, 2, clipW, height() - 4);
    p.fillRect(clip, ClipLit() ? QColor(220, 30, 30) : QColor(90, 40, 40));
    p.setPen(Qt::white);
    p.drawText(clip, Qt::AlignCenter, QStringLiteral("CLIP"));
}

} // namespace dsp
