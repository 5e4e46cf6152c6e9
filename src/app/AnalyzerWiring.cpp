// The main window's side of the analyzer: the RTA button beside the spectrum switches and the
// controller that draws on the EQ graph's plot. The spectrum view and its timers are not used.
#include "app/AnalyzerWiring.h"

#include <QFileDialog>

#include "analyzer/ui/RtaController.h"
#include "analyzer/ui/RtaPanel.h"
#include "app/MainWindow.h"
#include "autoeq/ui/AutoEqDialog.h"
#include "eq/graph/EqGraph.h"
#include "forms/kit/Kit.h"
#include "presets/ui/DialogFolder.h"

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
        const QString path = QFileDialog::getOpenFileName(this, title, DialogStart(), filter);
        RememberDialogChoice(path);
        return path;
    };
    h.SaveFile = [this](const QString& title, const QString& filter) {
        const QString path = QFileDialog::getSaveFileName(this, title, DialogStart(), filter);
        RememberDialogChoice(path);
        return path;
    };
    analyzer_ = std::make_unique<RtaController>(this, eqGraph_->Image1(),
                                                regions_.controls.window.analyzerBtn, std::move(h));
}

void OfferTraceToAutoEq(const RtaController& analyzer, AutoEqDialog& dialog) {
    const std::vector<RtaTrace>& traces = analyzer.Traces();
    if (traces.empty())
        return;
    int chosen = analyzer.Panel() ? analyzer.Panel()->SelectedTrace() : -1;
    if (chosen < 0 || chosen >= int(traces.size()))
        chosen = int(traces.size()) - 1;
    const RtaTrace& trace = traces[size_t(chosen)];
    std::vector<MeasurementPoint> points;
    points.reserve(trace.hz.size());
    for (size_t i = 0; i < trace.hz.size() && i < trace.db.size(); ++i)
        points.push_back({trace.hz[i], trace.db[i]});
    dialog.SetMeasurement(QString::fromStdString(trace.name), points);
}

} // namespace dsp
