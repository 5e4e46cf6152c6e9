#include "forms/kit/CjkFonts.h"

#include <QApplication>
#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QResource>

#ifdef DSP_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include "forms/kit/ThemedFonts.h"

namespace dsp::kit {

namespace {

// The system family each bundled font was cut from, and the tag in its resource name.
struct BundledFace {
    const char* systemFamily;
    const char* tag;
};
constexpr BundledFace kBundledFaces[] = {{"Noto Sans CJK JP", "jp"}, {"Noto Sans CJK SC", "sc"}};

QString& InstalledFamily() {
    static QString family;
    return family;
}

// The family the system falls back to for Chinese text behind `family`: the first in
// fontconfig's ranking for the user's languages that holds a Chinese character, as Qt's own
// fallback list finds it.
QString SystemChineseFamily(const QString& family) {
    QString found;
#ifdef DSP_HAVE_FONTCONFIG
    constexpr FcChar32 kHanCharacter = 0x4E2D;
    FcPattern* pattern = FcPatternCreate();
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    for (int i = 0; fonts && i < fonts->nfont && found.isEmpty(); ++i) {
        FcCharSet* chars = nullptr;
        FcChar8* candidate = nullptr;
        if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &chars) == FcResultMatch &&
            FcCharSetHasChar(chars, kHanCharacter) &&
            FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &candidate) == FcResultMatch)
            found = QString::fromUtf8(reinterpret_cast<const char*>(candidate));
    }
    if (fonts)
        FcFontSetDestroy(fonts);
#else
    Q_UNUSED(family);
#endif
    return found;
}

// Registers the regular and bold font of one bundled face, used in place from the program's
// resources; returns their family, or empty when they are not there.
QString RegisterBundledFace(const QString& tag) {
    QString family;
    for (const char* weight : {"regular", "bold"}) {
        const QResource font(QStringLiteral(":/fonts/cjk/cjk-%1-%2.otf").arg(tag, weight));
        if (!font.isValid() || font.compressionAlgorithm() != QResource::NoCompression)
            return {};
        const int id = QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
            reinterpret_cast<const char*>(font.data()), qsizetype(font.size())));
        if (id < 0)
            return {};
        family = QFontDatabase::applicationFontFamilies(id).value(0);
    }
    return family;
}

// The font with the bundled family behind the family it resolves to. That family comes first: a
// generic name such as "Sans Serif" names no installed family, so Qt would skip it and take the
// bundled font for every character.
QFont WithFallback(QFont font, const QString& bundled) {
    font.setFamilies({QFontInfo(font).family(), bundled});
    return font;
}

} // namespace

QString MatchingBundledCjkFace() {
    const QString primary = QFontInfo(QApplication::font()).family();
    const QString chinese = SystemChineseFamily(primary);
    // Where the user's languages make a CJK font the application font (a Chinese locale), it
    // draws every text, Latin too: nothing to spare.
    if (chinese == primary)
        return {};
    for (const BundledFace& face : kBundledFaces)
        if (chinese == QLatin1String(face.systemFamily) &&
            QResource(QStringLiteral(":/fonts/cjk/cjk-%1-regular.otf").arg(face.tag)).isValid())
            return QString::fromLatin1(face.tag);
    return {};
}

void InstallCjkFallbackFont() {
    static bool tried = false;
    if (tried)
        return;
    tried = true;
    const QString tag = MatchingBundledCjkFace();
    const QString bundled = tag.isEmpty() ? QString() : RegisterBundledFace(tag);
    if (bundled.isEmpty())
        return;
    // Setting the application font drops the fonts the platform theme gave some classes (menus,
    // tool tips, ...): take them first and give them back with the same fallback.
    const QFont general = QApplication::font();
    const auto themed = ThemedFonts();
    QApplication::setFont(WithFallback(general, bundled));
    for (const auto& [name, font] : themed)
        if (font != general)
            QApplication::setFont(WithFallback(font, bundled), name);
    InstalledFamily() = bundled;
}

QString CjkFallbackFamily() {
    return InstalledFamily();
}

} // namespace dsp::kit
