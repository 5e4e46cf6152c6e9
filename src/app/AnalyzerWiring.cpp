// The main window's side of the analyzer: the RTA button beside the spectrum switches and the
// controller that draws on the EQ graph's plot. The spectrum view and its timers are not used.
#include <QFileDialog>

#include "analyzer/ui/RtaController.h"
#include "app/MainWindow.h"
#include "eq/graph/EqGraph.h"
#include "forms/kit/Kit.h"

namespace dsp {

void TForm1::CreateAnalyzer() {
    RtaController::Hooks h;
    h.Chinese = [this] { return page_.UiLanguage == 1; };
    h.ShowMessage = [this](const QString& zh, const QString& en) {
        const QByteArray z = zh.toUtf8(), e = en.toUtf8();
        if (hooks_.ShowMessage)
            hooks_.ShowMessage(z.toStdString(), e.toStdString());
        else
            ShowMessageDefault(z.toStdString(), e.toStdString());
    };
    h.OpenFile = [this](const QString& title, const QString& filter) {
        return QFileDialog::getOpenFileName(this, title, {}, filter);
    };
    h.SaveFile = [this](const QString& title, const QString& filter) {
        return QFileDialog::getSaveFileName(this, title, {}, filter);
    };
    analyzer_ = std::make_unique<RtaController>(this, eqGraph_->Image1(),
                                                findChild<BmpButton*>("RtaBtn"), std::move(h));
}

} // namespace dsp
