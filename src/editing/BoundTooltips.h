#pragma once

#include <QObject>
#include <QString>
#include <unordered_map>

#include "params/ParamTable.h"
#include "params/Variant.h"

class QWidget;

namespace dsp {

class ControlBinding;
class EqGraph;
struct PageState;
struct ParamStore;

// Tooltips of every control bound to a parameter and of each EQ point: the parameter's name
// from the catalogue, its range and step, in the interface's language. The texts are derived
// from the binding table by one routine, each as its tooltip opens: shared pages name the
// channel they show at that moment, so output and microphone pages name the right output, and
// nothing is worked out or kept for the many controls whose tooltip is never opened.
class BoundTooltips : public QObject {
    Q_OBJECT
public:
    BoundTooltips(QWidget& form, const ControlBinding& binding, Variant variant,
                  const PageState& page, const ParamStore& params, EqGraph* graph,
                  QObject* parent = nullptr);

    // The binding, page or language may have changed: which control is bound where is looked
    // up again when the next tooltip opens.
    void ApplyAll();

    // The tooltip of a control bound to this view address, as it opens.
    QString TipOfView(Address view) const;
    // The tooltip of EQ point `index` (0-19 bands, 20 high-pass, 21 low-pass); empty when the
    // page has no such point.
    QString PointTip(int index) const;

protected:
    // Tooltip events of every widget pass here (the filter is on the application, rather than
    // on each of the window's bound controls): a bound control or EQ point gets its text set
    // just before Qt shows it.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool Chinese() const;
    void FindBoundControls();

    QWidget& form_;
    const ControlBinding& binding_;
    Variant variant_;
    const PageState& page_;
    const ParamStore& params_;
    EqGraph* graph_;
    std::unordered_map<QObject*, Address> views_; // bound control -> its view address
    bool stale_ = true;                           // views_ must be looked up again
};

} // namespace dsp
