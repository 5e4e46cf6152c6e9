// The widget kit: the data each control carries and the signals handlers connect to.
#include <QAbstractItemView>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QStyledItemDelegate>
#include <QtTest>

#include "forms/kit/Kit.h"
#include "forms/kit/LookStyle.h"
#include "forms/kit/Palette.h"

using namespace dsp;

class KitTest : public QObject {
    Q_OBJECT

private slots:
    void languageSwapsOnlyTheSwappingKinds();
    void toggleStateLivesInHint();
    void editKeyFilterSeesKeysFirst();
    void clicksReachTheirSignals();
    void tabSheetCaptionIsItsTabText();
    void captionOfAPageControlWithoutTabRow();
    void labelTextColourSurvivesTheWindowStyle();
    void typeLabelFaceFollowsItsHighlight_data();
    void typeLabelFaceFollowsItsHighlight();
    void editBoxFollowsItsState_data();
    void editBoxFollowsItsState();
    void panBarHandleFollowsValue_data();
    void panBarHandleFollowsValue();
    void comboListIsBuiltWhenFirstOpened();
    void comboSizeFollowsTheStyle_data();
    void comboSizeFollowsTheStyle();
};

namespace {

bool HasPopupList(const QComboBox& box) {
    for (const QObject* child : box.children())
        if (child->inherits("QComboBoxPrivateContainer"))
            return true;
    return false;
}

} // namespace

void KitTest::languageSwapsOnlyTheSwappingKinds() {
    GroupBox group;
    group.setTexts("麦克风1压限", "MiC 1 Limit");
    group.showLanguage(1);
    QCOMPARE(group.title(), QString("麦克风1压限"));
    QCOMPARE(group.hint(), QString("MiC 1 Limit"));
    group.showLanguage(0);
    QCOMPARE(group.title(), QString("MiC 1 Limit"));
    QCOMPARE(group.hint(), QString("麦克风1压限"));

    // A bitmap button changes its caption but keeps the value in its Hint.
    BmpButton mute(BmpButton::Kind::Toggle);
    mute.setTexts("右静音", "R Mute");
    mute.setState(true);
    mute.showLanguage(0);
    QCOMPARE(mute.text(), QString("R Mute"));
    QCOMPARE(mute.hint(), QString("1"));
    // A fixed label (title, device texts) keeps its Hint too.
    TextLabel title(nullptr, false);
    title.setTexts("Sonaro 1.2.3", "Sonaro 1.2.3");
    title.setHint("Sonaro 1.1.3");
    title.showLanguage(0);
    QCOMPARE(title.hint(), QString("Sonaro 1.1.3"));
}

void KitTest::toggleStateLivesInHint() {
    BmpButton phase(BmpButton::Kind::Phase);
    QCOMPARE(phase.hint(), QString("0"));
    QVERIFY(!phase.stateOn());
    phase.setHint("1");
    QVERIFY(phase.stateOn());
    BmpButton push(BmpButton::Kind::Push);
    QVERIFY(push.hint().isEmpty());
}

void KitTest::editKeyFilterSeesKeysFirst() {
    ValueEdit edit;
    QStringList seen;
    edit.setKeyFilter([&](ValueEdit& e, QKeyEvent& k) {
        seen << k.text();
        return &e == &edit && !k.text().isEmpty() && !k.text()[0].isDigit();
    });
    QTest::keyClicks(&edit, "1a2");
    QCOMPARE(edit.text(), QString("12"));
    QCOMPARE(seen, QStringList({"1", "a", "2"}));
}

