#include "filters/ui/EqFilterMenu.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSaveFile>

#include "editing/EditSession.h"
#include "editing/PageRefresh.h"
#include "eq/graph/EqGraph.h"
#include "eq/graph/EqGraphPlot.h"
#include "filters/FilterImport.h"
#include "filters/PreampLevel.h"
#include "filters/ui/FilterImportDialog.h"
#include "link/WritePath.h"
#include "presets/ui/DialogFolder.h"
#include "report/ui/GraphPictures.h"

namespace dsp {

namespace {

// Filter text is a few kilobytes; anything far larger is no filter file.
constexpr qint64 kMaxFilterFileBytes = 1 << 20;

} // namespace

EqFilterMenu::EqFilterMenu(QWidget& window, EqGraph* graph, EditSession& session,
                           PageRefresh& refresh)
    : QObject(&window), window_(window), graph_(graph), session_(session), refresh_(refresh) {
    setObjectName("EqFilterMenu");
    if (graph_)
        graph_->Image1()->installEventFilter(this);
}

bool EqFilterMenu::Chinese() const {
    return session_.Page().UiLanguage == 1;
}

QString EqFilterMenu::Tr(const char* zh, const char* en) const {
    return QString::fromUtf8(Chinese() ? zh : en);
}

std::optional<EqChannel> EqFilterMenu::CurrentChannel() const {
    const PageState& page = session_.Page();
    switch (page.CurrentSection) {
    case SecMusic:
        return EqChannelOfSection(SecMusic);
    case SecMic1:
        return EqChannelOfSection(page.MicSection);
    case SecEcho:
        return EqChannelOfSection(page.EffectSection);
    case SecOut:
        return EqChannelOfSection(page.OutputSection);
    default:
        return std::nullopt; // the auxiliary and hidden pages hold other kinds of EQ
    }
}

QMenu* EqFilterMenu::BuildMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName("EqFilterPopupMenu");
    const auto channel = CurrentChannel();
    // An output in automatic mode is locked: its points do not move, nor does an import.
    const bool locked = session_.Page().CurrentSection == SecOut && session_.Page().ManualMode == 0;
    QAction* import = menu->addAction(Tr("导入滤波器…", "Import filters…"));
    import->setObjectName("ImportFiltersItem");
    import->setEnabled(channel.has_value() && !locked);
    connect(import, &QAction::triggered, this, &EqFilterMenu::ImportChosenFile);
    QAction* exportItem = menu->addAction(Tr("导出滤波器…", "Export filters…"));
    exportItem->setObjectName("ExportFiltersItem");
    exportItem->setEnabled(channel.has_value());
    connect(exportItem, &QAction::triggered, this, &EqFilterMenu::ExportChosenFile);
    QAction* autoEq = menu->addAction(Tr("自动均衡…", "Auto EQ…"));
    autoEq->setObjectName("AutoEqItem");
    autoEq->setEnabled(channel.has_value() && !locked);
    connect(autoEq, &QAction::triggered, this, [this] {
        if (AutoEqRequested)
            AutoEqRequested();
    });
    // Pictures of the graph as shown.
    if (EqGraph* graph = graph_) {
        menu->addSeparator();
        AddGraphPictureActions(menu, graph, Chinese());
    }
    return menu;
}

