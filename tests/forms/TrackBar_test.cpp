// The track-bar slider: its size, what the mouse does with it and what it draws.
#include <QtTest>

#include "forms/kit/Kit.h"
#include "forms/kit/Palette.h"

using namespace dsp;

class TrackBarTest : public QObject {
    Q_OBJECT

private slots:
    void sizeFollowsTheLook_data();
    void sizeFollowsTheLook();
    void mouseMovesTheValue_data();
    void mouseMovesTheValue();
    void paintsItsLook_data();
    void paintsItsLook();
};

namespace {

// A slider in a window, at a fixed size.
struct Rig {
    QWidget window;
    TrackBar* bar;
    Rig(Qt::Orientation o, int max, const QString& look, QSize size) {
        bar = new TrackBar(o, 0, max, &window);
        if (!look.isEmpty())
            bar->setLook(look);
        bar->setGeometry(QRect(QPoint(4, 4), size));
        window.resize(size + QSize(8, 8));
        window.show();
        QApplication::processEvents();
    }
};

} // namespace

void TrackBarTest::sizeFollowsTheLook_data() {
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("look");
    QTest::addColumn<QSize>("hint");
    QTest::addColumn<QSize>("minimumHint");
    QTest::addColumn<QSize>("minimum");
    QTest::newRow("level") << int(Qt::Horizontal) << "level" << QSize(84, 16) << QSize(15, 16)
                           << QSize(0, 16);
    QTest::newRow("no look") << int(Qt::Horizontal) << "" << QSize(84, 16) << QSize(15, 16)
                             << QSize(0, 16);
    QTest::newRow("volume") << int(Qt::Horizontal) << "volume" << QSize(84, 16) << QSize(15, 16)
                            << QSize(0, 16);
    QTest::newRow("eqgain") << int(Qt::Vertical) << "eqgain" << QSize(16, 84) << QSize(16, 15)
                            << QSize(16, 0);
}

void TrackBarTest::sizeFollowsTheLook() {
    QFETCH(int, orientation);
    QFETCH(QString, look);
    QFETCH(QSize, hint);
    QFETCH(QSize, minimumHint);
    QFETCH(QSize, minimum);
    Rig rig(Qt::Orientation(orientation), 84, look, QSize(100, 100));
    QCOMPARE(rig.bar->sizeHint(), hint);
    QCOMPARE(rig.bar->minimumSizeHint(), minimumHint);
    QCOMPARE(rig.bar->minimumSize(), minimum);
}

void TrackBarTest::mouseMovesTheValue_data() {
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("look");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("start");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("move"); // by this much, then release
    QTest::addColumn<int>("value");
    const int h = Qt::Horizontal;
    const int v = Qt::Vertical;
    // Dragging the handle by its middle, by its edge, and pressing just beside it (one page step
    // towards the press) or beside the groove (nothing).
    QTest::newRow("level drag") << h << "level" << QSize(200, 16) << 84 << 42 << QPoint(100, 8)
                                << QPoint(46, 0) << 63;
    QTest::newRow("level drag by edge")
        << h << "level" << QSize(200, 16) << 84 << 42 << QPoint(92, 8) << QPoint(-40, 3) << 24;
    QTest::newRow("level drag by top")
        << h << "level" << QSize(200, 16) << 84 << 42 << QPoint(100, 1) << QPoint(20, 0) << 51;
    QTest::newRow("level beside handle")
        << h << "level" << QSize(200, 16) << 84 << 42 << QPoint(91, 8) << QPoint(0, 0) << 41;
    QTest::newRow("level right of handle")
        << h << "level" << QSize(200, 16) << 84 << 42 << QPoint(108, 8) << QPoint(0, 0) << 43;
    QTest::newRow("level above handle")
        << h << "level" << QSize(200, 16) << 84 << 42 << QPoint(100, 0) << QPoint(30, 0) << 42;
    QTest::newRow("no look drag") << h << "" << QSize(200, 20) << 100 << 0 << QPoint(8, 10)
                                  << QPoint(100, 0) << 54;
    QTest::newRow("volume drag") << h << "volume" << QSize(150, 16) << 84 << 84 << QPoint(141, 8)
                                 << QPoint(-70, 0) << 39;
    QTest::newRow("volume beside handle")
        << h << "volume" << QSize(150, 16) << 84 << 84 << QPoint(131, 8) << QPoint(0, 0) << 83;
    QTest::newRow("eqgain drag") << v << "eqgain" << QSize(16, 150) << 180 << 90 << QPoint(8, 75)
                                 << QPoint(0, 40) << 37;
    QTest::newRow("eqgain above handle")
        << v << "eqgain" << QSize(16, 150) << 180 << 90 << QPoint(8, 67) << QPoint(0, 0) << 91;
    QTest::newRow("eqgain below handle")
        << v << "eqgain" << QSize(16, 150) << 180 << 90 << QPoint(8, 82) << QPoint(0, 0) << 89;
    QTest::newRow("eqgain wide drag")
        << v << "eqgain" << QSize(30, 150) << 180 << 0 << QPoint(15, 143) << QPoint(0, -100) << 132;
    QTest::newRow("eqgain wide beside")
        << v << "eqgain" << QSize(30, 150) << 180 << 0 << QPoint(6, 143) << QPoint(0, -100) << 0;
}

