#pragma once

#include <QObject>
#include <QPointer>
#include <QThread>

#include <functional>
#include <vector>

#include "analyzer/Calibration.h"
#include "analyzer/Levels.h"
#include "analyzer/RtaPlot.h"
#include "analyzer/ui/RtaOverlay.h"

class QAbstractButton;

namespace dsp {

class AnalyzerCapture;
class EqGraphPlot;
class RtaPanel;
class SignalPlayer;

// The analyzer as a mode of the EQ graph. The RTA button switches it on and off; while on,
// the options panel is shown and the live trace (and the kept traces) are drawn on the plot
// under the EQ curve. Recording, the transforms and the generator run on a worker thread of
// their own; only painting is on the GUI thread. The generator stops when the window closes.
class RtaController : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // The window's language: true for Chinese.
        std::function<bool()> Chinese;
        // A modal message in the window's language (Chinese text, English text).
        std::function<void(const QString&, const QString&)> ShowMessage;
        // File dialogs; an empty result means cancelled.
        std::function<QString(const QString& title, const QString& filter)> OpenFile;
        std::function<QString(const QString& title, const QString& filter)> SaveFile;
    };

    RtaController(QWidget* window, EqGraphPlot* plot, QAbstractButton* button, Hooks hooks);
    ~RtaController() override;

    // Switches the analyzer on or off (as the button does); false when it could not start.
    bool SetOn(bool on);
    bool On() const { return on_; }
    RtaPanel* Panel() const { return panel_; }
    const RtaOverlay& Overlay() const { return overlay_; }
    const std::vector<RtaTrace>& Traces() const { return traces_; }
    bool Playing() const;

    // The panel's actions, also for tests and scripts.
    void CaptureTrace();
    bool SaveTrace(int index, const QString& path);
    bool LoadTrace(const QString& path);
    bool LoadCalibration(const QString& path);
    bool StartGenerator();
    void StopGenerator();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnFrame(const AnalyzerFrame& frame, const LevelReading& level);
    void ApplySettings();
    void RestartInput();
    void Repaint();
    void SyncLanguage();
    void ShowButtonState();
    void Message(const char* zh, const char* en, const QString& detail = {});
    // Runs f on the worker thread and waits for it.
    void OnWorker(const std::function<void()>& f);

    QWidget* window_;
    QPointer<EqGraphPlot> plot_;
    QAbstractButton* button_;
    Hooks hooks_;
    RtaPanel* panel_ = nullptr;
    QThread worker_;
    QObject* context_ = nullptr;         // lives on worker_: runs OnWorker's routines
    AnalyzerCapture* capture_ = nullptr; // lives on worker_
    SignalPlayer* player_ = nullptr;     // lives on worker_
    RtaOverlay overlay_;
    std::vector<RtaTrace> traces_;
    CalibrationCurve calibration_;
    bool on_ = false;
    bool playing_ = false;
    int playingPinkPeriod_ = 0; // the period of the pink noise playing, 0 for other signals
};

} // namespace dsp
