// The window's proxy style as the application's style: the room group boxes and tab pages give
// their contents (every control of a page sits at a place measured from it), the size of push
// buttons, the flat scroll bar only where asked for, and the grey face of disabled edits.
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QtTest>

#include "forms/kit/Kit.h"
#include "forms/kit/LookStyle.h"

using namespace dsp;

class LookStyleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void groupBoxRoomFollowsItsProperties_data();
    void groupBoxRoomFollowsItsProperties();
    void tabRowAndPage();
    void pushButtonHugsItsCaption();
    void scrollBarsAreFlatOnlyWhenAsked();
    void disabledEditsAreGrey();

private:
    QFont font_;
};

namespace {

QColor Centre(QWidget& w) {
    const QImage image = w.grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

void LookStyleTest::initTestCase() {
    kit::LookStyle::Install();
    QCOMPARE(QApplication::style(), kit::LookStyle::instance());
    kit::LookStyle::Install(); // a second main form keeps the one style
    QCOMPARE(QApplication::style(), kit::LookStyle::instance());
    font_ = QApplication::font();
    font_.setPixelSize(12);
}

void LookStyleTest::groupBoxRoomFollowsItsProperties_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("bare");
    QTest::addColumn<bool>("plain");
    QTest::addColumn<QMargins>("room");
    QTest::newRow("titled") << "Input" << false << false << QMargins(1, 17, 1, 1);
    QTest::newRow("untitled") << "" << false << false << QMargins(1, 17, 1, 1);
    QTest::newRow("bare") << "Master Volume" << true << false << QMargins(1, 1, 1, 1);
    QTest::newRow("bare and plain") << "" << true << true << QMargins(0, 0, 0, 0);
}

void LookStyleTest::groupBoxRoomFollowsItsProperties() {
    QFETCH(QString, title);
    QFETCH(bool, bare);
    QFETCH(bool, plain);
    QFETCH(QMargins, room);
    GroupBox box;
    box.setFont(font_);
    box.setTitle(title);
    box.setProperty("bare", bare);
    box.setProperty("plain", plain);
    box.resize(200, 100);
    box.ensurePolished();
    QCOMPARE(box.contentsMargins(), room);
}

// The tab row is as high as the bar's font needs with the padding and border; the page's frame
// shares its top line with the tabs' bottom line, so the contents start right under the row,
// and at the top when the row is hidden.
void LookStyleTest::tabRowAndPage() {
    PageControl pages;
    pages.setFont(font_);
    for (const char* caption : {"Main Setting", "System setting"}) {
        auto* sheet = new TabSheet;
        sheet->setCaption(caption);
        pages.addSheet(sheet);
    }
    pages.resize(300, 200);
    pages.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pages));
    QTabBar* bar = pages.tabBar();
    QCOMPARE(bar->tabRect(0).height(), QFontMetrics(font_).height() + 8);
    QCOMPARE(bar->height(), bar->tabRect(0).height());
    QWidget* stack = pages.widget(0)->parentWidget();
    QCOMPARE(stack->geometry(), QRect(1, bar->height(), 298, 200 - bar->height() - 1));
    // The selected caption is bold: the same caption takes more room selected.
    const int unselected = bar->tabRect(1).width();
    pages.setCurrentIndex(1);
    QVERIFY(bar->tabRect(1).width() > unselected);
    pages.setTabRowShown(false);
    QTRY_COMPARE(stack->geometry(), QRect(1, 0, 298, 199));
}

void LookStyleTest::pushButtonHugsItsCaption() {
    for (const QString& text : {QString("OK"), QString("Browse…"), QString("&Yes")}) {
        QPushButton button(text);
        button.setFont(font_);
        QCOMPARE(button.sizeHint(),
                 QFontMetrics(font_).size(Qt::TextShowMnemonic, text) + QSize(18, 6));
    }
}

// Only the band strips' bars ask for the flat look; every other scroll bar keeps its arrows.
void LookStyleTest::scrollBarsAreFlatOnlyWhenAsked() {
    for (bool flat : {false, true}) {
        QScrollBar bar(Qt::Horizontal);
        if (flat)
            bar.setProperty("look", "flat");
        bar.resize(300, 16);
        QStyleOptionSlider opt;
        opt.initFrom(&bar);
        opt.orientation = Qt::Horizontal;
        opt.maximum = 10;
        opt.pageStep = 1;
        const QRect arrow = bar.style()->subControlRect(QStyle::CC_ScrollBar, &opt,
                                                        QStyle::SC_ScrollBarAddLine, &bar);
        QCOMPARE(arrow.isEmpty(), flat);
    }
}

// A line edit switched off shows the grey face, with or without a frame; the text part of a
// spin box keeps its box's face.
void LookStyleTest::disabledEditsAreGrey() {
    const QColor grey(0xF0, 0xF1, 0xF3);
    for (bool framed : {false, true}) {
        QLineEdit edit;
        edit.setFrame(framed);
        edit.resize(100, 22);
        QVERIFY(Centre(edit) != grey);
        edit.setEnabled(false);
        QCOMPARE(Centre(edit), grey);
    }
    QSpinBox spin;
    spin.resize(100, 22);
    spin.setEnabled(false);
    QVERIFY(Centre(spin) != grey);
}

QTEST_MAIN(LookStyleTest)
#include "LookStyle_test.moc"
