#include "app/SystemPageController.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <algorithm>

#include "app/LangMessages.h"
#include "app/LangTexts.h"
#include "app/MainWindow.h"
#include "forms/kit/Kit.h"
#include "link/Frames.h"
#include "link/WritePath.h"
#include "params/SectionMap.h"
#include "params/SlotLayout.h"
#include "params/ValueFormat.h"

namespace dsp {

namespace {

constexpr int kVolumeSlots = 9;
constexpr int kMasterKind = forms::kMasterVolume; // slots 0-2
constexpr int kMaxKind = forms::kMaxVolume;       // slots 3-5
constexpr int kStartKind = forms::kStartVolume;   // slots 6-8

constexpr Address kVolRunAddress = MakeAddress(SecSysVol, kSysVolRun);
constexpr Address kPanelLockAddress = MakeAddress(SecSystem, kSysPanelLock);
constexpr Address kLRAddress = MakeAddress(SecSystem, kSysLeftRight);
constexpr int kBlueNameLength = 20;

std::u16string_view Utf16(const QString& s) {
    return {reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size())};
}

} // namespace

int MarkerLeftOf(int value) {
    return static_cast<int>(RoundHalfEven((189 * value + 100 * kMarkerLeftMin) / 100.0));
}

int MarkerValueOf(int left) {
    return static_cast<int>(RoundHalfEven(100 * (left - kMarkerLeftMin) / 189.0));
}

SystemPageController::SystemPageController(TForm1& form, const forms::SystemControls& controls,
                                           LinkContext& link, LangMessages& messages,
                                           QObject* parent)
    : QObject(parent), form_(form), c_(controls), link_(link), messages_(messages),
      variant_(form.variant()) {
    ConnectControls();
    // Panes and markers show the bars as they are until the first refresh loads them.
    for (int slot = 0; slot < kVolumeSlots; ++slot)
        if (StatusPane* p = c_.volumePanes[size_t(slot)]; p && c_.volumeBars[size_t(slot)])
            p->setText(QString::number(c_.volumeBars[size_t(slot)]->position()));
    for (int t = 0; t < 3; ++t)
        PlaceMarkers(t);
}

void SystemPageController::ConnectControls() {
    for (TrackBar* bar : c_.volumeBars)
        if (bar)
            connect(bar, &QAbstractSlider::valueChanged, this,
                    [this, bar] { SysMusNormalVolBarChange(bar); });

    for (const auto* list : {&c_.maxMarkers, &c_.startMarkers})
        for (MarkerImage* m : *list) {
            if (!m)
                continue;
            connect(m, &MarkerImage::pressed, this,
                    [this, m](Qt::MouseButton b, QPoint p) { MusStartImageMouseDown(m, b, p); });
            connect(m, &MarkerImage::moved, this,
                    [this, m](Qt::MouseButtons, QPoint p) { MusStartImageMouseMove(m, p); });
            connect(m, &MarkerImage::released, this,
                    [this, m](Qt::MouseButton, QPoint) { MusStartImageMouseUp(m); });
        }

    // The left/right selector exists in variant B only (null in A).
    for (const auto* pair : {&c_.volRunButtons, &c_.panelButtons, &c_.lrButtons})
        for (BmpButton* b : *pair)
            if (b)
                connect(b, &QAbstractButton::clicked, this,
                        [this, b] { SysMusInputLevelClick(b); });

    // The user's choice only: a list refilled by the program reports nothing.
    for (ComboBox* box : {c_.inputBox, c_.auxGainBox, c_.cenRoutingBox, c_.subRoutingBox})
        if (box)
            connect(box, &QComboBox::activated, this, [this, box] { SysInputBoxChange(box); });

    if (c_.blueOk)
        connect(c_.blueOk, &QAbstractButton::clicked, this,
                &SystemPageController::RzBmpButton5Click);
    // The device takes one byte per character: the name is kept to printable ASCII.
    if (ValueEdit* name = c_.blueName)
        name->setValidator(
            new QRegularExpressionValidator(QRegularExpression("[\\x20-\\x7E]{0,20}"), name));
}

