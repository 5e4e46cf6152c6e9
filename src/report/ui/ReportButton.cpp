#include "report/ui/ReportButton.h"

#include <QDate>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QStandardPaths>

#include "forms/Build.h"
#include "forms/kit/Kit.h"
#include "link/LinkContext.h"
#include "params/PageState.h"
#include "params/ParamStore.h"
#include "presets/ui/DialogFolder.h"
#include "report/ReportTexts.h"
#include "report/pdf/ReportPdf.h"

namespace dsp {

namespace {

std::string TransportName(const LinkContext& link) {
    switch (link.Ports.Transport) {
    case TransportKind::UsbHid:
        return "USB";
    case TransportKind::Serial:
        return "Serial";
    case TransportKind::Tcp:
        return "TCP";
    }
    return {};
}

} // namespace

ReportButton::ReportButton(const ReportWindow& window, const LinkContext* link)
    : QObject(window.window), w_(window), link_(link) {
    setObjectName("ReportButton");
    // Beside the host group's title, so that no control of the sheet moves.
    QWidget* group = w_.hostGroup;
    button_ = forms::MakeBmp(group ? group : w_.window, "SysReportBtn", BmpButton::Kind::Push,
                             "报告…", "Report…");
    button_->setText(Chinese() ? "报告…" : "Report…");
    button_->setFixedSize(76, 18);
    connect(button_, &QAbstractButton::clicked, this, &ReportButton::ChooseFileAndSave);
    if (group)
        group->installEventFilter(this);
    Place();
    button_->show();
}

bool ReportButton::Chinese() const {
    return w_.page && w_.page->UiLanguage == 1;
}

void ReportButton::Place() {
    QWidget* group = button_->parentWidget();
    button_->move(group->width() - button_->width() - 6, 0);
    button_->raise();
}

bool ReportButton::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
        Place();
    return QObject::eventFilter(watched, event);
}

ReportModel ReportButton::CurrentReport(const QString& title, const QString& date) const {
    ReportSource source;
    source.Chinese = Chinese();
    source.ProgramVariant = w_.variant;
    source.Title = title.toStdString();
    source.Date = date.toStdString();
    const bool online = link_ && link_->Vars.LinkState == 2;
    if (online) {
        source.ModeNames.assign(link_->Vars.ModeNames.begin(), link_->Vars.ModeNames.end());
        source.Device = TransportName(*link_);
    } else {
        source.Device =
            source.Chinese ? "未联机（窗口中的设置）" : "Offline (the window's settings)";
    }
    source.Device += w_.variant == Variant::A ? " (A)" : " (B)";
    return BuildReport(w_.params->DeviceTable, source);
}

bool ReportButton::SaveTo(const QString& path, QString* error) const {
    const ReportPaper paper = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem
                                  ? ReportPaper::Letter
                                  : ReportPaper::A4;
    const ReportModel model = CurrentReport(QFileInfo(path).completeBaseName(),
                                            QDate::currentDate().toString(Qt::ISODate));
    return WriteReportPdf(model, paper, path, error);
}

void ReportButton::ChooseFileAndSave() {
    const bool zh = Chinese();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getSaveFileName(
        w_.window, zh ? "保存设置报告" : "Save settings report",
        DialogStart(folder + (zh ? "/设置报告.pdf" : "/Settings report.pdf")), "PDF (*.pdf)");
    if (path.isEmpty())
        return;
    RememberDialogChoice(path);
    QString why;
    if (!SaveTo(path.endsWith(".pdf", Qt::CaseInsensitive) ? path : path + ".pdf", &why))
        QMessageBox::warning(w_.window, zh ? "提示" : "Confirm",
                             (zh ? "无法保存报告：" : "Cannot save the report: ") + why);
}

ReportButton* InstallReportButton(const ReportWindow& window, const LinkContext* link) {
    return new ReportButton(window, link);
}

} // namespace dsp
