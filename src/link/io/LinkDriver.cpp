#include "link/io/LinkDriver.h"

#include <algorithm>
#include <span>

#include "link/FrameParser.h"
#include "link/LinkMachine.h"
#include "link/io/HidTransport.h"
#include "link/io/IoLog.h"
#include "link/io/SerialTransport.h"
#include "link/io/TcpTransport.h"

namespace dsp {

namespace {

std::span<const uint8_t> Bytes(const QByteArray& b) {
    return {reinterpret_cast<const uint8_t*>(b.constData()), size_t(b.size())};
}

QString Text(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Starts, stops or re-times one QTimer to match the core's wish. Changing the interval of a
// running timer restarts it, as the core's timers do.
void Mirror(QTimer& timer, bool on, int interval) {
    if (timer.interval() != interval)
        timer.setInterval(interval);
    if (on && !timer.isActive())
        timer.start();
    else if (!on && timer.isActive())
        timer.stop();
}

} // namespace

LinkNotice LinkNoticeOf(std::string_view chinese) {
    if (chinese == "连接失败!")
        return LinkNotice::Failed;
    if (chinese == "已断开连接!")
        return LinkNotice::Lost;
    return LinkNotice::None;
}

LinkDriver::LinkDriver(ParamStore& store, PageState& page, Variant variant, ViewHooks& hooks,
                       Transports transports, QObject* parent)
    : QObject(parent), ctx_{store, page, vars_, ports_, variant, *this, hooks, *this},
      hid_(transports.Hid ? transports.Hid : new HidTransport(this)),
      serial_(transports.Serial ? transports.Serial : new SerialTransport(this)),
      tcp_(transports.Tcp ? transports.Tcp : new TcpTransport(this)) {
    ports_.For(TransportKind::UsbHid) = hid_;
    ports_.For(TransportKind::Serial) = serial_;
    ports_.For(TransportKind::Tcp) = tcp_;

    clock_.start();
    QTimer* timers[] = {&timer1_, &timer2_, &timer3_, &holdTimer_};
    for (QTimer* t : timers)
        t->setTimerType(Qt::PreciseTimer);
    connect(&timer1_, &QTimer::timeout, this, [this] { Run(Timer1Tick); });
    connect(&timer2_, &QTimer::timeout, this, [this] { Run(Timer2Tick); });
    connect(&timer3_, &QTimer::timeout, this, [this] { Run(Timer3Tick); });
    holdTimer_.setSingleShot(true);
    connect(&holdTimer_, &QTimer::timeout, this, &LinkDriver::HoldTimeout);
    pacedTimer_.setSingleShot(true);
    pacedTimer_.setTimerType(Qt::PreciseTimer);
    connect(&pacedTimer_, &QTimer::timeout, this, [this] { Run(PacedStepTick); });
    MirrorTimers();

    connect(hid_, &IoTransport::BytesReceived, this, &LinkDriver::OnHidBytes);
    connect(serial_, &IoTransport::BytesReceived, this, &LinkDriver::OnSerialBytes);
    connect(tcp_, &IoTransport::BytesReceived, this, &LinkDriver::OnTcpBytes);
    connect(tcp_, &TcpTransport::PeerGone, this, [this](bool refused) {
        const std::string where = tcp_->Where().toStdString();
        Run([&](LinkContext& c) { TcpPeerGone(c, refused, where); });
    });
    for (IoTransport* t : std::initializer_list<IoTransport*>{hid_, serial_, tcp_})
        connect(t, &IoTransport::HistoryLine, this, &LinkDriver::HistoryLine);
    connect(hid_, &HidTransport::DeviceChange, this, &LinkDriver::HidDeviceChange);

    RefreshSerialPorts();
}

LinkDriver::~LinkDriver() {
    // The transports may outlive the driver when they were given: stop talking to us.
    for (QObject* t : std::initializer_list<QObject*>{hid_, serial_, tcp_})
        disconnect(t, nullptr, this, nullptr);
}

void LinkDriver::SetClassicTiming(bool on) {
    classicTiming_ = on;
    RefreshSerialPorts(); // the ports named by the user go first only without it
}

void LinkDriver::LinkButton(bool link) {
    Run([link](LinkContext& c) { LinkBtnClick(c, link); });
}

void LinkDriver::DisCheck(int uMode) {
    Run([uMode](LinkContext& c) { DisCheckWindow(c, uMode); });
}

void LinkDriver::AddObserver(LinkObserver* observer) {
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void LinkDriver::RemoveObserver(LinkObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

template <class... Args, class... Given>
void LinkDriver::Tell(void (LinkObserver::*call)(Args...), Given&&... args) {
    // A copy: an observer may add or remove observers while it is told.
    const std::vector<LinkObserver*> observers = observers_;
    for (LinkObserver* o : observers)
        (o->*call)(args...);
}

// ---- USB HID ----

void LinkDriver::StartHid(int pollMs) {
    hid_->Start(pollMs);
}

void LinkDriver::HidDeviceChange() {
    BeforeCore();
    const HidStatusResult r = hid_->HidCtlDeviceChange(Online(), ports_.Transport);
    vars_.HidPresent = r.hidPresent;
    ports_.Transport = r.transport;
    switch (r.action) {
    case HidLinkAction::LinkButton:
    case HidLinkAction::SearchOtherLinks:
        LinkBtnClick(ctx_, true);
        break;
    case HidLinkAction::ReportLost:
        DisCheckWindow(ctx_, ModeLinkLost);
        break;
    case HidLinkAction::None:
        break;
    }
    AfterCore();
}

// ---- received bytes: only those of the transport in use reach the core ----

void LinkDriver::OnHidBytes(const QByteArray& bytes) {
    if (ports_.Transport != TransportKind::UsbHid)
        return;
    BeforeCore();
    HidCtlDeviceData(ctx_, Bytes(bytes));
    AfterCore();
}

void LinkDriver::OnSerialBytes(const QByteArray& bytes) {
    if (ports_.Transport != TransportKind::Serial)
        return;
    BeforeCore();
    ComPortRxChar(ctx_, Bytes(bytes));
    AfterCore();
}

void LinkDriver::OnTcpBytes(const QByteArray& bytes) {
    BeforeCore();
    ClientSocket1Read(ctx_, Bytes(bytes)); // parses only while Transport is TCP
    AfterCore();
}

// ---- serial port list and socket ----

void LinkDriver::SetSystemSerialPortsListed(bool listed) {
    systemPortsListed_ = listed;
    RefreshSerialPorts();
}

void LinkDriver::AddSerialPort(const QString& name) {
    if (name.isEmpty() || addedPorts_.contains(name))
        return;
    addedPorts_ << name;
    serial_->AddPortName(name);
    RefreshSerialPorts();
}

void LinkDriver::RefreshSerialPorts() {
    if (systemPortsListed_ &&
        (!systemListed_.isValid() || systemListed_.elapsed() >= kPortListReuseMs)) {
        systemPorts_ = SerialTransport::SystemPortNames();
        systemListed_.start();
    }
    comPorts_ = systemPortsListed_ ? serial_->WithAddedPorts(systemPorts_) : addedPorts_;
    // A fast search tries the ports named by the user before the PC's others.
    if (!classicTiming_ && systemPortsListed_ && !addedPorts_.isEmpty()) {
        QStringList named = addedPorts_;
        for (const QString& p : comPorts_)
            if (!named.contains(p))
                named << p;
        comPorts_ = named;
    }
    comSelection_ = comPorts_.isEmpty() ? -1 : 0;
}

void LinkDriver::SetTcpEndpoint(const QString& host, const QString& portText) {
    tcpHost_ = host;
    tcpPort_ = portText;
}

void LinkDriver::SetTcpEnabled(bool enabled) {
    tcpEnabled_ = enabled;
}

void LinkDriver::SelectComPort(int line) {
    comSelection_ = line >= 0 && line < comPorts_.size() ? line : -1;
}

bool LinkDriver::OpenSelectedComPort() {
    if (comSelection_ < 0)
        return false;
    return serial_->Open(comPorts_[comSelection_]);
}

std::string LinkDriver::SelectedComPortName() const {
    return comSelection_ < 0 ? std::string() : comPorts_[comSelection_].toStdString();
}

void LinkDriver::TcpConnect() {
    if (tcpEnabled_)
        tcp_->Connect(tcpHost_, tcpPort_);
}

void LinkDriver::TcpClose() {
    tcp_->Close();
}

// ---- observer: passed on ----

void LinkDriver::ShowPitch(int value) {
    Tell(&LinkObserver::ShowPitch, value);
}

void LinkDriver::ShowMessage(std::string_view chinese, std::string_view english) {
    Tell(&LinkObserver::ShowMessage, chinese, english);
}

void LinkDriver::DeviceIdChanged(const std::string& id) {
    Tell(&LinkObserver::DeviceIdChanged, id);
}

void LinkDriver::LinkLabelWindow(std::string_view chinese, std::string_view english) {
    Tell(&LinkObserver::LinkLabelWindow, chinese, english);
}

void LinkDriver::SetLinkLabelColour(LinkColour colour) {
    Tell(&LinkObserver::SetLinkLabelColour, colour);
}

void LinkDriver::SetLinkButtonsActive(bool active) {
    Tell(&LinkObserver::SetLinkButtonsActive, active);
}

void LinkDriver::ShowStatusDialog(int progressPercent) {
    Tell(&LinkObserver::ShowStatusDialog, progressPercent);
}

void LinkDriver::HideStatusDialog() {
    Tell(&LinkObserver::HideStatusDialog);
}

void LinkDriver::SetComLabel(std::string_view text) {
    Tell(&LinkObserver::SetComLabel, text);
}

void LinkDriver::LinkOnline() {
    Tell(&LinkObserver::LinkOnline);
}

void LinkDriver::ModeListChanged(int bank) {
    Tell(&LinkObserver::ModeListChanged, bank);
}

void LinkDriver::TimersChanged() {
    MirrorTimers();
    Tell(&LinkObserver::TimersChanged);
}

void LinkDriver::WritesDiscarded(int count) {
    // The status text came through LinkLabelWindow already.
    pending_.push_back(
        [this, count] { emit HistoryLine(Text(WritesDiscardedText(count, false))); });
    Tell(&LinkObserver::WritesDiscarded, count);
}

void LinkDriver::MirrorTimers() {
    const LinkTimers& t = vars_.Timers;
    Mirror(timer1_, t.Timer1, t.Timer1Interval);
    Mirror(timer2_, t.Timer2, t.Timer2Interval);
    Mirror(timer3_, t.Timer3, LinkTimers::kTimer3Interval);
    // The online phase wakes only for its ticks that have work.
    const int64_t now = NowMs();
    hold_.Follow(vars_, now);
    const int64_t due = hold_.NextActionMs(vars_);
    if (due < 0) {
        holdTimer_.stop();
    } else if (due != holdDueMs_ || !holdTimer_.isActive()) {
        holdTimer_.start(int(std::max<int64_t>(0, due - now)));
    }
    holdDueMs_ = due;
    if (t.PacedStep && !pacedTimer_.isActive())
        pacedTimer_.start(t.PacedGapMs);
    else if (!t.PacedStep)
        pacedTimer_.stop();
}

QString LinkDriver::DeviceKey() const {
    switch (ports_.Transport) {
    case TransportKind::Tcp:
        return QStringLiteral("tcp:") + tcpHost_.trimmed() + ':' + tcpPort_.trimmed();
    case TransportKind::Serial:
        return QStringLiteral("serial:") + QString::fromStdString(SelectedComPortName());
    case TransportKind::UsbHid:
        return QStringLiteral("usb");
    }
    return {};
}

int LinkDriver::SearchIntervalMs() const {
    return classicTiming_ ? LinkTimers::kTimer1Interval : searchMs_;
}

bool LinkDriver::AnswerPacingAllowed() const {
    return !classicTiming_ && !pacing_.NeedsClassic(DeviceKey());
}

void LinkDriver::PacingFellBack() {
    const QString device = DeviceKey();
    pacing_.RememberClassic(device);
    const QString english = QStringLiteral("Slow link timing in use for ") + device;
    const QString chinese = device + QStringLiteral(" 使用慢速连接时序");
    pending_.push_back([this, english] { emit HistoryLine(english); });
    const std::string zh = chinese.toStdString(), en = english.toStdString();
    Tell(&LinkObserver::LinkLabelWindow, std::string_view(zh), std::string_view(en));
    Tell(&LinkObserver::PacingFellBack);
}

int LinkDriver::PreferredTransport() const {
    if (classicTiming_)
        return -1;
    if (!addedPorts_.isEmpty() && comSelection_ >= 0)
        return static_cast<int>(TransportKind::Serial);
    if (tcpNamed_ && tcpEnabled_)
        return static_cast<int>(TransportKind::Tcp);
    return -1;
}

void LinkDriver::HoldTicksUpToNow() {
    hold_.CatchUp(ctx_, NowMs(), false);
}

void LinkDriver::BeforeCore() {
    // Idle ticks that passed count before whatever happens now; a tick with work that is
    // overdue is left to its wake-up, as a late timer would be.
    hold_.CatchUp(ctx_, NowMs(), false);
}

void LinkDriver::HoldTimeout() {
    // A timer may fire a moment early: the tick it was set for is due now.
    hold_.CatchUp(ctx_, std::max<int64_t>(NowMs(), holdDueMs_));
    holdDueMs_ = -1;
    AfterCore();
}

void LinkDriver::AfterCore() {
    MirrorTimers();
    // A slot may run the core again and queue more; those follow in their own round.
    while (!pending_.empty()) {
        auto round = std::exchange(pending_, {});
        for (auto& emitIt : round)
            emitIt();
    }
}

} // namespace dsp
