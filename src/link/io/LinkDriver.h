#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "link/HoldSchedule.h"
#include "link/LinkContext.h"
#include "link/LinkObserver.h"
#include "link/LinkPorts.h"
#include "link/LinkVars.h"
#include "link/io/PacingMemory.h"

namespace dsp {

class HidTransport;
class SerialTransport;
class TcpTransport;

// What a message box of the link says about the link itself.
enum class LinkNotice { None, Failed, Lost };
// "连接失败!" ends a search or a load that ran into its time-outs, "已断开连接!" a link lost
// while online. Other messages are no link notice.
LinkNotice LinkNoticeOf(std::string_view chinese);

// The transports a LinkDriver works with; any left null is created and owned by it.
struct LinkDriverTransports {
    HidTransport* Hid = nullptr;
    SerialTransport* Serial = nullptr;
    TcpTransport* Tcp = nullptr;
};

// The link window's io glue: the four timers, the three transports and the serial port list
// and TCP address the search works on. Every decision is the link core's; this class only
// runs the core's tick routines from QTimers whose state mirrors LinkVars::Timers, hands
// received bytes to the core's receive routines, and passes the core's observer calls on.
//
// Signals are emitted after the core routine that caused them has returned, so a slot sees
// the link state as the core left it and may call into the core again.
class LinkDriver : public QObject, private LinkObserver, private LinkEndpoints {
    Q_OBJECT
public:
    using Transports = LinkDriverTransports;

    LinkDriver(ParamStore& store, PageState& page, Variant variant,
               ViewHooks& hooks = NoViewHooks(), Transports transports = {},
               QObject* parent = nullptr);
    ~LinkDriver() override;

    // The core's view of this link: hand it to SendDatatoMCU and the other core routines.
    LinkContext& Context() { return ctx_; }
    LinkVars& Vars() { return vars_; }
    const LinkVars& Vars() const { return vars_; }
    LinkPorts& Ports() { return ports_; }
    bool Online() const { return vars_.LinkState == 2; }

    // Runs a core routine on this link, then applies the timer changes and emits the signals
    // it caused: driver.Run([&](LinkContext& c) { SendDatatoMCU(c, address, value); }).
    template <class F> void Run(F&& routine) {
        BeforeCore();
        std::forward<F>(routine)(ctx_);
        AfterCore();
    }

    // The link button pair: LinkBtn (link true) or UnLinkBtn.
    void LinkButton(bool link = true);
    void DisCheck(int uMode);

    // Observers of the link core: its calls are passed on to each, in the order they were
    // added (the window's texts, message boxes and status dialog, the page refresh when the
    // link goes online, the mode lists). Not owned. TimersChanged is handled here first.
    void AddObserver(LinkObserver* observer);
    void RemoveObserver(LinkObserver* observer);

    // USB HID: starts the device polling; the first device change follows at once and links
    // to an attached device on its own (or moves the search to serial and TCP).
    void StartHid(int pollMs = 1000);
    // HidCtlDeviceChange: relists the devices and does what the core decides.
    void HidDeviceChange();

    // The serial port list the search walks (ComComboBox1): the PC's ports when listed,
    // then the ports added by name. The first line is selected, none when the list is empty.
    void SetSystemSerialPortsListed(bool listed);
    void AddSerialPort(const QString& name);
    // Lists the PC's ports again, unless they were listed less than kPortListReuseMs ago:
    // asking the system for its ports takes tens of milliseconds, and the window's first show
    // asks again right after the link window was created.
    void RefreshSerialPorts();
    static constexpr int kPortListReuseMs = 1000;
    QStringList SerialPortNames() const { return comPorts_; }
    int SerialSelection() const { return comSelection_; }

    // TCP address and port text (IPstrEdit, IPPortStrEdit); read at every connect. With TCP
    // disabled the search's connects do nothing, so it reaches no network at all.
    void SetTcpEndpoint(const QString& host, const QString& portText);
    void SetTcpEnabled(bool enabled);
    QString TcpHost() const { return tcpHost_; }
    QString TcpPortText() const { return tcpPort_; }

