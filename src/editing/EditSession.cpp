#include "editing/EditSession.h"

#include <QMessageBox>

#include "forms/kit/Kit.h"
#include "link/WritePath.h"

namespace dsp {

EditSession::EditSession(QWidget& form, const forms::MainFormRegions& regions,
                         ControlBinding& binding, LinkContext& link)
    : form_(form), regions_(regions), binding_(binding), link_(link) {}

const std::array<BmpButton*, 2>* EditSession::SelectorPair(const QWidget* button) const {
    const forms::SystemControls& c = regions_.controls.system;
    for (const auto* pair : {&c.volRunButtons, &c.panelButtons, &c.lrButtons})
        if (button && ((*pair)[0] == button || (*pair)[1] == button))
            return pair;
    return nullptr;
}

void EditSession::RunLink(const LinkRoutine& routine) {
    if (RunOnLink)
        RunOnLink(routine);
    else
        routine(link_);
}

void EditSession::Store(Address view, int32_t value) {
    StoreValue(link_, view, value);
}

void EditSession::Send(Address view, int32_t value) {
    RunLink([view, value](LinkContext& c) { SendDatatoMCU(c, view, value); });
}

void EditSession::SendEq(Address view, int32_t value) {
    RunLink([view, value](LinkContext& c) { SendEQDatatoMCU(c, view, value); });
}

void EditSession::RecordLastEdited(Address a, int value) {
    Page().LastEditedAddress = a;
    Page().LastEditedValue = value;
    if (EqEditRecorded)
        EqEditRecorded();
}

QString EditSession::Text(const char* chinese, const char* english) const {
    return QString::fromUtf8(Page().UiLanguage == 1 ? chinese : english);
}

void EditSession::SetCaptionPair(QWidget* w, const char* chinese, const char* english) const {
    KitControl* k = AsKit(w);
    if (!k)
        return;
    const bool zh = Page().UiLanguage == 1;
    k->setCaption(QString::fromUtf8(zh ? chinese : english));
    k->setHint(QString::fromUtf8(zh ? english : chinese));
}

void EditSession::ShowMessage(std::string_view chinese, std::string_view english) const {
    if (ShowMessageHook) {
        ShowMessageHook(chinese, english);
        return;
    }
    const bool zh = Page().UiLanguage == 1;
    const std::string_view text = zh ? chinese : english;
    QMessageBox::information(&form_, zh ? QStringLiteral("提示") : QStringLiteral("Confirm"),
                             QString::fromUtf8(text.data(), qsizetype(text.size())));
}

} // namespace dsp
