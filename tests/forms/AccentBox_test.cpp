// The accent-framed group box keeps its contents in place whatever the window says about group
// boxes, and when its title changes with the language.
#include <QtTest>

#include "forms/kit/AccentBox.h"

using namespace dsp;

class AccentBoxTest : public QObject {
    Q_OBJECT

private slots:
    void contentsStayPut_data();
    void contentsStayPut();
};

void AccentBoxTest::contentsStayPut_data() {
    QTest::addColumn<QString>("windowSheet");
    QTest::newRow("plain window") << QString();
    QTest::newRow("window styling group boxes")
        << QString("QGroupBox { border: 1px solid #D6DAE0; margin-top: 14px; padding-top: 2px; }"
                   "QGroupBox::title { subcontrol-origin: margin; left: 8px; }");
}

void AccentBoxTest::contentsStayPut() {
    QFETCH(QString, windowSheet);
    QWidget window;
    window.setStyleSheet(windowSheet);
    auto* box = new kit::AccentBox(&window);
    box->setTexts("设备已锁定", "Device Locked");
    box->setTitle("设备已锁定");
    box->setHint("Device Locked");
    box->setGeometry(0, 0, 320, 104);
    window.resize(330, 110);
    window.show();
    QApplication::processEvents();
    const QMargins margins(2, 18, 2, 2);
    QCOMPARE(box->contentsMargins(), margins);
    box->showLanguage(0);
    QApplication::processEvents();
    QCOMPARE(box->title(), QString("Device Locked"));
    QCOMPARE(box->contentsMargins(), margins);
    QVERIFY(!box->testAttribute(Qt::WA_StyledBackground));
}

QTEST_MAIN(AccentBoxTest)
#include "AccentBox_test.moc"
