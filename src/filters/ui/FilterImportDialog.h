#pragma once

#include <QDialog>
#include <QPixmap>

#include "filters/FilterImport.h"

class QCheckBox;
class QPushButton;
class QTableWidget;
class QListWidget;
class QLabel;

namespace dsp {

class FilterPreviewPlot;

// The preview of a filter import: both curves over the EQ graph's grid, a table of each
// source filter beside the device values it becomes, and every warning. "Apply" accepts the
// dialog (disabled when the file holds nothing the channel can take).
class FilterImportDialog : public QDialog {
    Q_OBJECT
public:
    FilterImportDialog(const ImportPlan& plan, const FilterFile& file, const QString& fileName,
                       const QString& channelName, bool chinese, QPixmap grid,
                       QWidget* parent = nullptr);

    QTableWidget* Table() const { return table_; }
    QListWidget* Messages() const { return messages_; }
    QPushButton* ApplyButton() const { return apply_; }
    // "apply preamp to the channel level": shown where the file has a preamp and the channel a
    // level in dB; off unless the user ticks it.
    QCheckBox* ApplyPreampBox() const { return applyPreamp_; }
    bool ApplyPreamp() const;
    FilterPreviewPlot* Plot() const { return plot_; }

private:
    void FillTable(const ImportPlan& plan, const FilterFile& file);

    bool chinese_;
    FilterPreviewPlot* plot_ = nullptr;
    QTableWidget* table_ = nullptr;
    QListWidget* messages_ = nullptr;
    QPushButton* apply_ = nullptr;
    QCheckBox* applyPreamp_ = nullptr;
};

} // namespace dsp
