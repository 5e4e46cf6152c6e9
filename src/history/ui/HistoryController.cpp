#include "history/ui/HistoryController.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QToolTip>

#include "forms/Build.h"
#include "forms/kit/Buttons.h"
#include "forms/kit/Kit.h"
#include "forms/kit/Palette.h"
#include "forms/kit/TextLook.h"
#include "history/StepText.h"
#include "history/ui/GestureTracker.h"
#include "history/ui/HistoryList.h"
#include "presets/ui/PresetFolders.h"

namespace dsp {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

BmpButton* SmallButton(QWidget* parent, const char* name, const QString& zh, const QString& en,
                       int width) {
    BmpButton* b = forms::MakeBmp(parent, name, BmpButton::Kind::Push, zh, en);
    b->setFixedSize(width, 22);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

HistoryController::HistoryController(Wiring wiring, QObject* parent)
    : QObject(parent), w_(std::move(wiring)) {
    setObjectName("HistoryController");
    w_.Link->Recorder = &history_;
    history_.Changed = [this] { UpdateControls(); };
    feed_.setInterval(LinkTimers::kHoldInterval);
    connect(&feed_, &QTimer::timeout, this, [this] { AfterWrites(); });

    GestureTracker::Host host;
    host.Begin = [this](StepKind kind) { history_.BeginGesture(kind, w_.Link->Store.DeviceTable); };
    host.End = [this] {
        // Values the device sends while it is being read (a recall's reload) are not edits.
        const LinkVars& v = w_.Link->Vars;
        const bool reading = v.Timers.Timer2 && v.StepMode == 0;
        history_.EndGesture(w_.Link->Store.DeviceTable, !reading);
        UpdateControls();
    };
    host.Label = [this](CatText label) { history_.LabelGesture(std::move(label)); };
    tracker_ = new GestureTracker(w_.Form, std::move(host), this);

    BuildControls();

    const auto key = [this](const QKeySequence& seq, void (HistoryController::*action)()) {
        auto* s = new QShortcut(seq, w_.Form);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, [this, action] { Key(action); });
    };
    key(QKeySequence(Qt::CTRL | Qt::Key_Z), &HistoryController::Undo);
    key(QKeySequence(Qt::CTRL | Qt::Key_Y), &HistoryController::Redo);
    key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &HistoryController::Redo);
    key(QKeySequence(Qt::Key_B), &HistoryController::SwitchAbKey);
    UpdateControls();
}

HistoryController::~HistoryController() {
    if (w_.Link->Recorder == &history_)
        w_.Link->Recorder = nullptr;
}

void HistoryController::InsertBefore(QWidget* anchor, std::initializer_list<QWidget*> widgets,
                                     int gap) {
    if (!anchor || !anchor->parentWidget())
        return;
    for (QLayout* l : anchor->parentWidget()->findChildren<QLayout*>()) {
        auto* row = qobject_cast<QBoxLayout*>(l);
        int at = row ? row->indexOf(anchor) : -1;
        if (at < 0)
            continue;
        for (QWidget* w : widgets)
            row->insertWidget(at++, w);
        row->insertSpacing(at, gap);
        return;
    }
}

bool HistoryController::Chinese() const {
    return w_.Link->Page.UiLanguage == 1;
}

bool HistoryController::EditHasFocus() {
    // The window's focus sink (a zero-size edit) holds the focus when no edit box does.
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return edit && edit->isVisible() && edit->width() > 1 && edit->height() > 1;
}