bool EqFilterMenu::eventFilter(QObject* watched, QEvent* event) {
    // Presses on a point go to the point itself; what reaches the plot is an empty spot.
    if (event->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::RightButton) {
            QMenu* menu = BuildMenu(&window_);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(e->globalPosition().toPoint());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void EqFilterMenu::ImportChosenFile() {
    const QString path =
        QFileDialog::getOpenFileName(&window_, Tr("导入滤波器", "Import filters"), DialogStart(),
                                     Tr("滤波器文本 (*.txt *.cfg *.conf);;所有文件 (*)",
                                        "Filter text (*.txt *.cfg *.conf);;All files (*)"));
    RememberDialogChoice(path);
    if (!path.isEmpty())
        PreviewImport(path);
}

FilterImportDialog* EqFilterMenu::PreviewImport(const QString& path) {
    const auto channel = CurrentChannel();
    if (!channel)
        return nullptr;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxFilterFileBytes) {
        session_.ShowMessage("无法读取文件", "Cannot read the file");
        return nullptr;
    }
    const QByteArray bytes = f.readAll();
    const FilterFile file =
        ReadFilterText(std::string_view(bytes.constData(), size_t(bytes.size())));
    const ImportPlan plan = PlanImport(file, *channel);
    auto* dialog =
        new FilterImportDialog(plan, file, QFileInfo(path).fileName(), ChannelName(*channel),
                               Chinese(), GridPicture(), &window_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The plan is applied to the channel it was made for, even if the page changed meanwhile.
    connect(dialog, &QDialog::accepted, this,
            [this, plan, dialog] { Apply(plan, dialog->ApplyPreamp()); });
    dialog_ = dialog;
    dialog->open();
    return dialog;
}

Address EqFilterMenu::ViewAddressOf(Address device) const {
    const int viewSection = session_.Page().CurrentSection;
    // The page's own slot, or the music input gain's one control (0, 0), which the write path
    // sends to the gain slot of the selected input.
    for (const Address view :
         {MakeAddress(viewSection, SlotOf(device)), MakeAddress(viewSection, 0)})
        if (MapAddress(session_.Link(), view) == device)
            return view;
    return -1;
}

void EqFilterMenu::Apply(const ImportPlan& plan, bool applyPreamp) {
    if (!plan.Importable())
        return;
    std::vector<ParamWrite> writes = plan.Writes();
    if (applyPreamp && plan.preampDb)
        if (const auto level = PreampLevelWrite(plan.channel, session_.Device(), *plan.preampDb))
            writes.push_back(level->write);
    WriteToPage(writes);
}

bool EqFilterMenu::WriteToPage(const std::vector<ParamWrite>& writes) {
    std::vector<std::pair<Address, int>> sends;
    for (const ParamWrite& w : writes) {
        const Address view = ViewAddressOf(w.address);
        if (view < 0)
            return false; // the page now shows another channel: leave the values unapplied
        sends.emplace_back(view, w.value);
    }
    for (const auto& [view, value] : sends)
        session_.Send(view, value);
    const int viewSection = session_.Page().CurrentSection;
    refresh_.RefreshPage(viewSection);
    if (graph_)
        graph_->RedrawEQ(kAllBands, viewSection);
    return true;
}

QString EqFilterMenu::ChannelName(const EqChannel& channel) const {
    return QString::fromStdString(EqChannelName(session_.ProgramVariant(), channel.section));
}

QPixmap EqFilterMenu::GridPicture() const {
    EqGraph* graph = graph_;
    return graph ? graph->Image1()->GridBitmap() : QPixmap();
}

void EqFilterMenu::ExportChosenFile() {
    const QString config = Tr("均衡器配置 (*.txt)", "Equalizer configuration (*.txt)");
    const QString settings = Tr("滤波器设置 (*.txt)", "Filter settings (*.txt)");
    QString chosen;
    const QString path =
        QFileDialog::getSaveFileName(&window_, Tr("导出滤波器", "Export filters"), DialogStart(),
                                     config + ";;" + settings, &chosen);
    if (path.isEmpty())
        return;
    RememberDialogChoice(path);
    ExportTo(path, chosen == settings ? FilterTextFormat::FilterSettings
                                      : FilterTextFormat::EqualizerConfig);
}

bool EqFilterMenu::ExportTo(const QString& path, FilterTextFormat format) {
    const auto channel = CurrentChannel();
    if (!channel)
        return false;
    const std::string text =
        WriteFilterText(ReadChannelEq(session_.Device(), *channel), format,
                        EqChannelName(session_.ProgramVariant(), channel->section));
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text.data(), qint64(text.size())) < 0 ||
        !f.commit()) {
        session_.ShowMessage("无法写入文件", "Cannot write the file");
        return false;
    }
    return true;
}

EqFilterMenu* InstallEqFilterMenu(QWidget& window, EqGraph* graph, EditSession& session,
                                  PageRefresh& refresh) {
    return new EqFilterMenu(window, graph, session, refresh);
}

} // namespace dsp
