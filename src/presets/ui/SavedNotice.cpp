#include "presets/ui/SavedNotice.h"

#include "forms/kit/Fields.h"

namespace dsp {

SavedNotice::SavedNotice(TextLabel& status, std::function<bool()> chinese, QObject* parent)
    : QObject(parent), status_(status), chinese_(std::move(chinese)) {
    setObjectName("SavedNotice");
    timer_.setSingleShot(true);
    timer_.setInterval(kShowMs);
    connect(&timer_, &QTimer::timeout, this, &SavedNotice::Restore);
}

void SavedNotice::FileSaved(const QString& name) {
    // A second save while the first is shown goes back to the text from before both.
    if (!timer_.isActive() || status_.caption() != shown_)
        before_ = status_.caption();
    shown_ = (chinese_ && chinese_() ? QStringLiteral("已保存 ") : QStringLiteral("Saved ")) + name;
    status_.setCaption(shown_);
    timer_.start();
}

void SavedNotice::Restore() {
    if (status_.caption() == shown_)
        status_.setCaption(before_);
}

} // namespace dsp
