// The chunked progress bar: how much of it is filled for a value, and its height.
#include <QtTest>

#include "forms/kit/ChunkBar.h"
#include "forms/kit/Palette.h"

using namespace dsp;

class ChunkBarTest : public QObject {
    Q_OBJECT

private slots:
    void filledPartFollowsTheValue_data();
    void filledPartFollowsTheValue();
    void keepsItsHeight();
};

void ChunkBarTest::filledPartFollowsTheValue_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("lastFilled"); // the rightmost accent column, -1 for none
    // 200 pixels, 198 inside the border; chunks of 8 every 10 pixels from x = 2.
    QTest::newRow("none") << 0 << -1;
    QTest::newRow("a sliver") << 1 << 9; // 1 % of 198 is one pixel: one whole chunk
    QTest::newRow("half") << 50 << 99;   // 99 pixels: ten chunks, the last ends at 99
    QTest::newRow("most") << 96 << 189;  // 190 pixels: nineteen chunks
    QTest::newRow("full") << 100 << 198; // the twentieth chunk cut at the border
}

void ChunkBarTest::filledPartFollowsTheValue() {
    QFETCH(int, value);
    QFETCH(int, lastFilled);
    kit::ChunkBar bar;
    bar.setTextVisible(false);
    bar.setRange(0, 100);
    bar.setValue(value);
    bar.resize(200, 18);
    const QImage image = bar.grab().toImage();
    int last = -1;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, 9) == kit::Accent)
            last = x;
    QCOMPARE(last, lastFilled);
}

void ChunkBarTest::keepsItsHeight() {
    kit::ChunkBar bar;
    QCOMPARE(bar.sizeHint().height(), 18);
    QCOMPARE(bar.minimumSizeHint().height(), bar.fontMetrics().height() + 2);
}

QTEST_MAIN(ChunkBarTest)
#include "ChunkBar_test.moc"
