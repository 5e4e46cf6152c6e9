#pragma once

// "Report…" on the System setting sheet: saves the settings report (PDF) of the settings the
// window holds now, in the interface's language.

#include <QObject>
#include <QString>

#include "params/Variant.h"
#include "report/ReportModel.h"

class QWidget;

namespace dsp {

class BmpButton;
struct LinkContext;
struct PageState;
struct ParamStore;

// What the button uses of the main window.
struct ReportWindow {
    QWidget* window = nullptr;          // owner of the button's dialogs and messages
    QWidget* hostGroup = nullptr;       // the group whose title row holds the button (SysFileGroup)
    const ParamStore* params = nullptr; // the settings reported (DeviceTable)
    const PageState* page = nullptr;    // the interface language
    Variant variant = Variant::A;
};

class ReportButton : public QObject {
    Q_OBJECT
public:
    // link may be null (no device link: the report says so).
    ReportButton(const ReportWindow& window, const LinkContext* link);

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

    const ReportWindow w_;
    const LinkContext* link_;
    BmpButton* button_ = nullptr;
};

// Puts the button on the program's main window (owned by the window).
ReportButton* InstallReportButton(const ReportWindow& window, const LinkContext* link);

} // namespace dsp
