#pragma once

#include <QElapsedTimer>
#include <QWidget>

#include "analyzer/Levels.h"

namespace dsp {

// The input level: a bar for the RMS level, a tick for the peak, both in dBFS from -60 to 0,
// with their numbers, and a red clip mark that stays lit for two seconds after a clip. A
// reading that covers no samples (the input's buffer came late) keeps the last level shown
// for a moment instead of flickering to silence.
class RtaLevelMeter : public QWidget {
    Q_OBJECT
public:
    explicit RtaLevelMeter(QWidget* parent = nullptr);

    void SetReading(const LevelReading& reading);
    bool ClipLit() const;
    const LevelReading& Reading() const { return reading_; }

    QSize sizeHint() const override { return {220, 18}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    LevelReading reading_;
    QElapsedTimer sinceClip_;
    QElapsedTimer sinceSamples_;
};

} // namespace dsp
