#pragma once

#include <QApplication>
#include <QDir>
#include <QList>
#include <QPixmap>
#include <functional>

#include "app/LinkOptions.h"
#include "app/LinkView.h"
#include "app/LinkWindow.h"
#include "app/MainWindow.h"
#include "app/StatusDialog.h"
#include "forms/kit/Kit.h"
#include "link/FrameParser.h"
#include "link/LinkMachine.h"
#include "link/io/LinkDriver.h"
#include "params/PageState.h"
#include "params/ParamStore.h"

namespace dsp::test {

// Counts the page refreshes the link asks for when it goes online (the program's page
// controllers do the refresh).
struct RefreshCounter : LinkObserver {
    void LinkOnline() override { ++refreshes; }
    int refreshes = 0;
};

// The program's three windows and the link view, built as the program builds them, with the
// message boxes collected instead of shown. The PC's own serial ports are left out of the
// serial port list so that only the ports a test adds are searched.
struct TunerWindows {
    ParamStore store;
    PageState page;
    TForm1 form1;
    LinkDriver driver;
    RefreshCounter refresh;
    TForm3 form3;
    TForm2 form2;
    LinkView view;
    QList<LinkMessage> messages;

    TunerWindows(Variant variant, int uiLanguage, const LinkOptions& options = {})
        : form1(variant, store, page), driver(store, page, variant), form3(driver),
          view(form1, form3, form2, driver, Prepare(driver, page, uiLanguage, options)) {
        QApplication::setQuitOnLastWindowClosed(false);
        view.MessageBox = [this](QWidget*, const LinkMessage& m) { messages << m; };
        form1.show();
    }

    LinkDriver& Driver() { return driver; }
    template <class T = QWidget> T* Find(const char* name) { return form1.findChild<T*>(name); }
    QString Caption(const char* name) {
        auto* w = Find(name);
        KitControl* k = w ? AsKit(w) : nullptr;
        return k ? k->caption() : QString();
    }

private:
    const LinkOptions& Prepare(LinkDriver& driver, PageState& page, int uiLanguage,
                               const LinkOptions& options) {
        page.UiLanguage = uiLanguage;
        driver.AddObserver(&refresh); // told before the link view, as the page refresh is
        driver.SetSystemSerialPortsListed(false);
        return options;
    }
};

// Saves a picture of a window for a look by eye (not compared).
inline void SaveShot(QWidget& w, const QString& name) {
    QDir().mkpath("/tmp/shots");
    w.grab().save(QStringLiteral("/tmp/shots/%1.png").arg(name));
}

} // namespace dsp::test