TrackBar* SystemPageController::VolumeBar(int slot) const {
    return c_.volumeBars[size_t(slot)];
}

bool SystemPageController::MoveBar(TrackBar* bar, int value) {
    if (!bar || bar->position() == value)
        return false;
    bar->setPosition(value);
    return bar->position() == value;
}

void SystemPageController::SysMusNormalVolBarChange(TrackBar* bar) {
    PageState& page = link_.Page;
    if (!bar || page.SetFromControl)
        return;
    const Address address = bar->tag();
    if (SectionOf(address) != SecSysVol || SlotOf(address) >= kVolumeSlots)
        return;
    const int slot = SlotOf(address);
    const int triple = slot % 3;
    const int kind = slot / 3;
    TrackBar* master = VolumeBar(triple);
    TrackBar* maximum = VolumeBar(3 + triple);
    TrackBar* start = VolumeBar(6 + triple);
    auto* pane = qobject_cast<StatusPane*>(form_.binding().PaneBind(address));
    if (!master || !maximum || !start || !pane)
        return;
    const bool clamp = !page.SuppressSend;

    // A master rises by one step per change; the re-raised change does the rest.
    const int prev = pane->hint().toInt();
    if (kind == kMasterKind && bar->position() > prev && clamp && MoveBar(bar, prev + 1))
        return;

    const int top = maximum->position();
    switch (kind) {
    case kMasterKind:
        if (clamp && master->position() > top && MoveBar(master, top))
            return;
        pane->setText(QString::number(master->position()));
        break;
    case kStartKind:
        if (clamp && start->position() > top && MoveBar(start, top))
            return;
        pane->setText(QString::number(start->position()));
        break;
    case kMaxKind:
        if (clamp) {
            if (start->position() > top)
                MoveBar(start, top);
            if (master->position() > top)
                MoveBar(master, top);
        }
        pane->setText(QString::number(top));
        break;
    }
    pane->setHint(QString::number(bar->position()));
    PlaceMarkers(triple);
    if (kind != kMasterKind)
        if (TextLabel* label = c_.valueLabels[size_t(triple)])
            label->setCaption(pane->hint());
    SendDatatoMCU(link_, address, bar->position());
}

void SystemPageController::PlaceMarkers(int triple) {
    if (MarkerImage* m = c_.startMarkers[size_t(triple)]; m && VolumeBar(6 + triple))
        m->move(MarkerLeftOf(VolumeBar(6 + triple)->position()), m->y());
    if (MarkerImage* m = c_.maxMarkers[size_t(triple)]; m && VolumeBar(3 + triple))
        m->move(MarkerLeftOf(VolumeBar(3 + triple)->position()), m->y());
}

void SystemPageController::MusStartImageMouseDown(MarkerImage* image, Qt::MouseButton button,
                                                  QPoint pos) {
    dragIndex_ = image->tag();
    if (button != Qt::LeftButton)
        return;
    dragLastX_ = pos.x();
    dragLastY_ = pos.y();
    dragInProgress_ = true;
}

void SystemPageController::MusStartImageMouseMove(MarkerImage* image, QPoint pos) {
    if (!dragInProgress_)
        return;
    const int left = image->x();
    if (left < kMarkerLeftMin || left > kMarkerLeftMax)
        image->move(std::clamp(left, kMarkerLeftMin, kMarkerLeftMax), image->y());
    if (pos.x() != dragLastX_)
        image->move(image->x() + pos.x() - dragLastX_, image->y());
    const Address address = image->tag();
    if (!IsValidAddress(address))
        return;
    if (auto* bar = qobject_cast<TrackBar*>(form_.binding().CtrlBind(address)))
        bar->setPosition(MarkerValueOf(image->x()));
    if (SectionOf(address) == SecSysVol && SlotOf(address) >= 3 && SlotOf(address) <= 5)
        if (QWidget* label = c_.valueLabels[size_t(SlotOf(address) % 3)])
            label->show();
}

