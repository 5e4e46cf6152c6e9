#include "forms/kit/MeasureCache.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QTextDocument>

namespace dsp::kit {

namespace {

// Everything QLabel's measuring of plain text depends on.
struct HintKey {
    QString text;
    QFont font;
    int alignment = 0;
    bool wordWrap = false;
    int margin = 0;
    int indent = 0;
    int frameWidth = 0;
    QMargins contents;
    QSize minimumSize;
    int direction = 0;
    int interaction = 0;

    bool operator==(const HintKey& o) const {
        return text == o.text && font == o.font && alignment == o.alignment &&
               wordWrap == o.wordWrap && margin == o.margin && indent == o.indent &&
               frameWidth == o.frameWidth && contents == o.contents &&
               minimumSize == o.minimumSize && direction == o.direction &&
               interaction == o.interaction;
    }
};

size_t qHash(const HintKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.text, qHash(k.font), k.alignment, k.minimumSize.width(),
                      k.minimumSize.height(), k.contents.left(), k.contents.top());
}

bool IsPlainText(const QLabel& label) {
    switch (label.textFormat()) {
    case Qt::PlainText:
        return true;
    case Qt::AutoText:
        return !Qt::mightBeRichText(label.text());
    default:
        return false;
    }
}

// QLabel's own measuring, past any override.
LabelHints Measure(const QLabel& label) {
    return {label.QLabel::sizeHint(), label.QLabel::minimumSizeHint()};
}

} // namespace

LabelHints CachedLabelHints(const QLabel& label) {
    label.ensurePolished(); // the style may still set the font or the margins
    if (!IsPlainText(label) || !label.pixmap().isNull())
        return Measure(label);
    HintKey key{label.text(),
                label.font(),
                int(label.alignment()),
                label.wordWrap(),
                label.margin(),
                label.indent(),
                label.frameWidth(),
                label.contentsMargins(),
                label.minimumSize(),
                int(label.layoutDirection()),
                int(label.textInteractionFlags())};
    // Kept to the end of the process: its fonts must not outlive the application at exit.
    static auto* measured = new QHash<HintKey, LabelHints>;
    const auto found = measured->constFind(key);
    if (found != measured->constEnd())
        return *found;
    const LabelHints hints = Measure(label);
    measured->insert(std::move(key), hints);
    return hints;
}

namespace {

// Measures `text` in `font` once for the whole program; each measure (a distinct lambda type)
// keeps a table of its own, to the end of the process, as the label hints.
template <typename Measure>
auto MeasureOnce(const QFont& font, const QString& text, Measure measure) {
    using Value = decltype(measure(QFontMetrics(font), text));
    static auto* measured = new QHash<std::pair<QFont, QString>, Value>;
    std::pair<QFont, QString> key{font, text};
    const auto found = measured->constFind(key);
    if (found != measured->constEnd())
        return *found;
    const Value value = measure(QFontMetrics(font), text);
    measured->insert(std::move(key), value);
    return value;
}

} // namespace

int CachedTextWidth(const QFont& font, const QString& text) {
    return MeasureOnce(font, text, [](const QFontMetrics& m, const QString& t) {
        return m.boundingRect(t).width();
    });
}

QSize CachedTextSize(const QFont& font, const QString& text) {
    return MeasureOnce(font, text, [](const QFontMetrics& m, const QString& t) {
        return m.size(Qt::TextShowMnemonic, t);
    });
}

} // namespace dsp::kit