void KitTest::clicksReachTheirSignals() {
    ValueEdit edit;
    QSignalSpy clicked(&edit, &ValueEdit::clicked);
    QTest::mouseClick(&edit, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);

    TypeLabel mark(TypeLabel::Role::TypeMark);
    QSignalSpy markClicked(&mark, &TypeLabel::clicked);
    QTest::mouseClick(&mark, Qt::LeftButton);
    QTest::mouseClick(&mark, Qt::RightButton);
    QCOMPARE(markClicked.count(), 1);
    mark.setHighlighted(true);
    QVERIFY(mark.highlighted());

    SpinButtons spin;
    spin.resize(14, 20);
    QSignalSpy up(&spin, &SpinButtons::upRightClicked);
    QSignalSpy down(&spin, &SpinButtons::downLeftClicked);
    QTest::mouseClick(&spin, Qt::LeftButton, {}, QPoint(7, 3));
    QTest::mouseClick(&spin, Qt::LeftButton, {}, QPoint(7, 17));
    QTest::mouseClick(&spin, Qt::LeftButton, {}, QPoint(7, 16));
    QCOMPARE(up.count(), 1);
    QCOMPARE(down.count(), 2);
    spin.setEnabled(false);
    QTest::mouseClick(&spin, Qt::LeftButton, {}, QPoint(7, 3));
    QCOMPARE(up.count(), 1);

    TrackBar bar(Qt::Horizontal, 0, 84);
    QSignalSpy moved(&bar, &QSlider::valueChanged);
    bar.setPosition(90);
    QCOMPARE(bar.position(), 84);
    QCOMPARE(moved.count(), 1);
}

void KitTest::tabSheetCaptionIsItsTabText() {
    PageControl pages;
    auto* sheet = new TabSheet;
    sheet->setCaption("主控界面");
    pages.addSheet(sheet);
    QCOMPARE(pages.tabText(0), QString("主控界面"));
    sheet->setTexts("主控界面", "Main Setting");
    sheet->showLanguage(0);
    QCOMPARE(pages.tabText(0), QString("Main Setting"));
    QCOMPARE(sheet->hint(), QString("主控界面"));
    QCOMPARE(pages.sheet(0), sheet);
}

// Page buttons elsewhere navigate: the hidden tab row still carries each sheet's caption, and a
// caption change leaves the pages where they are.
void KitTest::captionOfAPageControlWithoutTabRow() {
    QWidget window;
    auto* pages = new PageControl(&window);
    pages->setTabRowShown(false);
    auto* first = new TabSheet;
    first->setCaption("音乐");
    pages->addSheet(first);
    pages->addSheet(new TabSheet);
    pages->setGeometry(0, 0, 300, 200);
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect page = first->geometry();
    first->setCaption("Music with a much longer caption");
    QCOMPARE(pages->tabText(0), QString("Music with a much longer caption"));
    QCoreApplication::processEvents();
    QCOMPARE(first->geometry(), page);
    QVERIFY(pages->tabBar()->isHidden());
}

void KitTest::labelTextColourSurvivesTheWindowStyle() {
    QWidget window;
    auto* label = new TextLabel(&window);
    label->setText("██████");
    label->setTextColor(QColor(0, 0x33, 0x99));
    label->resize(120, 20);
    window.resize(120, 20);
    const QImage image = window.grab().toImage();
    bool found = false;
    for (int y = 0; y < image.height() && !found; ++y)
        for (int x = 0; x < image.width() && !found; ++x)
            found = image.pixelColor(x, y) == QColor(0, 0x33, 0x99);
    QVERIFY(found);
}

// The window's style arrives after its controls are made: a combo box's pop-up list is still
// built only when it is first opened, and then shows every item.
void KitTest::typeLabelFaceFollowsItsHighlight_data() {
    QTest::addColumn<bool>("point"); // a point label, else a type mark
    QTest::addColumn<bool>("on");
    QTest::addColumn<QColor>("face"); // the middle of the label, away from the text
    QTest::addColumn<QColor>("edge"); // the top edge, past the rounded corner
    const QColor grey(0x9A, 0xA1, 0xAC);
    const QColor white(Qt::white);
    QTest::newRow("type mark") << false << false << grey << grey;
    QTest::newRow("type mark selected") << false << true << white << grey;
    QTest::newRow("point label") << true << false << white << white;
    QTest::newRow("point label selected") << true << true << kit::Accent << kit::Accent;
}