void HistoryController::Key(void (HistoryController::*action)()) {
    // Not in an edit box (the keys belong to it there), nor while a mouse button is held: a
    // drag in progress would be cut in two, its first half undone under the pointer.
    if (EditHasFocus() || QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    (this->*action)();
}

void HistoryController::SwitchAbKey() {
    SwitchAb();
}

void HistoryController::BuildControls() {
    // Undo, redo and the list beside the link buttons: the link bar's bottom row holds LinkBtn
    // and the three small buttons go just before it.
    QWidget* link = w_.LinkButton;
    QWidget* bar = link ? link->parentWidget() : w_.Form;
    undo_ = SmallButton(bar, "UndoBtn", QStringLiteral("↶"), QStringLiteral("↶"), 24);
    redo_ = SmallButton(bar, "RedoBtn", QStringLiteral("↷"), QStringLiteral("↷"), 24);
    listBtn_ = SmallButton(bar, "HistoryBtn", QStringLiteral("▾"), QStringLiteral("▾"), 18);
    InsertBefore(link, {undo_, redo_, listBtn_}, 6);

    // A/B below the network settings of the Main Setting sheet, where the sheet has room.
    QWidget* net = w_.NetworkGroup;
    QWidget* sheet = net ? net->parentWidget() : w_.Form;
    GroupBox* ab = forms::MakeGroup(sheet, "ABCompareGroup", QStringLiteral("A/B 对比"),
                                    QStringLiteral("A/B Compare"));
    auto* row = new QHBoxLayout(ab);
    row->setContentsMargins(6, 4, 6, 6);
    row->setSpacing(4);
    storeA_ = SmallButton(ab, "StoreABtn", QStringLiteral("存储A"), QStringLiteral("Store A"), 62);
    storeB_ = SmallButton(ab, "StoreBBtn", QStringLiteral("存储B"), QStringLiteral("Store B"), 62);
    switch_ = SmallButton(ab, "ABSwitchBtn", QStringLiteral("A|B"), QStringLiteral("A|B"), 44);
    status_ = new QLabel(ab);
    status_->setObjectName("ABStatusLabel");
    status_->setAlignment(Qt::AlignCenter);
    kit::SetForeground(*status_, kit::Accent);
    QFont bold;
    bold.setBold(true);
    status_->setFont(bold);
    for (QWidget* c : std::initializer_list<QWidget*>{storeA_, storeB_, switch_})
        row->addWidget(c);
    row->addWidget(status_, 1);
    if (net) {
        ab->setFixedWidth(net->maximumWidth());
        if (auto* column = qobject_cast<QBoxLayout*>(sheet->layout()))
            column->insertWidget(column->indexOf(net) + 1, ab);
    }
    if (sheet->isVisible())
        ab->show();

    const bool chinese = Chinese();
    // The window may already show English: the group's title and hint change places as a
    // language switch does.
    if (!chinese) {
        ab->setTitle(ab->hint());
        ab->setHint(ab->textZh());
    }
    for (BmpButton* b : {undo_, redo_, listBtn_, storeA_, storeB_, switch_}) {
        if (chinese != (b->caption() == b->textZh()))
            b->setCaption(chinese ? b->textZh() : b->textEn());
        b->installEventFilter(this);
        tracker_->Ignore(b);
    }
    status_->installEventFilter(this);
    connect(undo_, &QAbstractButton::clicked, this, &HistoryController::Undo);
    connect(redo_, &QAbstractButton::clicked, this, &HistoryController::Redo);
    connect(listBtn_, &QAbstractButton::clicked, this, &HistoryController::ShowList);
    connect(storeA_, &QAbstractButton::clicked, this, &HistoryController::StoreA);
    connect(storeB_, &QAbstractButton::clicked, this, &HistoryController::StoreB);
    connect(switch_, &QAbstractButton::clicked, this, [this] { SwitchAb(); });
    for (auto [button, slot] : {std::pair{storeA_, AbSlot::A}, std::pair{storeB_, AbSlot::B}}) {
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(
            button, &QWidget::customContextMenuRequested, this,
            [this, button, slot](const QPoint& at) { SaveMenu(slot, button->mapToGlobal(at)); });
    }
    list_ = new HistoryList(listBtn_);
    tracker_->Ignore(list_);
    list_->Chosen = [this](size_t done) { GoTo(done); };
}

void HistoryController::Undo() {
    Apply(HistoryDirection::Undo, true);
}

void HistoryController::Redo() {
    Apply(HistoryDirection::Redo, true);
}

void HistoryController::GoTo(size_t done) {
    tracker_->Flush();
    bool moved = false;
    while (history_.Done() > done && history_.CanUndo()) {
        Apply(HistoryDirection::Undo, false);
        moved = true;
    }
    while (history_.Done() < done && history_.CanRedo()) {
        Apply(HistoryDirection::Redo, false);
        moved = true;
    }
    if (moved && w_.RefreshPages)
        w_.RefreshPages();
}

void HistoryController::Apply(HistoryDirection direction, bool refresh) {
    // A gesture still waiting to close ends first, so that it cannot take the undo in.
    tracker_->Flush();
    const bool undo = direction == HistoryDirection::Undo;
    std::optional<HistoryStep> step = undo ? history_.TakeUndo() : history_.TakeRedo();
    if (!step)
        return;
    ApplyReport report;
    w_.RunLink([&](LinkContext& c) { report = ApplyStep(c, *step, direction, writer_); });
    lastApplied_ = Q(AppliedText(undo, *step, report.ChangedSince,
                                 Catalogue::Of(w_.Link->ProgramVariant), Chinese()));
    if (refresh && w_.RefreshPages)
        w_.RefreshPages();
    if (report.ChangedSince > 0 && undo_->isVisible())
        QToolTip::showText(undo_->mapToGlobal(QPoint(0, undo_->height())), lastApplied_, undo_);
    AfterWrites();
    UpdateControls();
}

void HistoryController::AfterWrites() {
    bool waiting = false;
    w_.RunLink([&](LinkContext& c) { waiting = writer_.Feed(c); });
    if (waiting && !feed_.isActive())
        feed_.start();
    else if (!waiting)
        feed_.stop();
}

void HistoryController::Store(AbSlot slot) {
    tracker_->Flush();
    ab_.Store(slot, w_.Link->Store.DeviceTable);
    UpdateControls();
}

int HistoryController::SwitchAb() {
    tracker_->Flush();
    const AbSlot target = ab_.SwitchTarget();
    const ParamTable* snapshot = ab_.Get(target);
    if (!snapshot)
        return 0;
    HistoryStep step;
    step.Kind = StepKind::Switch;
    step.Entries = SnapshotDiff(w_.Link->Store.DeviceTable, *snapshot, w_.Link->ProgramVariant);
    step.Label =
        target == AbSlot::A ? CatText{"切换到 A", "A|B: A"} : CatText{"切换到 B", "A|B: B"};
    ab_.SetActive(target);
    const int n = int(step.Entries.size());
    if (n > 0) {
        w_.RunLink([&](LinkContext& c) { ApplyEntries(c, step.Entries, writer_); });
        history_.Push(std::move(step));
        if (w_.RefreshPages)
            w_.RefreshPages();
        AfterWrites();
    }
    UpdateControls();
    return n;
}

bool HistoryController::SaveSnapshot(AbSlot slot, const QString& name, QString* problem) {
    const ParamTable* snapshot = ab_.Get(slot);
    const ParamFolders* folders = w_.Folders ? w_.Folders() : nullptr;
    QString why;
    if (!snapshot)
        why =
            Chinese() ? QStringLiteral("尚未存储该快照。") : QStringLiteral("Nothing stored yet.");
    else if (!folders)
        why =
            Chinese() ? QStringLiteral("没有参数文件夹。") : QStringLiteral("No parameter folder.");
    else
        why = ParamFileNameProblem(name, Chinese());
    if (why.isEmpty()) {
        const ParamFileResult r =
            SaveParamFile(*folders, ParamFileKind::WholeDevice, name.toStdString(), *snapshot);
        if (!r.ok())
            why = Q(ParamFileMessage(r, Chinese()));
    }
    if (problem)
        *problem = why;
    if (why.isEmpty() && w_.FilesChanged)
        w_.FilesChanged();
    return why.isEmpty();
}

void HistoryController::SaveMenu(AbSlot slot, const QPoint& at) {
    const bool zh = Chinese();
    const QString which = slot == AbSlot::A ? "A" : "B";
    QMenu menu(w_.Form);
    QAction* save = menu.addAction(zh ? "将 " + which + " 存为参数文件…"
                                      : "Save " + which + " as parameter file…");
    save->setEnabled(ab_.Has(slot));
    if (menu.exec(at) != save)
        return;
    bool ok = false;
    const QString name = QInputDialog::getText(w_.Form, zh ? "提示" : "Confirm",
                                               zh ? "文件名：" : "File name:", QLineEdit::Normal,
                                               "AB-" + which, &ok);
    QString problem;
    if (ok && !SaveSnapshot(slot, name, &problem))
        QToolTip::showText(at, problem, w_.Form);
}

QString HistoryController::AbStatus() const {
    const AbSlot active = ab_.Active();
    if (active == AbSlot::None)
        return {};
    const bool changed =
        !SnapshotDiff(w_.Link->Store.DeviceTable, *ab_.Get(active), w_.Link->ProgramVariant)
             .empty();
    return QString(active == AbSlot::A ? "A" : "B") + (changed ? "*" : "");
}

QString HistoryController::AbStatusTip() const {
    const QString s = AbStatus();
    const bool zh = Chinese();
    if (s.isEmpty())
        return zh ? QStringLiteral("未存储 A/B 快照") : QStringLiteral("No A/B snapshot stored");
    const QString which = s.left(1);
    if (s.size() > 1)
        return zh ? "正在使用 " + which + "，存储后已修改"
                  : which + " active, changed since stored";
    return zh ? "正在使用 " + which + "，与存储时相同" : which + " active, as stored";
}

void HistoryController::UpdateControls() {
    if (!undo_)
        return;
    undo_->setEnabled(history_.CanUndo());
    redo_->setEnabled(history_.CanRedo());
    switch_->setEnabled(ab_.SwitchTarget() != AbSlot::None);
    status_->setText(AbStatus());
}

void HistoryController::ShowList() {
    list_->Fill(history_, Catalogue::Of(w_.Link->ProgramVariant), Chinese());
    list_->move(listBtn_->mapToGlobal(QPoint(0, listBtn_->height())));
    list_->show();
}

bool HistoryController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return false;
    // Tooltips name the step in the language shown now.
    const Catalogue& c = Catalogue::Of(w_.Link->ProgramVariant);
    const bool zh = Chinese();
    QString tip;
    if (watched == undo_)
        tip = Q(UndoTip(history_.NextUndo(), c, zh));
    else if (watched == redo_)
        tip = Q(RedoTip(history_.NextRedo(), c, zh));
    else if (watched == listBtn_)
        tip = zh ? QStringLiteral("历史记录") : QStringLiteral("History");
    else if (watched == storeA_ || watched == storeB_) {
        const QString which = watched == storeA_ ? "A" : "B";
        tip = zh ? "把当前设置存为 " + which + "（右键：存为参数文件）"
                 : "Take the current settings into " + which +
                       " (right-click: save as parameter file)";
    } else if (watched == switch_)
        tip = zh ? QStringLiteral("在 A 与 B 之间切换（B 键）")
                 : QStringLiteral("Switch between A and B (key B)");
    else if (watched == status_)
        tip = AbStatusTip();
    if (auto* w = qobject_cast<QWidget*>(watched))
        w->setToolTip(tip);
    return false;
}

} // namespace dsp
