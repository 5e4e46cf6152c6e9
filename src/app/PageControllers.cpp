#include "app/PageControllers.h"

#include "app/MainWindow.h"
#include "eq/graph/EqGraph.h"
#include "forms/kit/Kit.h"
#include "link/io/LinkDriver.h"

namespace dsp {

PageControllers::PageControllers(TForm1& form, LinkContext& link)
    : form_(form), session_(form, form.regions(), form.binding(), link), display_(session_),
      buttons_(session_, display_), handlers_(session_, display_, buttons_),
      refresh_(session_, display_, buttons_, handlers_), presets_(session_, buttons_, refresh_),
      copy_(session_, buttons_, refresh_), navigation_(session_, buttons_, refresh_) {
    session_.SelectPage = [this](int tag) { return navigation_.SelectPage(tag); };
    refresh_.PageButtonClick = [this](QWidget* b) { navigation_.FormMusTabBtnClick(b); };

    TForm1Hooks& hooks = form.hooks();
    hooks.ResetAllEq = [this] {
        Connect();
        presets_.ResetEq(100);
    };
    hooks.SelectMusicPage = [this] {
        Connect();
        navigation_.FormMusTabBtnClick(session_.Controls().window.pageButtons[0]); // music
    };
    // The EQ graph: it redraws through the window and edits through this layer.
    session_.RedrawEQ = [&form](int band, int section) { form.RedrawEQ(band, section); };
    session_.UpdateCurveColor = [&form] { form.UpdateCurveColor(); };
    session_.EqEditRecorded = [&form] { form.WakeTimer1(); };
    if (form.EqGraph())
        form.EqGraph()->SetEditing(*this);

    if (form.Shown())
        Connect();
}

void PageControllers::Connect() {
    if (connected_)
        return;
    connected_ = true;
    handlers_.Connect();
    copy_.Connect();
    navigation_.Connect();
    QObject* ctx = &handlers_;
    const forms::BarControls& bar = session_.Controls().bar;
    if (BmpButton* b = bar.resetBtn)
        QObject::connect(b, &QAbstractButton::clicked, ctx, [this] { presets_.EQResetBtnClick(); });
    if (BmpButton* b = bar.bypassBtn)
        QObject::connect(b, &QAbstractButton::clicked, ctx,
                         [this, b] { presets_.MusEQAllpassBtnClick(b); });
    for (BmpButton* b : {bar.autoBtn, bar.manualBtn})
        if (b)
            QObject::connect(b, &QAbstractButton::clicked, ctx,
                             [this, b] { refresh_.AutoModeBtnClick(b); });
    for (BmpButton* b : {bar.singBtn, bar.discoBtn})
        if (b)
            QObject::connect(b, &QAbstractButton::clicked, ctx,
                             [this, b] { presets_.SingModeBtnClick(b); });
}

PageControllers::~PageControllers() {
    if (driver_)
        driver_->RemoveObserver(this);
}

void PageControllers::UseDriver(LinkDriver& driver) {
    // Going online refreshes the window from inside the link's online step (the driver tells
    // this observer), so that the page is loaded before the keep-alive starts.
    session_.RunOnLink = [&driver](const EditSession::LinkRoutine& r) { driver.Run(r); };
    driver_ = &driver;
    driver.AddObserver(this);
}

bool PageControllers::IsEditBox(Address address) const {
    return IsValidAddress(address) &&
           qobject_cast<ValueEdit*>(session_.Binding().CtrlBind(address)) != nullptr;
}

void PageControllers::ShowValue(Address address, double raw) {
    display_.ShowValueAt(address, raw);
}

void PageControllers::SelectEdit(Address address) {
    if (!IsEditBox(address))
        return;
    QWidget* edit = session_.Binding().CtrlBind(address);
    // An edit can take the focus when it and every control around it is shown and enabled.
    if (edit->isVisible() && edit->isEnabled())
        handlers_.MusFreEdit1Click(edit);
}

void PageControllers::CommitEdit(int stepCode) {
    display_.CommitEdit(stepCode);
}

void PageControllers::LinkWentOnline() {
    PageState& page = session_.Page();
    refresh_.RefreshPage(100);
    page.CurrentEqAddress = navigation_.SelectPage(page.CurrentPage);
    refresh_.RefreshPage(page.CurrentSection);
}

} // namespace dsp