// The selected look is drawn by the label itself: a label that is switched on and off again
// shows the face of its state each time.
void KitTest::typeLabelFaceFollowsItsHighlight() {
    QFETCH(bool, point);
    QFETCH(bool, on);
    QFETCH(QColor, face);
    QFETCH(QColor, edge);
    QWidget window;
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, Qt::white);
    window.setPalette(pal);
    auto* label =
        new TypeLabel(point ? TypeLabel::Role::PointLabel : TypeLabel::Role::TypeMark, &window);
    label->setGeometry(0, 0, 30, 14);
    label->setHighlighted(!on);
    label->setHighlighted(on);
    window.resize(40, 20);
    const QImage img = window.grab().toImage();
    QCOMPARE(img.pixelColor(2, 7), face);
    QCOMPARE(img.pixelColor(3, 0), edge);
    QCOMPARE(label->highlighted(), on);
}

void KitTest::editBoxFollowsItsState_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<QColor>("face");
    QTest::addColumn<QColor>("border");
    const QColor white(Qt::white);
    const QColor grey(0xC9, 0xCE, 0xD6);
    QTest::newRow("idle") << true << false << white << grey;
    QTest::newRow("focused") << true << true << white << kit::Accent;
    QTest::newRow("disabled") << false << false << QColor(0xF0, 0xF1, 0xF3) << grey;
}

// An edit box shows its state in its face and border, inside a window of another colour.
void KitTest::editBoxFollowsItsState() {
    QFETCH(bool, enabled);
    QFETCH(bool, focused);
    QFETCH(QColor, face);
    QFETCH(QColor, border);
    QWidget window;
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    window.setPalette(pal);
    auto* edit = new ValueEdit(&window);
    edit->setGeometry(0, 0, 60, 20);
    edit->setEnabled(enabled);
    window.resize(80, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (focused) {
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
    } else {
        edit->clearFocus();
    }
    const QImage img = window.grab().toImage();
    QCOMPARE(img.pixelColor(30, 10), face);
    QCOMPARE(img.pixelColor(30, 0), border);
    QCOMPARE(img.pixelColor(0, 10), border);
    QCOMPARE(img.pixelColor(59, 10), border);
}

void KitTest::panBarHandleFollowsValue_data() {
    QTest::addColumn<int>("maximum"); // range 0..maximum, one step per page
    QTest::addColumn<int>("value");
    QTest::addColumn<QRect>("handle"); // the handle's slot in a 600 x 12 bar
    QTest::newRow("one step, at the start") << 1 << 0 << QRect(0, 0, 300, 12);
    QTest::newRow("one step, at the end") << 1 << 1 << QRect(300, 0, 300, 12);
    QTest::newRow("eleven steps, middle") << 11 << 6 << QRect(300, 0, 50, 12);
    QTest::newRow("long range: least length") << 100 << 100 << QRect(566, 0, 34, 12);
    QTest::newRow("no range: whole bar") << 0 << 0 << QRect(0, 0, 600, 12);
}

// The flat pan bar: no arrow buttons, a handle whose slot follows the value, which is where a
// press picks it up, drawn grey with a two-pixel margin on the light track.
void KitTest::panBarHandleFollowsValue() {
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(QRect, handle);
    QScrollBar bar(Qt::Horizontal);
    bar.setStyle(kit::LookStyle::instance());
    bar.setProperty("look", "flat");
    bar.setRange(0, maximum);
    bar.setPageStep(1);
    bar.setValue(value);
    bar.resize(600, 12);
    QStyleOptionSlider opt;
    opt.initFrom(&bar);
    opt.orientation = Qt::Horizontal;
    opt.minimum = bar.minimum();
    opt.maximum = bar.maximum();
    opt.sliderPosition = bar.sliderPosition();
    opt.sliderValue = bar.value();
    opt.pageStep = bar.pageStep();
    opt.singleStep = bar.singleStep();
    QStyle* style = bar.style();
    QCOMPARE(style->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, &bar),
             handle);
    QVERIFY(style->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarAddLine, &bar)
                .isEmpty());
    QCOMPARE(style->hitTestComplexControl(QStyle::CC_ScrollBar, &opt, handle.center(), &bar),
             QStyle::SC_ScrollBarSlider);
    QCOMPARE(style->pixelMetric(QStyle::PM_ScrollBarExtent, &opt, &bar), 12);
    const QImage img = bar.grab().toImage();
    QCOMPARE(img.pixelColor(handle.center()), QColor(0xC3, 0xC9, 0xD2));
    QCOMPARE(img.pixelColor(handle.center().x(), 1), QColor(0xEE, 0xF0, 0xF3));
}

