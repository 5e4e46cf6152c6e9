// The system's CJK font files stay closed while the window shows its own texts: every page of
// both variants in English and in Chinese takes its Chinese glyphs from the bundled fonts, and
// a character outside them still reaches the system font. Runs alone in its process, since a
// font file once opened stays mapped.
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "PageTour.h"
#include "forms/kit/CjkFonts.h"

using namespace dsp;

namespace {

// The font files of CJK families this process has mapped (/proc/self/maps).
QStringList MappedCjkFontFiles() {
    QFile maps("/proc/self/maps");
    QStringList found;
    if (!maps.open(QIODevice::ReadOnly))
        return found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QString path = QString::fromUtf8(line.mid(line.indexOf('/')));
        if (line.contains('/') && path.contains("CJK") &&
            (path.endsWith(".ttc") || path.endsWith(".otf") || path.endsWith(".ttf")) &&
            !found.contains(path))
            found << path;
    }
    return found;
}

} // namespace

class CjkFontsTest : public QObject {
    Q_OBJECT
private slots:
    void everyPageLeavesTheSystemCjkFontClosed();
};

void CjkFontsTest::everyPageLeavesTheSystemCjkFontClosed() {
    if (!QFile::exists("/proc/self/maps"))
        QSKIP("no /proc/self/maps to look at");
    if (kit::MatchingBundledCjkFace().isEmpty())
        QSKIP("no bundled CJK font for this system (not built, or it draws Chinese with another "
              "face)");
    // A font the platform theme gives a class (here: tool tips) keeps its size and gets the
    // fallback too.
    QFont tipFont = QApplication::font();
    tipFont.setPixelSize(17);
    QApplication::setFont(tipFont, "QTipLabel");
    for (Variant v : {Variant::A, Variant::B}) {
        TForm1 form(v);
        QVERIFY(!kit::CjkFallbackFamily().isEmpty());
        QCOMPARE(QApplication::font("QTipLabel").pixelSize(), 17);
        QVERIFY(QApplication::font("QTipLabel").families().contains(kit::CjkFallbackFamily()));
        form.show();
        // As the program starts in English: built, shown, then switched to the language.
        testing::ShowLanguage(&form, 0);
        QApplication::processEvents();
        form.grab();
        QVERIFY2(MappedCjkFontFiles().isEmpty(),
                 qPrintable("opened at start in English: " + MappedCjkFontFiles().join(", ")));
        testing::Tour(form, [&](const testing::TourStop& s, int lang) {
            form.grab();
            QVERIFY2(MappedCjkFontFiles().isEmpty(),
                     qPrintable(QString("opened on page %1 in %2: %3")
                                    .arg(s.name, lang == 1 ? "Chinese" : "English",
                                         MappedCjkFontFiles().join(", "))));
        });
    }
    // A character none of the program's texts has is drawn by the system font, as before.
    QImage image(64, 32, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(QApplication::font());
    p.drawText(image.rect(), Qt::AlignCenter, QString::fromUtf8("\xE9\xBE\x98")); // U+9F98
    p.end();
    QVERIFY2(!MappedCjkFontFiles().isEmpty(), "a rare character did not reach the system font");
}

QTEST_MAIN(CjkFontsTest)
#include "CjkFonts_test.moc"
