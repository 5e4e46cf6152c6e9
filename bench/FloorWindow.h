#pragma once

// The floor program's window: the size of dsptuner's main window, holding as many widgets of
// each kind as dsptuner's main window (kTunerWindowCensus), as plain Qt widgets with the
// platform's own style: no style sheet, no palette, no custom painting, no timers. Like the
// real window it has tab widgets whose hidden pages are built, group boxes with controls
// placed by geometry, and a text in every control.

#include <QElapsedTimer>
#include <QWidget>

namespace dsp::bench {

class FloorWindow : public QWidget {
public:
    // clock: started when the program started; the first paint prints "<ms>  shown".
    explicit FloorWindow(const QElapsedTimer* clock = nullptr);

protected:
    bool event(QEvent* e) override;

private:
    void Build();

    const QElapsedTimer* clock_;
    bool shownTraced_ = false;
};

} // namespace dsp::bench