    // Loads, downloads and uploads go as fast as the device answers, falling back to the
    // specified pacing for a device that needs it; classic timing forces the specified pacing
    // everywhere. Where the fallback is remembered (none by default).
    void SetClassicTiming(bool on);
    bool ClassicTiming() const { return classicTiming_; }
    // The search's tick without classic timing: how long a candidate has to answer its hello.
    void SetSearchIntervalMs(int ms) { searchMs_ = ms; }
    static constexpr int kFastSearchMs = 300;
    void SetPacingMemory(const PacingMemory& memory) { pacing_ = memory; }
    // The gap after an accepted answer before the next request or queued write (fast link).
    void SetAnswerGapMs(int ms) { vars_.Timers.PacedGapMs = ms < 0 ? 0 : ms; }
    // The search tries a link the user named first (fast link only): serial ports added by
    // name are listed before the PC's own, and a TCP address given goes before them all.
    void SetTcpNamed(bool named) { tcpNamed_ = named; }
    // The device the link is on now, as the pacing memory names it.
    QString DeviceKey() const;

    HidTransport& Hid() { return *hid_; }
    SerialTransport& Serial() { return *serial_; }
    TcpTransport& Tcp() { return *tcp_; }

    // The timers as they run now (for tests and diagnostics). HoldTimer is the online phase's:
    // a single shot to the next of its 20 ms ticks that has work (HoldSchedule); it runs while
    // the phase has anything to do, at the latest the keep-alive of the next idle second.
    const QTimer& Timer1() const { return timer1_; }
    const QTimer& Timer2() const { return timer2_; }
    const QTimer& Timer3() const { return timer3_; }
    const QTimer& HoldTimer() const { return holdTimer_; }

signals:
    // Lines for the history list (HID removals, read and write errors, dropped edits).
    void HistoryLine(const QString& line);

private:
    // LinkObserver: passed on to the observers.
    void ShowPitch(int value) override;
    void ShowMessage(std::string_view chinese, std::string_view english) override;
    void DeviceIdChanged(const std::string& id) override;
    void LinkLabelWindow(std::string_view chinese, std::string_view english) override;
    void SetLinkLabelColour(LinkColour colour) override;
    void SetLinkButtonsActive(bool active) override;
    void ShowStatusDialog(int progressPercent) override;
    void HideStatusDialog() override;
    void SetComLabel(std::string_view text) override;
    void LinkOnline() override;
    void ModeListChanged(int bank) override;
    void TimersChanged() override;
    void WritesDiscarded(int count) override;
    void PacingFellBack() override;

    // LinkEndpoints over the serial port list and the socket.
    int ComSelection() const override { return comSelection_; }
    void SelectComPort(int line) override;
    bool OpenSelectedComPort() override;
    std::string SelectedComPortName() const override;
    void TcpConnect() override;
    void TcpClose() override;
    bool AnswerPacingAllowed() const override;
    int SearchIntervalMs() const override;
    int PreferredTransport() const override;
    void HoldTicksUpToNow() override;

    template <class... Args, class... Given>
    void Tell(void (LinkObserver::*call)(Args...), Given&&... args);
    void MirrorTimers();
    void BeforeCore();
    void AfterCore();
    void HoldTimeout();
    int64_t NowMs() const { return clock_.elapsed(); }
    void OnHidBytes(const QByteArray& bytes);
    void OnSerialBytes(const QByteArray& bytes);
    void OnTcpBytes(const QByteArray& bytes);

    LinkVars vars_;
    LinkPorts ports_;
    LinkContext ctx_;
    std::vector<LinkObserver*> observers_;

    HidTransport* hid_ = nullptr;
    SerialTransport* serial_ = nullptr;
    TcpTransport* tcp_ = nullptr;

    QTimer timer1_;
    QTimer timer2_;
    QTimer timer3_;
    QTimer holdTimer_;
    QTimer pacedTimer_; // the short gap after an accepted answer
    QElapsedTimer clock_;
    HoldSchedule hold_;
    int64_t holdDueMs_ = -1; // when holdTimer_ is to fire; -1 stopped
    bool classicTiming_ = false;
    bool tcpNamed_ = false;
    int searchMs_ = kFastSearchMs;
    PacingMemory pacing_;

    QStringList comPorts_;
    QStringList systemPorts_;    // the PC's ports as last listed
    QElapsedTimer systemListed_; // when they were listed; invalid before the first time
    int comSelection_ = -1;
    bool systemPortsListed_ = true;
    QStringList addedPorts_;
    QString tcpHost_ = QStringLiteral("127.0.0.1");
    QString tcpPort_ = QStringLiteral("8899");
    bool tcpEnabled_ = true;

    // History lines caused by the core routine now running, emitted once it has returned.
    std::vector<std::function<void()>> pending_;
};

} // namespace dsp
