#include "FloorWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTabWidget>
#include <cstdio>
#include <vector>

#include "WidgetCensus.h"

namespace dsp::bench {

namespace {

constexpr int kPagesPerTabWidget = 4;
constexpr int kCellWidth = 64;
constexpr int kCellHeight = 22;

int Count(WidgetKind k) {
    return kTunerWindowCensus[size_t(k)];
}

constexpr int kGroupWidth = kCellWidth * 4;
constexpr int kGroupHeight = kCellHeight * 6;

// Hands widgets to the containers in turn and places each in the container's next free cell,
// row by row.
class Grid {
public:
    Grid(std::vector<QWidget*> containers, QSize cell)
        : containers_(std::move(containers)), cell_(cell) {
        next_.assign(containers_.size(), 0);
    }
    // The next container in turn, and the cell of the widget placed in it.
    void Place(QWidget* w) {
        const size_t i = turn_++ % containers_.size();
        QWidget* c = containers_[i];
        w->setParent(c);
        const int perRow = std::max(1, (c->width() - 8) / cell_.width());
        const int n = next_[i]++;
        w->setGeometry(4 + (n % perRow) * cell_.width(), 18 + (n / perRow) * cell_.height(),
                       cell_.width() - 4, cell_.height() - 2);
    }

private:
    std::vector<QWidget*> containers_;
    QSize cell_;
    std::vector<int> next_;
    size_t turn_ = 0;
};

} // namespace

FloorWindow::FloorWindow(const QElapsedTimer* clock) : clock_(clock) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(1205, 609);
    Build();
}

bool FloorWindow::event(QEvent* e) {
    if (e->type() == QEvent::Paint && clock_ && !shownTraced_) {
        shownTraced_ = true;
        std::printf("%7lld ms  shown\n", static_cast<long long>(clock_->elapsed()));
        std::fflush(stdout);
    }
    return QWidget::event(e);
}

void FloorWindow::Build() {
    // Tab widgets side by side; their pages and the scroll areas' contents are plain
    // widgets, the rest of the plain widgets are panels among the controls.
    std::vector<QWidget*> pages;
    const int tabs = Count(WidgetKind::TabWidget);
    for (int t = 0; t < tabs; ++t) {
        auto* tab = new QTabWidget(this);
        tab->setGeometry(t * width() / tabs, 0, width() / tabs, height());
        for (int p = 0; p < kPagesPerTabWidget; ++p) {
            auto* page = new QWidget;
            tab->addTab(page, QStringLiteral("Page %1").arg(p + 1));
            page->resize(tab->width() - 4, tab->height() - 30);
            pages.push_back(page);
        }
    }
    int plainLeft = Count(WidgetKind::Plain) - int(pages.size());

    std::vector<QWidget*> groups;
    Grid pageGrid(pages, {kGroupWidth, kGroupHeight});
    for (int g = 0; g < Count(WidgetKind::GroupBox); ++g) {
        auto* group = new QGroupBox(QStringLiteral("Group %1").arg(g + 1));
        pageGrid.Place(group);
        groups.push_back(group);
    }
    for (int s = 0; s < Count(WidgetKind::ScrollArea); ++s) {
        auto* area = new QScrollArea;
        pageGrid.Place(area);
        auto* content = new QWidget;
        content->resize(kGroupWidth * 2, kGroupHeight);
        area->setWidget(content);
        --plainLeft;
    }

    Grid groupGrid(groups, {kCellWidth, kCellHeight});
    const QStringList items = {"BYPSS", "PEQ", "LSEQ", "HSEQ"};
    for (int i = 0; i < Count(WidgetKind::Label); ++i)
        groupGrid.Place(new QLabel(QStringLiteral("Label %1").arg(i)));
    for (int i = 0; i < Count(WidgetKind::LineEdit); ++i)
        groupGrid.Place(new QLineEdit(QStringLiteral("%1.0").arg(i)));
    for (int i = 0; i < Count(WidgetKind::ComboBox); ++i) {
        auto* box = new QComboBox;
        box->addItems(items);
        groupGrid.Place(box);
    }
    for (int i = 0; i < Count(WidgetKind::Slider); ++i) {
        auto* slider = new QSlider(i % 3 ? Qt::Horizontal : Qt::Vertical);
        slider->setRange(0, 100);
        groupGrid.Place(slider);
    }
    for (int i = 0; i < Count(WidgetKind::PushButton); ++i)
        groupGrid.Place(new QPushButton(QStringLiteral("Button %1").arg(i)));
    for (int i = 0; i < Count(WidgetKind::CheckBox); ++i)
        groupGrid.Place(new QCheckBox(QStringLiteral("Check %1").arg(i)));
    for (int i = 0; i < Count(WidgetKind::ItemView); ++i) {
        auto* list = new QListWidget;
        list->addItems(items);
        groupGrid.Place(list);
    }
    for (int i = 0; i < plainLeft; ++i)
        groupGrid.Place(new QWidget);
}

} // namespace dsp::bench
