#pragma once

// "Report…" on the System setting sheet: saves the settings report (PDF) of the settings the
// window holds now, in the interface's language.

#include <QObject>
#include <QString>

#include "report/ReportModel.h"

namespace dsp {

class BmpButton;
class TForm1;
struct LinkContext;

class ReportButton : public QObject {
    Q_OBJECT
public:
    // link may be null (no device link: the report says so).
    ReportButton(TForm1& form, const LinkContext* link);

    BmpButton* Button() const { return button_; }

    // The report of the current settings; title is the venue (the PDF's name without its
    // extension), date as printed.
    ReportModel CurrentReport(const QString& title, const QString& date) const;
    // Writes the report to path (A4, or Letter where the locale measures in inches); false
    // with the reason when it cannot be written.
    bool SaveTo(const QString& path, QString* error = nullptr) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Chinese() const;
    void ChooseFileAndSave();
    void Place();

    TForm1& form_;
    const LinkContext* link_;
    BmpButton* button_ = nullptr;
};

// Puts the button on the program's main window (owned by the window).
ReportButton* InstallReportButton(TForm1& form, const LinkContext* link);

} // namespace dsp
