// The ranges dspctl checks a written value against are the ranges the window's controls show:
// every bound value edit, value pane, list, switch and bare slider of both variants agrees with
// SlotRangeOf at its address.
#include <QtTest>

#include "app/MainWindow.h"
#include "forms/kit/Kit.h"
#include "params/SectionMap.h"
#include "params/SlotRange.h"

using namespace dsp;

Q_DECLARE_METATYPE(dsp::Variant)

namespace {

// The range a control bound at (section, slot) shows; none for controls without one.
std::optional<RawRange> ShownRange(QWidget* ctrl, QWidget* pane, int section, int slot) {
    const auto code = [](KitControl* k) { return k->hint().toInt(); };
    if (auto* e = qobject_cast<ValueEdit*>(ctrl)) {
        // A band's Q edit stands at both Q slots: the shelf one holds 0-24.
        const bool shelfQ =
            FirstEqSlot[section] > 0 && (slot - FirstEqSlot[section]) % kBandSlots == kBandShelfQ;
        return RawRangeOf(code(e), shelfQ ? LSEQ : PEQ);
    }
    if (auto* p = qobject_cast<StatusPane*>(pane); p && code(p) >= 6)
        return RawRangeOf(code(p));
    if (auto* c = qobject_cast<ComboBox*>(ctrl))
        return RawRange{0, c->count() - 1};
    if (qobject_cast<BmpButton*>(ctrl))
        return RawRange{0, 1};
    if (auto* t = qobject_cast<TrackBar*>(ctrl))
        return RawRange{t->minimum(), t->maximum()};
    return std::nullopt;
}

} // namespace

class SlotRangeTest : public QObject {
    Q_OBJECT

private slots:
    void boundControlsShowTheSlotRange_data() {
        QTest::addColumn<Variant>("variant");
        QTest::newRow("A") << Variant::A;
        QTest::newRow("B") << Variant::B;
    }

    void boundControlsShowTheSlotRange() {
        QFETCH(Variant, variant);
        TForm1 f(variant);
        f.BindControls();
        const ControlBinding& b = f.binding();
        int compared = 0;
        for (int s = 0; s < kSectionCount; ++s)
            for (int k = 0; k < SlotCount[s]; ++k) {
                QWidget* ctrl = b.CtrlBind(s, k);
                const auto shown = ShownRange(ctrl, b.PaneBind(s, k), s, k);
                if (!shown)
                    continue;
                const SlotRange r = SlotRangeOf(MakeAddress(s, k), variant);
                const QByteArray where = QByteArray::number(s) + ":" + QByteArray::number(k) + " " +
                                         ctrl->objectName().toUtf8();
                QVERIFY2(r.known, where.constData());
                // Lists filled at run time: the inputs grow to the ones the device reports (up
                // to HDMI 4, 9); the mode list holds the 16 modes once linked.
                if (ctrl->objectName() == "SysInputBox") {
                    QVERIFY2(r.range.min == 0 && r.range.max == 9, where.constData());
                    continue;
                }
                if (ctrl->objectName().startsWith("SysMode")) {
                    QVERIFY2(r.range.min == 0 && r.range.max == 15, where.constData());
                    continue;
                }
                QVERIFY2(r.range.min == shown->min && r.range.max == shown->max,
                         (where + " shows " + QByteArray::number(shown->min) + "-" +
                          QByteArray::number(shown->max) + ", range " +
                          QByteArray::number(r.range.min) + "-" + QByteArray::number(r.range.max))
                             .constData());
                ++compared;
            }
        QVERIFY(compared > 300);
    }
};

QTEST_MAIN(SlotRangeTest)
#include "SlotRange_test.moc"
