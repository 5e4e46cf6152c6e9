#pragma once

#include <QWidget>

#include "analyzer/AnalyzerEngine.h"
#include "analyzer/RtaPlot.h"
#include "analyzer/SignalGenerator.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace dsp {

class RtaLevelMeter;

// The analyzer's small options panel (a tool window beside the main window): analysis
// options, the level scale, the calibration, the input level, the kept traces and the
// generator. It only holds the controls and says what changed; RtaController acts on it.
class RtaPanel : public QWidget {
    Q_OBJECT
public:
    explicit RtaPanel(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    AnalyzerSettings Settings() const;
    RtaScale Scale() const;
    GeneratorSettings Generator() const;
    // "" for the default device.
    QString InputName() const;
    QString OutputName() const;
    void SetInputs(const QStringList& names, const QString& chosen);
    void SetOutputs(const QStringList& names, const QString& chosen);
    bool HasOutputs() const;

    QString NextTraceName() const;
    void SetTraces(const std::vector<RtaTrace>& traces);
    int SelectedTrace() const; // -1: none
    void SetCalibrationText(const QString& text);
    void SetPlaying(bool playing);
    RtaLevelMeter* LevelMeter() const { return meter_; }

    bool Chinese() const { return chinese_; }
    void SetLanguage(bool chinese);
    // The text of the current language.
    QString Tr(const char* zh, const char* en) const {
        return QString::fromUtf8(chinese_ ? zh : en);
    }

signals:
    void SettingsChanged();
    void ScaleChanged();
    void ResetClicked();
    void InputChanged();
    void CalibrationClicked();
    void CalibrationCleared();
    void CaptureClicked();
    void RemoveClicked();
    void SaveClicked();
    void LoadClicked();
    void PlayClicked();
    void StopClicked();
    void OutputChanged();

private:
    QWidget* BuildAnalyzerGroup();
    QWidget* BuildTraceGroup();
    QWidget* BuildGeneratorGroup();
    void FillChoiceTexts();
    void UpdateEnabled();

    bool chinese_ = true;
    int traceCount_ = 0;
    QComboBox* input_ = nullptr;
    QComboBox* fft_ = nullptr;
    QComboBox* smoothing_ = nullptr;
    QComboBox* averaging_ = nullptr;
    QDoubleSpinBox* timeConstant_ = nullptr;
    QSpinBox* blocks_ = nullptr;
    QCheckBox* peakHold_ = nullptr;
    QSpinBox* top_ = nullptr;
    QSpinBox* range_ = nullptr;
    QLabel* calibration_ = nullptr;
    QString calibrationText_;
    RtaLevelMeter* meter_ = nullptr;
    QLineEdit* traceName_ = nullptr;
    QListWidget* traces_ = nullptr;
    QComboBox* signal_ = nullptr;
    QSpinBox* freq_ = nullptr;
    QDoubleSpinBox* level_ = nullptr;
    QDoubleSpinBox* cap_ = nullptr;
    QComboBox* output_ = nullptr;
    QPushButton* play_ = nullptr;
    QPushButton* stop_ = nullptr;
};

} // namespace dsp
