#include "editing/BoundTooltips.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include "catalogue/Catalogue.h"
#include "catalogue/ParamTip.h"
#include "eq/graph/EqGraph.h"
#include "forms/Binding.h"
#include "params/AddressMap.h"
#include "params/PageState.h"
#include "params/ParamStore.h"

namespace dsp {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

constexpr int kPointEventTag = -2; // an EQ point in views_: its index is found on the graph

} // namespace

BoundTooltips::BoundTooltips(QWidget& form, const ControlBinding& binding, Variant variant,
                             const PageState& page, const ParamStore& params, EqGraph* graph,
                             QObject* parent)
    : QObject(parent), form_(form), binding_(binding), variant_(variant), page_(page),
      params_(params), graph_(graph) {
    setObjectName("BoundTooltips");
    QCoreApplication::instance()->installEventFilter(this);
}

bool BoundTooltips::Chinese() const {
    return page_.UiLanguage == 1;
}

QString BoundTooltips::TipOfView(Address view) const {
    const Catalogue& c = Catalogue::Of(variant_);
    const Address device = MapAddress(view, variant_, page_, params_.DeviceTable);
    if (const ParamEntry* e = c.Find(device))
        return Q(ParamTip(*e, Chinese()));
    return Q(c.NameOf(device, Chinese()));
}

QString BoundTooltips::PointTip(int index) const {
    if (!graph_ || index < 0 || index >= kPointCount)
        return {};
    const Address view = graph_->Bands().freqAddr[size_t(index)];
    if (view < 0)
        return {};
    const Catalogue& c = Catalogue::Of(variant_);
    const ParamEntry* e = c.Find(MapAddress(view, variant_, page_, params_.DeviceTable));
    if (!e)
        return {};
    const bool zh = Chinese();
    if (index >= kHpfPoint)
        return Q(ParamTip(*e, zh)) + "\n" +
               (zh ? QStringLiteral("左右拖动：改变频率")
                   : QStringLiteral("Drag sideways: frequency"));
    return Q(e->Channel.In(zh) + " · " + e->Group.In(zh)) + "\n" +
           (zh ? QStringLiteral("拖动：左右改频率，上下改增益（+12 至 −24 dB）\n"
                                "按住右键左右移动：右移变窄，左移变宽（Q）")
               : QStringLiteral("Drag: sideways for the frequency, up or down for the gain "
                                "(+12 to −24 dB)\nHold the right button and move sideways for "
                                "the Q: right narrows, left widens"));
}

void BoundTooltips::ApplyAll() {
    stale_ = true;
}

void BoundTooltips::FindBoundControls() {
    // The table is walked afresh each time: some entries follow the tab shown. A widget bound
    // at two addresses is named by the first.
    views_.clear();
    for (int s = 0; s < kSectionCount; ++s)
        for (int k = 0; k < kSlotCount; ++k) {
            const Address view = MakeAddress(s, k);
            QWidget* bound[] = {binding_.CtrlBind(s, k),     binding_.PaneBind(s, k),
                                binding_.GroupBind(s, k, 0), binding_.GroupBind(s, k, 1),
                                binding_.GroupBind(s, k, 2), binding_.GroupBind(s, k, 3)};
            for (QWidget* w : bound)
                if (w)
                    views_.emplace(w, view);
        }
    for (int i = 0; graph_ && i < kPointCount; ++i)
        if (QWidget* point = graph_->PointImage(i))
            views_.emplace(point, kPointEventTag);
    stale_ = false;
}

bool BoundTooltips::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::ToolTip || !watched->isWidgetType())
        return QObject::eventFilter(watched, e);
    auto* w = static_cast<QWidget*>(watched);
    if (stale_)
        FindBoundControls();
    auto it = views_.find(watched);
    if (it == views_.end())
        return false;
    if (it->second == kPointEventTag) {
        for (int i = 0; graph_ && i < kPointCount; ++i)
            if (graph_->PointImage(i) == w)
                w->setToolTip(PointTip(i));
    } else {
        w->setToolTip(TipOfView(it->second));
    }
    return false;
}

} // namespace dsp
