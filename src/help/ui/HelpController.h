#pragma once

#include <QObject>
#include <QPointer>

#include "help/ui/HelpWindow.h"
#include <functional>

class QWidget;

namespace dsp {

class BmpButton;
class HelpWindow;

// Opens the help window from F1 anywhere in the main window and from the small "?" button
// beside the link buttons, in the language the window shows; an open help window follows a
// language switch.
class HelpController : public QObject {
    Q_OBJECT
public:
    // form: the main window; anchor: the button the "?" button goes just before (in its row;
    // null: into the form); chinese: whether it shows Chinese now.
    HelpController(QWidget& form, QWidget* anchor, std::function<bool()> chinese,
                   QObject* parent = nullptr);

    void Open();
    // The language was switched: an open help window takes it.
    void FollowLanguage();

    HelpWindow* Window() const { return window_; }
    BmpButton* Button() const { return button_; }

private:
    QWidget& form_;
    std::function<bool()> chinese_;
    BmpButton* button_ = nullptr;
    QPointer<HelpWindow> window_;
};

} // namespace dsp
