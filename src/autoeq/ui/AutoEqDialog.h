#pragma once

#include <QDialog>
#include <QPixmap>
#include <optional>
#include <vector>

#include "autoeq/AutoEq.h"
#include "filters/DeviceBand.h"
#include "filters/EqChannel.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QThread;
class QTimer;

namespace dsp {

class FilterPreviewPlot;

// "Auto EQ…": fits the bands of one channel to a measured response on the device's own tables
// and previews measurement, target and predicted response over the EQ graph's axes with the
// RMS error before and after. The fit runs on a worker thread and is redone whenever an option
// changes. "Apply" accepts the dialog; the caller then writes Writes() to the channel.
class AutoEqDialog : public QDialog {
    Q_OBJECT
public:
    AutoEqDialog(const EqChannel& channel, const QString& channelName, bool chinese, QPixmap grid,
                 QWidget* parent = nullptr);
    ~AutoEqDialog() override;

    // Reads a measurement text file. False, with the reason (for a bad row: its line) shown in
    // the dialog and the measurement cleared, when it cannot be used.
    bool LoadMeasurementFile(const QString& path);
    // Any measured response, e.g. a captured analyzer trace: (Hz, dB) points, frequencies
    // rising. name is what the dialog shows as the measurement's source.
    void SetMeasurement(const QString& name, const std::vector<MeasurementPoint>& points);
    // Reads a target file (frequency/level points) and chooses it as the target.
    bool LoadTargetFile(const QString& path);

    // The last finished fit for the current options; none while there is no measurement or
    // the fit failed.
    const std::optional<AutoEqResult>& Result() const { return result_; }
    // A fit is running or about to start.
    bool Fitting() const;
    // The bands Apply writes: bands 1 ... budget, the fitted ones first in order of frequency
    // and the rest of the budget at their reset values; bands above the budget are kept.
    ChannelEq Bands() const;
    std::vector<ParamWrite> Writes() const;

    QLineEdit* MeasurementEdit() const { return measurement_; }
    QComboBox* TargetBox() const { return target_; }
    QDoubleSpinBox* TiltBox() const { return tilt_; }
    QSpinBox* LowBox() const { return low_; }
    QSpinBox* HighBox() const { return high_; }
    QSpinBox* BandsBox() const { return bands_; }
    QDoubleSpinBox* MaxBoostBox() const { return maxBoost_; }
    QCheckBox* CutOnlyBox() const { return cutOnly_; }
    QLabel* RmsLabel() const { return rms_; }
    QLabel* MessageLabel() const { return message_; }
    QTableWidget* Table() const { return table_; }
    QPushButton* ApplyButton() const { return apply_; }
    FilterPreviewPlot* Plot() const { return plot_; }

    // Target choices in TargetBox.
    enum TargetKind { TargetFlat = 0, TargetTilt = 1, TargetFile = 2 };

signals:
    // A fit finished (or failed) and the preview shows it.
    void fitFinished();

private:
    QString Tr(const char* zh, const char* en) const;
    void BuildControls();
    // Reads a measurement text file into points; false after showing why.
    bool ReadPoints(const QString& path, std::vector<MeasurementPoint>& points);
    AutoEqOptions Options() const;
    void OptionsChanged();
    void StartFit();
    void FitDone(const AutoEqResult& result);
    void ShowResult();
    void ShowProblem(const QString& text);
    void FillTable();
    void UpdateButtons();
    void ChooseMeasurement();
    void ChooseTarget();

    EqChannel channel_;
    bool chinese_;
    std::vector<MeasurementPoint> points_;
    std::vector<MeasurementPoint> targetPoints_;
    std::optional<AutoEqResult> result_;
    QThread* worker_ = nullptr;
    bool refitPending_ = false;
    QTimer* refitTimer_ = nullptr;

    QLineEdit* measurement_ = nullptr;
    QComboBox* target_ = nullptr;
    QDoubleSpinBox* tilt_ = nullptr;
    QLineEdit* targetFile_ = nullptr;
    QPushButton* targetBrowse_ = nullptr;
    QSpinBox* low_ = nullptr;
    QSpinBox* high_ = nullptr;
    QSpinBox* bands_ = nullptr;
    QDoubleSpinBox* maxBoost_ = nullptr;
    QCheckBox* cutOnly_ = nullptr;
    FilterPreviewPlot* plot_ = nullptr;
    QLabel* legend_ = nullptr;
    QLabel* rms_ = nullptr;
    QProgressBar* busy_ = nullptr;
    QLabel* message_ = nullptr;
    QTableWidget* table_ = nullptr;
    QPushButton* apply_ = nullptr;
};

} // namespace dsp