void KitTest::comboListIsBuiltWhenFirstOpened() {
    QWidget window;
    auto* box = new ComboBox(&window);
    box->addItems({"BYPSS", "PEQ", "LSEQ", "HSEQ"});
    box->setGeometry(0, 0, 80, 20);
    QFont font = window.font();
    font.setPixelSize(15);
    window.setFont(font);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!HasPopupList(*box));
    box->showPopup();
    QVERIFY(HasPopupList(*box));
    QCOMPARE(box->view()->model()->rowCount(), 4);
    // Its rows are plain item rows: the current one drawn highlighted with its text.
    auto* rows = qobject_cast<QStyledItemDelegate*>(box->itemDelegate());
    QVERIFY(rows && rows->parent() == box);
    // The current row is marked in the accent, on a white list.
    QCOMPARE(box->view()->palette().color(QPalette::Highlight), kit::Accent);
    QCOMPARE(box->view()->palette().color(QPalette::Base), QColor(Qt::white));
    QTRY_VERIFY(box->view()->isVisible());
    box->hidePopup();
    // From now on style changes reach the list as QComboBox handles them.
    window.setStyleSheet(QString());
    QCOMPARE(box->view()->model()->rowCount(), 4);
}

void KitTest::comboSizeFollowsTheStyle_data() {
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<int>("fontPx");      // the window's font when the boxes are made
    QTest::addColumn<int>("laterFontPx"); // set after the style (0: none)
    QTest::addColumn<QStringList>("items");
    const QStringList types{"BYPSS", "PEQ", "LSEQ", "HSEQ"};
    QTest::newRow("platform style") << QString() << 12 << 0 << types;
    QTest::newRow("platform style, font changed") << QString() << 12 << 16 << types;
    QTest::newRow("no sheet") << QString() << 12 << 0 << types;
    QTest::newRow("no sheet, larger font") << QString() << 16 << 0 << types;
    QTest::newRow("no sheet, font changed") << QString() << 12 << 16 << types;
    QTest::newRow("padding and height")
        << "QComboBox { padding: 3px 9px; min-height: 24px; }" << 12 << 0 << types;
    QTest::newRow("no items") << QString() << 12 << 0 << QStringList();
    QTest::newRow("Chinese items")
        << QString() << 12 << 0 << QStringList{"自动", "模拟1", "模拟2", "蓝牙", "光纤同轴"};
}

// A kit combo box (which leaves the style change to its pop-up list until it is opened) draws
// its own box: whatever style and font changes it went through, it measures as a box made
// afresh under the final font, and its list is still not built.
void KitTest::comboSizeFollowsTheStyle() {
    QFETCH(QString, sheet);
    QFETCH(int, fontPx);
    QFETCH(int, laterFontPx);
    QFETCH(QStringList, items);
    QWidget window;
    QFont font = window.font();
    font.setPixelSize(fontPx);
    window.setFont(font);
    auto* kitBox = new ComboBox(&window);
    kitBox->addItems(items);
    (void)kitBox->sizeHint(); // worked out under the platform style
    window.setStyleSheet(sheet);
    if (laterFontPx > 0) {
        font.setPixelSize(laterFontPx);
        window.setFont(font);
    }
    QWidget fresh;
    fresh.setFont(font);
    auto* reference = new ComboBox(&fresh);
    reference->addItems(items);
    QCOMPARE(kitBox->sizeHint(), reference->sizeHint());
    QCOMPARE(kitBox->minimumSizeHint(), reference->minimumSizeHint());
    // The box is 16 pixels high inside its border at the window's 12-pixel font.
    if (font.pixelSize() == 12)
        QCOMPARE(kitBox->sizeHint().height(), ComboBox::kMinimumHeight);
    QVERIFY(kitBox->sizeHint().height() >= ComboBox::kMinimumHeight);
    QVERIFY(!HasPopupList(*kitBox));
}

QTEST_MAIN(KitTest)
#include "Kit_test.moc"
