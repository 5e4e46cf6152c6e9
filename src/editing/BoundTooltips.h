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
// from the binding table by one routine; shared pages name the channel they show at the
// moment the tooltip opens, so output and microphone pages name the right output.
class BoundTooltips : public QObject {
    Q_OBJECT
public:
    BoundTooltips(QWidget& form, const ControlBinding& binding, Variant variant,
                  const PageState& page, const ParamStore& params, EqGraph* graph,
                  QObject* parent = nullptr);

    // Sets the tooltip of every bound control and EQ point for the page and language shown.
    void ApplyAll();

    // The tooltip of a control bound to this view address, as ApplyAll sets it.
    QString TipOfView(Address view) const;
    // The tooltip of EQ point `index` (0-19 bands, 20 high-pass, 21 low-pass); empty when the
    // page has no such point.
    QString PointTip(int index) const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool Chinese() const;

    QWidget& form_;
    const ControlBinding& binding_;
    Variant variant_;
    const PageState& page_;
    const ParamStore& params_;
    EqGraph* graph_;
    std::unordered_map<QObject*, Address> views_; // bound control -> its view address
};

} // namespace dsp
