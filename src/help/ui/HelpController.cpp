#include "help/ui/HelpController.h"

#include <QApplication>
#include <QBoxLayout>
#include <QShortcut>

#include "forms/Build.h"
#include "forms/kit/Buttons.h"
#include "help/ui/HelpWindow.h"

namespace dsp {

namespace {

// Puts w into the row that holds anchor, just before it.
void InsertBefore(QWidget* anchor, QWidget* w) {
    if (!anchor || !anchor->parentWidget())
        return;
    for (QLayout* l : anchor->parentWidget()->findChildren<QLayout*>()) {
        auto* row = qobject_cast<QBoxLayout*>(l);
        if (const int at = row ? row->indexOf(anchor) : -1; at >= 0) {
            row->insertWidget(at, w);
            row->insertSpacing(at + 1, 4);
            return;
        }
    }
}

} // namespace

HelpController::HelpController(QWidget& form, QWidget* anchor, std::function<bool()> chinese,
                               QObject* parent)
    : QObject(parent), form_(form), chinese_(std::move(chinese)) {
    setObjectName("HelpController");
    QWidget* bar = anchor ? anchor->parentWidget() : &form_;
    button_ = forms::MakeBmp(bar, "HelpBtn", BmpButton::Kind::Push, QStringLiteral("?"),
                             QStringLiteral("?"));
    button_->setFixedSize(22, 22);
    button_->setFocusPolicy(Qt::NoFocus);
    InsertBefore(anchor, button_);
    if (bar->isVisible())
        button_->show();
    connect(button_, &QAbstractButton::clicked, this, &HelpController::Open);
    FollowLanguage();

    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), &form_);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, &HelpController::Open);
}

void HelpController::Open() {
    if (!window_)
        window_ = new HelpWindow(QApplication::applicationName(), &form_);
    window_->SetLanguage(chinese_ && chinese_());
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void HelpController::FollowLanguage() {
    const bool zh = chinese_ && chinese_();
    button_->setToolTip(zh ? QStringLiteral("帮助 (F1)") : QStringLiteral("Help (F1)"));
    if (window_ && chinese_ && window_->Chinese() != chinese_())
        window_->SetLanguage(chinese_());
}

} // namespace dsp
