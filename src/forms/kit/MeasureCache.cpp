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

int CachedTextWidth(const QFont& font, const QString& text) {
    // Kept to the end of the process, as the label hints.
    static auto* measured = new QHash<std::pair<QFont, QString>, int>;
    std::pair<QFont, QString> key{font, text};
    const auto found = measured->constFind(key);
    if (found != measured->constEnd())
        return *found;
    const int width = QFontMetrics(font).boundingRect(text).width();
    measured->insert(std::move(key), width);
    return width;
}

} // namespace dsp::kit
