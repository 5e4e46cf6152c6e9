// The floor program is a fair reference for dsptuner's start-up and memory only while it holds
// what dsptuner's main window holds: the same number of widgets of each kind. Its window builds
// exactly the census it is given, and that census stays close to the real window's.
#include <QTest>

#include "FloorWindow.h"
#include "WidgetCensus.h"
#include "app/MainWindow.h"

using namespace dsp;
using namespace dsp::bench;

Q_DECLARE_METATYPE(dsp::Variant)

namespace {

QString Describe(const WidgetCensus& c) {
    QStringList parts;
    for (int k = 0; k < kWidgetKinds; ++k)
        parts << QStringLiteral("%1 %2")
                     .arg(c[size_t(k)])
                     .arg(QString::fromUtf8(KindName(WidgetKind(k)).data()));
    return parts.join(", ");
}

} // namespace

class FloorCensusTest : public QObject {
    Q_OBJECT
private slots:
    void floorWindowHoldsTheCensus() {
        FloorWindow floor;
        QCOMPARE(Describe(CountWidgets(floor)), Describe(kTunerWindowCensus));
    }

    void censusMatchesTheTunerWindow_data() {
        QTest::addColumn<Variant>("variant");
        QTest::newRow("dsptuner") << Variant::A;
        QTest::newRow("dsptuner8") << Variant::B;
    }

    // Each kind within a tenth (at least 3) of the real window's count: the window may gain a
    // control or two; when it changes more, the census is brought up to date.
    void censusMatchesTheTunerWindow() {
        QFETCH(Variant, variant);
        TForm1 form(variant);
        form.show();
        QApplication::processEvents();
        const WidgetCensus real = CountWidgets(form);
        for (int k = 0; k < kWidgetKinds; ++k) {
            const int want = kTunerWindowCensus[size_t(k)];
            const int slack = std::max(3, want / 10);
            QVERIFY2(std::abs(real[size_t(k)] - want) <= slack,
                     qPrintable(QStringLiteral("%1: the window has %2, the census %3\nwindow: %4")
                                    .arg(QString::fromUtf8(KindName(WidgetKind(k)).data()))
                                    .arg(real[size_t(k)])
                                    .arg(want)
                                    .arg(Describe(real))));
        }
    }
};

QTEST_MAIN(FloorCensusTest)
#include "FloorCensus_test.moc"
