#pragma once

#include <QColor>
#include <QPainter>

#include <vector>

#include "analyzer/AnalyzerEngine.h"
#include "analyzer/RtaPlot.h"

namespace dsp {

// What the analyzer draws on the EQ graph's plot, under the EQ curve: its level scale at the
// right edge, the kept traces as thin lines, the peak hold as a thin dashed line and the live
// trace as a line over a translucent area. Paint only paints.
class RtaOverlay {
public:
    static inline const QColor LiveColor{0, 150, 110};

    void SetFrame(AnalyzerFrame frame) { frame_ = std::move(frame); }
    const AnalyzerFrame& Frame() const { return frame_; }
    void SetScale(RtaScale scale) { scale_ = scale; }
    const RtaScale& Scale() const { return scale_; }
    void SetTraces(std::vector<RtaTrace> traces) { traces_ = std::move(traces); }

    void Paint(QPainter& painter, int width, int height) const;

private:
    void PaintScale(QPainter& painter, int width, int height) const;

    AnalyzerFrame frame_;
    RtaScale scale_;
    std::vector<RtaTrace> traces_;
};

} // namespace dsp
