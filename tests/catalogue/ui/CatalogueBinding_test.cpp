// The catalogue names exactly what the window binds: every address a control of either
// variant edits (spread over the device sections a shared page stands for) has an entry, and
// the catalogue has no entry no control reaches.
#include <QtTest>
#include <set>

#include "catalogue/Catalogue.h"
#include "forms/BindingPlan.h"
#include "params/SectionMap.h"
#include "params/SlotLayout.h"

using namespace dsp;

namespace {

// The device sections a bound view address stands for: both microphones through section 1
// (but for the slots that keep their own section), all output sections through section 5,
// the three hidden-EQ sections through section 22.
std::vector<int> DeviceSections(int section, int slot) {
    if (section == SecMic1 && slot != kMicLinkSlot && slot != kMicEffectSend)
        return {SecMic1, SecMic2};
    if (section == SecOut) {
        std::vector<int> all;
        for (int s = SecOut; s < SecOut + 2 * kOutputCount; ++s)
            all.push_back(s);
        return all;
    }
    if (section == SecHint)
        return {SecHint, SecHint + 1, SecHint + 2};
    return {section};
}

} // namespace

class CatalogueBindingTest : public QObject {
    Q_OBJECT

private slots:
    void catalogueCoversTheBindingPlan_data() {
        QTest::addColumn<int>("variant");
        QTest::newRow("A") << int(Variant::A);
        QTest::newRow("B") << int(Variant::B);
    }

    void catalogueCoversTheBindingPlan() {
        QFETCH(int, variant);
        const Variant v = Variant(variant);
        const Catalogue& c = Catalogue::Of(v);
        std::set<Address> bound;
        for (const SlotBinding& b : BindingPlan(v))
            for (int s : DeviceSections(b.section, b.slot)) {
                const Address a = MakeAddress(s, b.slot);
                bound.insert(a);
                const ParamEntry* e = c.Find(a);
                QVERIFY2(e, qPrintable(QString("%1:%2 (%3)").arg(s).arg(b.slot).arg(b.ctrl)));
                QVERIFY(!e->Name.Chinese.empty() && !e->Name.English.empty());
            }

        // Controls outside the binding tables, stamped with their addresses: the input volume
        // of each input class (through MusGain1Edit's slot), the auto/manual and sing/disco
        // buttons, the mic link buttons, the volume-limit, panel-lock and user-mode selectors
        // and, in variant B, the left/right selector.
        std::set<Address> extra = {
            MakeAddress(SecMusic, 1),  MakeAddress(SecMusic, 2), MakeAddress(SecMusic, 3),
            MakeAddress(SecMusic, 4),  MakeAddress(SecMusic, 5), MakeAddress(SecMusic, 63),
            MakeAddress(SecMusic, 64), MakeAddress(SecMic1, 13), MakeAddress(SecSysVol, 9),
            MakeAddress(SecSystem, 4), MakeAddress(SecSystem, 8)};
        if (v == Variant::B)
            extra.insert(MakeAddress(SecSystem, 3));
        std::set<Address> listed;
        for (const ParamEntry& e : c.Entries())
            if (!bound.count(e.Addr))
                listed.insert(e.Addr);
        QCOMPARE(listed, extra);
    }
};

QTEST_MAIN(CatalogueBindingTest)
#include "CatalogueBinding_test.moc"
