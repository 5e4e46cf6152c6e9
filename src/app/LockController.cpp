#include "app/LockController.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTabWidget>

#include "app/LangMessages.h"
#include "app/SystemHooks.h"
#include "forms/kit/Kit.h"
#include "link/Frames.h"
#include "link/LinkContext.h"
#include "params/SectionMap.h"

namespace dsp {

namespace {

constexpr int kPasswordLength = 4;
constexpr int kPanelLockSlot = 4;
// Page button Tags: FormHintTabBtn (the service page), HintAuxBtn (the start volumes).
constexpr size_t kHintPageTag = 9;
constexpr size_t kAuxStartPageTag = 12;

// Sheet of FormPageItem shown by the page buttons the locks open.
int SheetOfPage(int tag) {
    switch (tag) {
    case 9:
        return 4;
    case 11:
    case 12:
        return 6;
    default:
        return 0;
    }
}

std::u16string_view Utf16(const QString& s) {
    return {reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size())};
}

} // namespace

LockController::LockController(const forms::MainFormRegions& regions, LinkContext& link,
                               SystemHooks& hooks, LangMessages& messages, QObject* parent)
    : QObject(parent), r_(regions), c_(regions.controls.locks), link_(link), hooks_(hooks),
      messages_(messages) {
    if (c_.gateOk)
        connect(c_.gateOk, &QAbstractButton::clicked, this, &LockController::RzBmpButton4Click);
    if (c_.checkOld)
        connect(c_.checkOld, &QAbstractButton::clicked, this, &LockController::RzBmpButton22Click);
    if (c_.modify)
        connect(c_.modify, &QAbstractButton::clicked, this, &LockController::RzBmpButton23Click);
    // Keys are filtered as typed; the validator also keeps pasted text to digits.
    for (QLineEdit* e : {c_.gatePassword, c_.oldPassword, c_.newPassword})
        if (e) {
            e->installEventFilter(this);
            e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), e));
        }
    if (QLineEdit* e = r_.controls.window.logoEdit)
        e->installEventFilter(this);
}

void LockController::SetVisible(QWidget* w, bool visible) {
    if (w)
        w->setVisible(visible);
}

void LockController::EnableRegions(bool enabled) {
    for (QWidget* w : {static_cast<QWidget*>(r_.channelPages), r_.graphPanel,
                       static_cast<QWidget*>(r_.settingsPages)})
        if (w)
            w->setEnabled(enabled);
}

bool LockController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    if (watched == r_.controls.window.logoEdit) {
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            SysLogoEditKeyPress(QChar('\r'));
        return QObject::eventFilter(watched, event);
    }
    // Keys without a character (arrows, Delete) edit as usual.
    if (!text.isEmpty() && !SysPassEditKeyPress(text.at(0)))
        return true;
    return QObject::eventFilter(watched, event);
}

bool LockController::SysPassEditKeyPress(QChar key) {
    const char16_t c = key.unicode();
    return c == u'\b' || c == u'\r' || c == u'\n' || (c >= u'0' && c <= u'9');
}

bool LockController::MatchesPassword(const QString& typed) const {
    const std::string& password = link_.Vars.LinkPassword;
    return password.size() == kPasswordLength && typed == QString::fromLatin1(password);
}

// ---- link-password gate ----

bool LockController::RaiseLinkGateIfDue() {
    if (link_.Page.LinkGateState != 1 || link_.Store.ViewTable.At(SecSystem, kPanelLockSlot) != 1)
        return false;
    RaiseLinkGate();
    return true;
}

void LockController::RaiseLinkGate() {
    link_.Page.LinkGateState = 2;
    OpenPage(0);
    if (QTabWidget* tabs = r_.channelPages)
        tabs->setCurrentIndex(0);
    if (QWidget* gate = r_.gate) {
        gate->show();
        gate->raise();
    }
    if (QLineEdit* e = c_.gatePassword)
        e->setFocus();
    EnableRegions(false);
}

bool LockController::GateShown() const {
    return r_.gate && !r_.gate->isHidden();
}

void LockController::RzBmpButton4Click() {
    QLineEdit* edit = c_.gatePassword;
    if (!edit)
        return;
    if (MatchesPassword(edit->text())) {
        SetVisible(r_.gate, false);
        EnableRegions(true);
        edit->clear();
        messages_.ShowLocalizedMessage(QStringLiteral("解锁成功!"),
                                       QStringLiteral("unlocked Success!"));
        return;
    }
    edit->clear();
}

// ---- link password change ----

void LockController::RzBmpButton22Click() {
    QLineEdit* old = c_.oldPassword;
    QLineEdit* fresh = c_.newPassword;
    if (!old || !fresh || !MatchesPassword(old->text()))
        return;
    fresh->setEnabled(true);
    old->clear();
}

void LockController::RzBmpButton23Click() {
    QLineEdit* old = c_.oldPassword;
    QLineEdit* fresh = c_.newPassword;
    if (!old || !fresh || fresh->text().size() != kPasswordLength)
        return;
    const QString password = fresh->text();
    link_.Vars.LinkPassword = password.toLatin1().toStdString();
    SendStrData(link_.Ports, kAddrPassword, Utf16(password));
    fresh->setEnabled(false);
    fresh->clear();
    old->clear();
}

// ---- hidden box ----

void LockController::OpenPage(int tag) {
    if (hooks_.OpenPage) {
        hooks_.OpenPage(tag);
        return;
    }
    link_.Page.CurrentPage = tag;
    if (auto* pages = r_.channelPages)
        pages->setCurrentIndex(SheetOfPage(tag));
    if (tag == 11 || tag == 12)
        if (auto* aux = r_.pages.auxPages)
            aux->setCurrentIndex(tag == 12 ? 0 : 1);
}

void LockController::SysLogoEditKeyPress(QChar key) {
    if (key != QChar('\r'))
        return;
    QLineEdit* box = r_.controls.window.logoEdit;
    if (!box)
        return;
    QWidget* hintPageBtn = r_.controls.window.pageButtons[kHintPageTag];
    const QString code = box->text();
    const bool codeA = code == QLatin1String(kAccessCodeA);
    const bool codeB = code == QLatin1String(kAccessCodeB);
    if (codeA || codeB) {
        SetVisible(hintPageBtn, true);
        SetVisible(r_.controls.window.logoLabel, false);
        SetVisible(box, false);
        for (size_t i = 1; i < c_.hintButtons.size(); ++i) // all but the music sub-page's
            SetVisible(c_.hintButtons[i], codeB);
        if (codeA)
            SetVisible(c_.hintModePage, false);
        OpenPage(9);
        // The page opens on its music sub-page: with code A it is the only one offered.
        if (hooks_.HintSubPage)
            hooks_.HintSubPage(0);
        return;
    }
    if (code == QLatin1String(kAccessCodeC)) {
        OpenPage(12);
        SetVisible(r_.controls.window.pageButtons[kAuxStartPageTag], true);
        return;
    }
    SetVisible(hintPageBtn, false);
}

} // namespace dsp
