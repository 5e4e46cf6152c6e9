#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <functional>

#include "app/LinkMessageBox.h"
#include "app/LinkOptions.h"
#include "forms/LinkControls.h"
#include "link/LinkObserver.h"

class QWidget;

namespace dsp {

class LinkDriver;
class TForm1;
class TForm2;
class TForm3;

// ButtonState mode 20 on the link button pair: for LinkBtn, LinkBtn shows pressed with the
// caption "断开" / "Unlink" in orange text and UnLinkBtn takes the idle look; for UnLinkBtn,
// UnLinkBtn shows pressed and LinkBtn reads "联机" / "link" in black. Both buttons stay
// clickable (the idle look is a picture, not a disabled control). Returns 0 for LinkBtn, 1 for
// UnLinkBtn; any other control is left alone and gives 0. The pair is that of `link`.
int LinkButtonPairState(const forms::LinkControls& link, QWidget* sender, int uiLanguage);

// The link as the windows show it: the link observer of the main window, the status dialog
// and the link window. It drives LinkBtn and UnLinkBtn, LinkLabel and the status dialog,
// DeviceIDLabel and the pitch display, the message boxes of the link, the serial port list
// and TCP address the search uses, and the goodbye when the main window closes while online.
class LinkView : public QObject, public LinkObserver {
    Q_OBJECT
public:
    LinkView(TForm1& main, TForm3& link, TForm2& status, LinkDriver& driver,
             const LinkOptions& options = {}, QObject* parent = nullptr);
    ~LinkView() override;

    // How message boxes reach the user (modal QMessageBox, or what a test puts here). They are
    // shown once the link routine that raised them has returned.
    MessageBoxFunction MessageBox = ShowModalMessage;
    // Trace lines (status texts, messages, online); empty for none.
    std::function<void(const QString&)> Trace;

    // The automatic first link: starts the USB HID polling, whose first device change links
    // on its own; with NoHid the search over serial and TCP starts as if no device were found.
    void Start();

    // LinkBtnClick: LinkBtn links (or unlinks while online), UnLinkBtn unlinks.
    void LinkBtnClick(QObject* sender);

    // Close button while online: mark the link offline and send the goodbye, written out
    // before the program ends.
    void SayGoodbye();

    int UiLanguage() const;
    LinkDriver& Driver() { return driver_; }

    // LinkObserver. The link driver tells its other observers too: the page refresh when the
    // link goes online (added before this view, so the page is loaded when the window shows)
    // and the mode lists.
    // A status frame brought a new music pitch (raw 0-14): show it, display only, nothing is
    // sent: MusPitchPane's text and MusPitchBar, moved with SetFromControl set.
    void ShowPitch(int value) override;
    void ShowMessage(std::string_view chinese, std::string_view english) override;
    void DeviceIdChanged(const std::string& id) override;
    void LinkLabelWindow(std::string_view chinese, std::string_view english) override;
    void SetLinkLabelColour(LinkColour colour) override;
    void SetLinkButtonsActive(bool active) override;
    void ShowStatusDialog(int progressPercent) override;
    void HideStatusDialog() override;
    void SetComLabel(std::string_view text) override;
    // The link went online: the main window is shown (when not closing).
    void LinkOnline() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void ConnectControls();
    void ApplyOptions();
    void FillComComboBox();
    void SyncComSelection();
    void CopyStatusToDialog();
    void FlushOutput();
    void TraceLine(const QString& line);

    TForm1& main_;
    TForm3& link_;
    TForm2& status_;
    LinkDriver& driver_;
    const forms::LinkControls& controls_;
    LinkOptions options_;
    QElapsedTimer clock_;
    bool closing_ = false;     // the main window has closed: the status dialog stays hidden
    bool shownTraced_ = false; // the main window's first paint has been traced
};

} // namespace dsp
