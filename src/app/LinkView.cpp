#include "app/LinkView.h"

#include <QAbstractSocket>
#include <QCloseEvent>
#include <QProgressBar>
#include <QSerialPort>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/LinkWindow.h"
#include "app/MainWindow.h"
#include "app/StatusDialog.h"
#include "forms/kit/Kit.h"
#include "link/LinkMachine.h"
#include "link/io/LinkDriver.h"
#include "link/io/SerialTransport.h"
#include "link/io/TcpTransport.h"
#include "params/PageState.h"
#include "params/SectionMap.h"
#include "params/SlotLayout.h"
#include "params/ValueFormat.h"

namespace dsp {

namespace {

QString Text(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// LinkLabel's font colour: dark blue online, black while linking, red offline.
QColor LinkLabelColour(LinkColour colour) {
    switch (colour) {
    case LinkColour::Online:
        return QColor(0x00, 0x33, 0x99);
    case LinkColour::Linking:
        return QColor(0x00, 0x00, 0x00);
    case LinkColour::Offline:
        break;
    }
    return QColor(0xFF, 0x00, 0x00);
}

void PrintLine(const QElapsedTimer& clock, const QString& line) {
    std::printf("%7lld ms  %s\n", static_cast<long long>(clock.elapsed()),
                line.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace

int LinkButtonPairState(const forms::LinkControls& controls, QWidget* sender, int uiLanguage) {
    if (!sender)
        return 0;
    BmpButton* link = controls.linkBtn;
    BmpButton* unlink = controls.unlinkBtn;
    if (!link || !unlink || (sender != link && sender != unlink))
        return 0;
    // UnLinkBtn keeps its caption in both states; it follows the language like LinkBtn.
    unlink->setTexts("断开", "Unlink");
    unlink->setCaption(uiLanguage == 1 ? "断开" : "Unlink");
    if (sender == link) {
        link->setFace(BmpButton::Face::StayDown); // pressed, orange text
        link->setTexts("断开", "Unlink");
        link->setCaption(uiLanguage == 1 ? "断开" : "Unlink");
        unlink->setFace(BmpButton::Face::Normal);
        return 0;
    }
    unlink->setFace(BmpButton::Face::Down);
    link->setFace(BmpButton::Face::Normal); // black text
    link->setTexts("联机", "link");
    link->setCaption(uiLanguage == 1 ? "联机" : "link");
    return 1;
}

LinkView::LinkView(TForm1& main, TForm3& link, TForm2& status, LinkDriver& driver,
                   const LinkOptions& options, QObject* parent)
    : QObject(parent), main_(main), link_(link), status_(status), driver_(driver),
      controls_(main.regions().link), options_(options) {
    clock_.start();
    if (options_.Trace)
        Trace = [this](const QString& line) { PrintLine(clock_, line); };
    if (options_.NoModal) {
        MessageBox = [this](QWidget*, const LinkMessage& m) {
            PrintLine(clock_, QStringLiteral("message: %1: %2").arg(m.Caption, m.Text));
        };
    }

    TForm1Hooks& hooks = main_.hooks();
    hooks.IsOnline = [this] { return driver_.Online(); };
    hooks.SayGoodbye = [this] { SayGoodbye(); };
    hooks.FillSerialPorts = [this] {
        driver_.RefreshSerialPorts();
        FillComComboBox();
    };

    driver_.AddObserver(this);
    ApplyOptions();
    ConnectControls();
    if (controls_.unlinkBtn)
        LinkButtonPairState(controls_, controls_.unlinkBtn, UiLanguage());
    main_.installEventFilter(this);
}

LinkView::~LinkView() {
    driver_.RemoveObserver(this);
}

int LinkView::UiLanguage() const {
    return main_.pageState().UiLanguage;
}

void LinkView::ApplyOptions() {
    ValueEdit* ip = controls_.ipEdit;
    ValueEdit* port = controls_.portEdit;
    if (ip && !options_.Host.isEmpty())
        ip->setText(options_.Host);
    if (port && !options_.Port.isEmpty())
        port->setText(options_.Port);
    if (ip && port)
        driver_.SetTcpEndpoint(ip->text(), port->text());
    for (const QString& name : options_.SerialPorts)
        driver_.AddSerialPort(name);
    if (options_.ClassicTiming)
        driver_.SetClassicTiming(true);
    FillComComboBox();
}

void LinkView::ConnectControls() {
    for (BmpButton* b : {controls_.linkBtn, controls_.unlinkBtn}) {
        if (b)
            connect(b, &QAbstractButton::clicked, this, [this, b] { LinkBtnClick(b); });
    }
    // Classic timing: the next link keeps the specified pacing everywhere.
    if (CheckBox* classic = main_.regions().controls.window.classicTiming) {
        classic->setChecked(driver_.ClassicTiming());
        connect(classic, &QCheckBox::toggled, this,
                [this](bool on) { driver_.SetClassicTiming(on); });
    }
    // The connect reads the address and port as they are when it runs.
    ValueEdit* ip = controls_.ipEdit;
    ValueEdit* port = controls_.portEdit;
    if (ip && port) {
        auto update = [this, ip, port] { driver_.SetTcpEndpoint(ip->text(), port->text()); };
        connect(ip, &QLineEdit::textChanged, this, update);
        connect(port, &QLineEdit::textChanged, this, update);
    }
}

void LinkView::Start() {
    if (!options_.NoHid) {
        driver_.StartHid();
        return;
    }
    QTimer::singleShot(
        0, this, [this] { driver_.Run([](LinkContext& c) { HidPresenceChanged(c, false); }); });
}

void LinkView::LinkBtnClick(QObject* sender) {
    driver_.LinkButton(sender == controls_.linkBtn);
}

void LinkView::SayGoodbye() {
    driver_.Run([](LinkContext& c) {
        c.Vars.LinkState = 0;
        PCtoMCUAckSign(c, kGoodbye);
    });
    FlushOutput();
}

void LinkView::FlushOutput() {
    // The program may end right after the goodbye: write it out now instead of at the next
    // turn of the event loop.
    for (QAbstractSocket* s : driver_.Tcp().findChildren<QAbstractSocket*>()) {
        if (s->state() == QAbstractSocket::ConnectedState && s->bytesToWrite() > 0) {
            s->flush();
            s->waitForBytesWritten(200);
        }
    }
    for (QSerialPort* p : driver_.Serial().findChildren<QSerialPort*>()) {
        if (p->isOpen() && p->bytesToWrite() > 0) {
            p->flush();
            p->waitForBytesWritten(200);
        }
    }
}

bool LinkView::eventFilter(QObject* watched, QEvent* e) {
    // The first paint of the main window is when the user first sees it.
    if (watched == &main_ && e->type() == QEvent::Paint && !shownTraced_) {
        shownTraced_ = true;
        TraceLine(QStringLiteral("shown"));
    }
    if (watched == &main_ && e->type() == QEvent::Close) {
        // Closing ends the program: say goodbye when still online, and leave no other window
        // showing that would keep the program running.
        if (driver_.Online())
            SayGoodbye();
        closing_ = true;
        status_.hide();
        link_.hide();
    }
    return QObject::eventFilter(watched, e);
}

void LinkView::FillComComboBox() {
    ComboBox* box = controls_.comPorts;
    if (!box)
        return;
    box->clear();
    box->addItems(driver_.SerialPortNames());
    SyncComSelection();
}

void LinkView::SyncComSelection() {
    if (ComboBox* box = controls_.comPorts)
        box->setCurrentIndex(driver_.SerialSelection());
}

void LinkView::CopyStatusToDialog() {
    status_.ShowLanguage(UiLanguage());
    if (TextLabel* label = controls_.linkLabel)
        status_.LinkLabel()->setCaption(label->caption());
}

void LinkView::TraceLine(const QString& line) {
    if (Trace)
        Trace(line);
}

// ---- LinkObserver ----

void LinkView::ShowPitch(int value) {
    // The pitch's slider and pane are bound at its address.
    const Address pitch = MakeAddress(SecMusic, kMusPitch);
    auto* pane = qobject_cast<StatusPane*>(main_.binding().PaneBind(pitch));
    const int code = pane && !pane->hint().isEmpty() ? pane->hint().toInt() : 21;
    const double x = ClampRaw(code, value);
    if (pane) {
        if (const auto text = FormatValue(code, x))
            pane->setCaption(QString::fromStdString(*text));
    }
    if (auto* bar = qobject_cast<TrackBar*>(main_.binding().CtrlBind(pitch))) {
        PageState& page = main_.pageState();
        page.SetFromControl = true; // the slider's change handler sends nothing
        bar->setPosition(int(RoundHalfEven(x)));
        page.SetFromControl = false;
    }
}

void LinkView::ShowMessage(std::string_view chinese, std::string_view english) {
    const LinkMessage message = LocalizedMessage(UiLanguage(), Text(chinese), Text(english));
    // Shown once the link routine has returned and the timers follow its decisions; a modal
    // box must not run the event loop in the middle of a link routine.
    QTimer::singleShot(0, this, [this, message] {
        if (MessageBox)
            MessageBox(&main_, message);
    });
}

void LinkView::DeviceIdChanged(const std::string& id) {
    if (TextLabel* label = controls_.deviceId) {
        const QString text = QString::fromStdString(id);
        label->setTexts(text, text);
        label->setCaption(text);
    }
}

void LinkView::LinkLabelWindow(std::string_view chinese, std::string_view english) {
    const QString zh = Text(chinese);
    const QString en = Text(english);
    if (TextLabel* label = controls_.linkLabel) {
        label->setTexts(zh, en);
        const bool chineseUi = UiLanguage() == 1;
        label->setCaption(chineseUi ? zh : en);
        label->setHint(chineseUi ? en : zh);
    }
    TraceLine(QStringLiteral("status: %1").arg(en));
}

void LinkView::SetLinkLabelColour(LinkColour colour) {
    if (TextLabel* label = controls_.linkLabel)
        label->setTextColor(LinkLabelColour(colour));
}

void LinkView::SetLinkButtonsActive(bool active) {
    if (BmpButton* b = active ? controls_.linkBtn : controls_.unlinkBtn)
        LinkButtonPairState(controls_, b, UiLanguage());
}

void LinkView::ShowStatusDialog(int progressPercent) {
    SyncComSelection();
    if (closing_)
        return;
    CopyStatusToDialog();
    status_.RzProgressStatus1()->setValue(progressPercent);
    if (!status_.isVisible())
        status_.show();
}

void LinkView::HideStatusDialog() {
    CopyStatusToDialog();
    const LinkVars& v = driver_.Vars();
    const int progress = v.StepTotal > 0 ? int(std::lrint(100.0 * v.StepPos / v.StepTotal)) : 0;
    status_.RzProgressStatus1()->setValue(std::clamp(progress, 0, 100));
    status_.hide();
}

void LinkView::SetComLabel(std::string_view text) {
    status_.ComLabel()->setCaption(Text(text));
    SyncComSelection();
}

void LinkView::LinkOnline() {
    if (!main_.isVisible() && !closing_)
        main_.show();
    TraceLine(QStringLiteral("online"));
}

} // namespace dsp