void TrackBarTest::mouseMovesTheValue() {
    QFETCH(int, orientation);
    QFETCH(QString, look);
    QFETCH(QSize, size);
    QFETCH(int, max);
    QFETCH(int, start);
    QFETCH(QPoint, press);
    QFETCH(QPoint, move);
    QFETCH(int, value);
    Rig rig(Qt::Orientation(orientation), max, look, size);
    rig.bar->setPosition(start);
    QTest::mousePress(rig.bar, Qt::LeftButton, {}, press);
    QTest::mouseMove(rig.bar, press + move / 2);
    QTest::mouseMove(rig.bar, press + move);
    QTest::mouseRelease(rig.bar, Qt::LeftButton, {}, press + move);
    QCOMPARE(rig.bar->position(), value);
}

void TrackBarTest::paintsItsLook_data() {
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("look");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QColor>("fill"); // the low side of the groove and the handle's ring
    const QColor orange = kit::Accent;
    const QColor blue(0x2B, 0x5C, 0x8A);
    const QColor grey(0xC3, 0xC9, 0xD2);
    const int h = Qt::Horizontal;
    QTest::newRow("level") << h << "level" << true << orange;
    QTest::newRow("level disabled") << h << "level" << false << grey;
    QTest::newRow("no look disabled") << h << "" << false << grey;
    QTest::newRow("volume") << h << "volume" << true << blue;
    QTest::newRow("volume disabled") << h << "volume" << false << blue;
    QTest::newRow("eqgain") << int(Qt::Vertical) << "eqgain" << true << orange;
    QTest::newRow("eqgain disabled") << int(Qt::Vertical) << "eqgain" << false << grey;
}

// Half way: the groove is filled on the low side (left, or bottom) up to the handle and plain
// on the other; the handle is white inside its ring.
void TrackBarTest::paintsItsLook() {
    QFETCH(int, orientation);
    QFETCH(QString, look);
    QFETCH(bool, enabled);
    QFETCH(QColor, fill);
    const bool horizontal = orientation == Qt::Horizontal;
    Rig rig(Qt::Orientation(orientation), 100, look, horizontal ? QSize(200, 16) : QSize(16, 200));
    rig.bar->setPosition(50);
    rig.bar->setEnabled(enabled);
    const QImage image = rig.bar->grab().toImage();
    auto at = [&](int along, int across) {
        return image.pixelColor(horizontal ? QPoint(along, across) : QPoint(across, 199 - along));
    };
    QCOMPARE(at(100, 8), QColor(Qt::white));
    QCOMPARE(at(50, 8), fill);
    QCOMPARE(at(150, 8), kit::Line);
    // The ring, on the low side of the handle.
    QCOMPARE(at(horizontal ? 92 : 94, 8), fill);
}

QTEST_MAIN(TrackBarTest)
#include "TrackBar_test.moc"
