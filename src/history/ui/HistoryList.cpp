#include "history/ui/HistoryList.h"

#include <QDateTime>
#include <QListWidget>
#include <QVBoxLayout>
#include <chrono>

#include "history/StepText.h"

namespace dsp {

namespace {

// Wall-clock time of a step kept on the steady clock.
QString TimeOf(int64_t steadyMs) {
    using namespace std::chrono;
    const int64_t nowSteady =
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return QDateTime::currentDateTime().addMSecs(steadyMs - nowSteady).toString("HH:mm:ss");
}

} // namespace

HistoryList::HistoryList(QWidget* parent) : QFrame(parent, Qt::Popup) {
    setObjectName("HistoryList");
    setFrameShape(QFrame::StyledPanel);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(2, 2, 2, 2);
    lines_ = new QListWidget(this);
    lines_->setObjectName("HistoryLines");
    lines_->setMinimumSize(420, 220);
    v->addWidget(lines_);
    connect(lines_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const size_t done = item->data(Qt::UserRole).toULongLong();
        hide();
        if (Chosen)
            Chosen(done);
    });
}

void HistoryList::Fill(const History& history, const Catalogue& catalogue, bool chinese) {
    lines_->clear();
    const auto& steps = history.Steps();
    for (size_t i = steps.size(); i > 0; --i) {
        const HistoryStep& s = steps[i - 1];
        auto* item = new QListWidgetItem(TimeOf(s.TimeMs) + "  " +
                                         QString::fromStdString(StepName(s, catalogue, chinese)));
        item->setData(Qt::UserRole, qulonglong(i));
        if (i > history.Done())
            item->setForeground(Qt::gray);
        if (i == history.Done())
            item->setSelected(true);
        lines_->addItem(item);
    }
    auto* start = new QListWidgetItem(chinese ? QStringLiteral("开始") : QStringLiteral("Start"));
    start->setData(Qt::UserRole, qulonglong(0));
    lines_->addItem(start);
    if (history.Done() == 0)
        start->setSelected(true);
}

} // namespace dsp