void SystemPageController::MusStartImageMouseUp(MarkerImage*) {
    if (!dragInProgress_)
        return;
    dragInProgress_ = false;
    for (QWidget* label : c_.valueLabels)
        if (label)
            label->hide();
}

void SystemPageController::SysMusInputLevelClick(BmpButton* button) {
    if (!button)
        return;
    const Address address = button->tag();
    const std::array<BmpButton*, 2>* pair = nullptr;
    if (address == kVolRunAddress)
        pair = &c_.volRunButtons;
    else if (address == kPanelLockAddress)
        pair = &c_.panelButtons;
    else if (address == kLRAddress && variant_ == Variant::B)
        pair = &c_.lrButtons;
    else
        return;
    BmpButton* first = (*pair)[0];
    BmpButton* second = (*pair)[1];
    if (!first || !second)
        return;
    const int value = button->hint().toInt();
    first->setHint("0");
    second->setHint("1");
    first->setFace(value == 0 ? BmpButton::Face::Down : BmpButton::Face::Normal);
    second->setFace(value != 0 ? BmpButton::Face::Down : BmpButton::Face::Normal);
    SendDatatoMCU(link_, address, value);
}

void SystemPageController::SysInputBoxChange(ComboBox* box) {
    // A list being refilled has no item for a moment: that is no choice to write.
    if (!box || box->currentIndex() < 0 || !IsValidAddress(box->tag()))
        return;
    const int item = box->currentIndex();
    SendDatatoMCU(link_, box->tag(), item);
    if (box != c_.inputBox)
        return;

    SetMusicGainEnabled(item != 0);
    const int slot = MusicGainSlotForInput(item);
    const int32_t raw = link_.Store.DeviceTable.At(SecMusic, slot);
    if (ValueEdit* edit = c_.musicGain)
        edit->setText(QString::number(raw / 2.0 - 10.0, 'f', 1) + "dB");
    link_.Store.ViewTable.At(SecMusic, 0) = raw;
    NameInputVolume(item);
}

void SystemPageController::SetMusicGainEnabled(bool enabled) {
    for (QWidget* w :
         {static_cast<QWidget*>(c_.musicGain), static_cast<QWidget*>(c_.musicGainSpin)})
        if (w)
            w->setEnabled(enabled);
}

void SystemPageController::NameInputVolume(int item) {
    if (TextLabel* label = c_.inputLabel) {
        const LangPair name = InputVolumeName(item);
        label->setCaption(LangText(name, link_.Page.UiLanguage));
        label->setHint(LangText(name, 1 - link_.Page.UiLanguage));
    }
}

void SystemPageController::RelistInputs() {
    ComboBox* box = c_.inputBox;
    if (!box)
        return;
    const int last =
        std::clamp<int>(link_.Store.DeviceTable.At(SecSystem, kSysLastInput), 0, kInputCount - 1);
    const QSignalBlocker quiet(box);
    const int item = box->currentIndex();
    box->clear();
    for (int i = 0; i <= last; ++i)
        box->addItem(LangText(kInputNames[i], link_.Page.UiLanguage));
    box->setCurrentIndex(item);
    NameInputVolume(std::max(item, 0));
}

void SystemPageController::RzBmpButton5Click() {
    TextLabel* label = c_.blueLabel;
    ValueEdit* edit = c_.blueName;
    if (!label || !edit)
        return;
    if (!messages_.AskYesNo(QStringLiteral("Confirm"), label->text() + "?"))
        return;
    const QString name = edit->text().left(kBlueNameLength);
    SendStrData(link_.Ports, kAddrBluetoothName, Utf16(name));
}

} // namespace dsp
