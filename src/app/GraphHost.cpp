// The main window's side of the EQ graph: it builds the graph for the form and answers what the
// graph asks about the page shown (EqGraphHost). The graph's edits go to the editing layer
// (EqGraphEditing), which the page controllers give it.
#include <QTabWidget>
#include <QTimer>

#include "app/MainWindow.h"
#include "eq/graph/EqGraph.h"
#include "forms/MainForm.h"
#include "forms/kit/Kit.h"
#include "params/PageState.h"
#include "params/SectionMap.h"
#include "spectrum/SpectrumView.h"

namespace dsp {

dsp::EqGraph* TForm1::CreateEqGraph() {
    eqGraph_ = new dsp::EqGraph(params_, page_, *this, this);
    // The same room around the plot as the form's layout: at the designed size 883 x 268.
    eqGraph_->SetPlotMargins(forms::GraphPlotMargins());
    connect(eqGraph_, &dsp::EqGraph::workPending, this, &TForm1::WakeTimer1);
    return eqGraph_;
}

void TForm1::RedrawEQ(int band, int section) {
    eqGraph_->RedrawEQ(band, section);
}

void TForm1::UpdateCurveColor() {
    eqGraph_->UpdateCurveColor();
}

void TForm1::Timer1Timer() {
    eqGraph_->ProcessPendingEQ(true);
    spectrum_->OnTimerTick();
}

void TForm1::WakeTimer1() {
    timer1IdleTicks_ = 0;
    if (shown_ && !timer1_->isActive())
        timer1_->start();
}

void TForm1::StopTimer1WhenIdle() {
    if (spectrum_->SpectrumOn() || eqGraph_->HasPendingWork()) {
        timer1IdleTicks_ = 0;
        return;
    }
    if (++timer1IdleTicks_ >= kTimer1IdleTicks)
        timer1_->stop();
}

bool TForm1::DragInProgress() const {
    return eqGraph_->DragInProgress() || volumeMarkerDrag_ ||
           (hooks_.VolumeMarkerDragging && hooks_.VolumeMarkerDragging());
}

// ---- EqGraphHost ----

int TForm1::CurrentSheet() const {
    return regions_.channelPages ? regions_.channelPages->currentIndex() : 0;
}

int TForm1::AuxTab() const {
    const auto* aux = regions_.pages.auxPages;
    return aux ? aux->currentIndex() : 0;
}

bool TForm1::AuxFirstGroupActive() const {
    const int list = EqClassOfSection(SecAux);
    for (int i = 0; i < 3; ++i)
        if (auto* label = qobject_cast<TypeLabel*>(binding_.EqPointLabel(list, i));
            label && label->highlighted())
            return true;
    return false;
}

bool TForm1::HintThirdGroupVisible() const {
    const QWidget* group = regions_.pages.hintBandGroups[2];
    return !group || !group->isHidden();
}

} // namespace dsp
