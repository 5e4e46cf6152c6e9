// Kit labels share their measured size hints with labels measured alike: each must still get
// exactly the hints QLabel would give it, whatever was measured before it.
#include <QtTest>

#include "forms/kit/Kit.h"
#include "forms/kit/MeasureCache.h"

using namespace dsp;

class MeasureCacheTest : public QObject {
    Q_OBJECT

private slots:
    void hintsAreThoseOfAPlainLabel_data();
    void hintsAreThoseOfAPlainLabel();
    void hintsFollowATextChange();
    void textWidthsAreThoseOfTheFont();
};

namespace {

struct LabelSetup {
    QString text;
    int px = 12;
    bool bold = false;
    int margin = 0;
    int minWidth = 0;
    QString sheet;
};

void Apply(QLabel& label, const LabelSetup& s) {
    QFont f = label.font();
    f.setPixelSize(s.px);
    f.setBold(s.bold);
    label.setFont(f);
    label.setText(s.text);
    label.setMargin(s.margin);
    if (s.minWidth > 0)
        label.setMinimumWidth(s.minWidth);
    if (!s.sheet.isEmpty())
        label.setStyleSheet(s.sheet);
}

} // namespace

Q_DECLARE_METATYPE(LabelSetup)

void MeasureCacheTest::hintsAreThoseOfAPlainLabel_data() {
    QTest::addColumn<int>("kind"); // 0 text label, 1 type mark, 2 status pane
    QTest::addColumn<LabelSetup>("setup");
    // Every row is measured after a label of the same kind with text "LS" in the plain 12-pixel
    // font, so a row differing in one property only must not be given that label's hints.
    LabelSetup base;
    base.text = "LS";
    auto with = [&](auto change) {
        LabelSetup s = base;
        change(s);
        return s;
    };
    for (int kind : {0, 1, 2}) {
        const QByteArray k = QByteArray::number(kind);
        QTest::newRow(k + " same as before") << kind << base;
        QTest::newRow(k + " other text") << kind << with([](LabelSetup& s) { s.text = "HS"; });
        QTest::newRow(k + " bold") << kind << with([](LabelSetup& s) { s.bold = true; });
        QTest::newRow(k + " bigger font") << kind << with([](LabelSetup& s) { s.px = 20; });
        QTest::newRow(k + " margin") << kind << with([](LabelSetup& s) { s.margin = 3; });
        QTest::newRow(k + " minimum width") << kind << with([](LabelSetup& s) { s.minWidth = 40; });
        QTest::newRow(k + " padded by a sheet")
            << kind << with([](LabelSetup& s) { s.sheet = "QLabel { padding: 4px 9px; }"; });
        QTest::newRow(k + " font by a sheet")
            << kind << with([](LabelSetup& s) { s.sheet = "QLabel { font-size: 17px; }"; });
        QTest::newRow(k + " rich text")
            << kind << with([](LabelSetup& s) { s.text = "<b>LS</b>"; });
        QTest::newRow(k + " two lines") << kind << with([](LabelSetup& s) { s.text = "L\nS"; });
    }
}

void MeasureCacheTest::hintsAreThoseOfAPlainLabel() {
    QFETCH(int, kind);
    QFETCH(LabelSetup, setup);
    auto make = [kind](QWidget* parent) -> QLabel* {
        switch (kind) {
        case 1:
            return new TypeLabel(TypeLabel::Role::TypeMark, parent);
        case 2:
            return new StatusPane(parent);
        default:
            return new TextLabel(parent);
        }
    };
    QWidget window;
    QLabel* before = make(&window);
    LabelSetup first;
    first.text = "LS";
    Apply(*before, first);
    (void)before->sizeHint();

    QLabel* label = make(&window);
    Apply(*label, setup);
    // The same label measured by QLabel alone: same alignment, font and palette as the kit's.
    QLabel* plain = make(&window);
    Apply(*plain, setup);
    QCOMPARE(label->sizeHint(), plain->QLabel::sizeHint());
    QCOMPARE(label->minimumSizeHint(), plain->QLabel::minimumSizeHint());
}

// A label whose text grows is measured anew, not given its old size.
void MeasureCacheTest::hintsFollowATextChange() {
    TextLabel label;
    label.setText("1");
    const QSize one = label.sizeHint();
    label.setText("100000");
    QVERIFY(label.sizeHint().width() > one.width());
    QLabel plain;
    plain.setText("100000");
    QCOMPARE(label.sizeHint(), plain.sizeHint());
}

// Texts measured one after another in fonts and texts that differ in one thing each.
void MeasureCacheTest::textWidthsAreThoseOfTheFont() {
    QFont plain;
    plain.setPixelSize(12);
    QFont bold = plain;
    bold.setBold(true);
    QFont big = plain;
    big.setPixelSize(20);
    const struct {
        QFont font;
        QString text;
    } cases[] = {{plain, "PEQ"},  {plain, "PEQ"}, {bold, "PEQ"}, {big, "PEQ"},
                 {plain, "LSEQ"}, {bold, "LSEQ"}, {plain, ""},   {plain, "低音"}};
    for (const auto& c : cases)
        QCOMPARE(kit::CachedTextWidth(c.font, c.text),
                 QFontMetrics(c.font).boundingRect(c.text).width());
}

QTEST_MAIN(MeasureCacheTest)
#include "MeasureCache_test.moc"
