// Pictures of the everyday-use additions (a tool, not a test): everyday_shots [folder]
// (default /tmp/shots): the Main Setting sheet with the processors list, the help window's
// pages, the Device Mode list opened and the maximised window, in both languages; the
// device-status window at the start, part way and at the end of a load.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QProgressBar>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/EverydayWiring.h"
#include "app/LinkOptions.h"
#include "app/MainWindow.h"
#include "app/StatusDialog.h"
#include "app/TunerApp.h"
#include "devices/ui/DeviceAddDialog.h"
#include "devices/ui/ProcessorsBox.h"
#include "forms/kit/Kit.h"
#include "help/ui/HelpController.h"
#include "help/ui/HelpWindow.h"
#include "params/PageState.h"

using namespace dsp;

namespace {

void StatusShots(const QString& dir) {
    TForm2 status;
    status.show();
    for (int lang : {0, 1}) {
        status.ShowLanguage(lang);
        status.LinkLabel()->setText(lang ? "正在连接" : "Linking...");
        for (int percent : {0, 37, 100}) {
            status.RzProgressStatus1()->setValue(percent);
            QApplication::processEvents();
            status.grab().save(QString("%1/everyday_status%2_%3.png")
                                   .arg(dir)
                                   .arg(percent)
                                   .arg(lang ? "zh" : "en"));
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString dir = argc > 1 ? argv[1] : "/tmp/shots";
    QDir().mkpath(dir);
    QTemporaryDir tmp;
    QSettings settings(tmp.filePath("d.ini"), QSettings::IniFormat);
    LinkOptions options;
    options.NoHid = true;
    TunerProgram program(Variant::A, options);
    TForm1& form = program.Main();
    form.show();
    ProcessorsBox box(form, form.regions().controls.window.networkGroup, form.regions().link.ipEdit,
                      form.regions().link.portEdit, settings, nullptr,
                      [&form] { return form.pageState().UiLanguage == 1; });
    box.AskDevice = [](SavedDevice d) -> std::optional<SavedDevice> {
        d.Name = "venue1";
        return d;
    };
    box.Add();
    for (int lang : {0, 1}) {
        if (form.pageState().UiLanguage != lang)
            form.findChild<QAbstractButton*>("RzToolButton11")->click();
        const QString l = lang ? "zh" : "en";
        QApplication::processEvents();
        form.grab().save(dir + "/everyday_main_" + l + ".png");
        HelpController& help = *program.Everyday().Help;
        help.Open();
        for (int i = 0; i < 3; ++i) {
            help.Window()->Tabs()->setCurrentIndex(i);
            QApplication::processEvents();
            help.Window()->grab().save(QString("%1/everyday_help%2_%3.png").arg(dir).arg(i).arg(l));
        }
        help.Window()->close();
        DeviceAddDialog add(box.List().Items().front(), {"ttyS0"}, lang == 1);
        add.show();
        QApplication::processEvents();
        add.grab().save(dir + "/everyday_add_" + l + ".png");
    }
    // The Device Mode list on the System setting sheet, opened.
    form.regions().settingsPages->setCurrentIndex(1);
    auto* modes = form.findChild<ComboBox*>("SysModeBox");
    modes->setCurrentIndex(2);
    modes->showPopup();
    QApplication::processEvents();
    QTest::qWait(300);
    if (QWidget* popup = modes->view()->window())
        popup->grab().save(dir + "/everyday_modes_popup.png");
    form.grab().save(dir + "/everyday_modes_form.png");
    modes->hidePopup();
    form.regions().settingsPages->setCurrentIndex(0);
    form.setGeometry(0, 0, 1600, 900);
    QApplication::processEvents();
    form.grab().save(dir + "/everyday_big.png");
    form.setGeometry(0, 0, TForm1::kClientWidth, TForm1::kClientHeight);
    QApplication::processEvents();
    form.grab().save(dir + "/everyday_normal.png");
    // The maximise button, as on the screen the tool runs on.
    form.RzBmpButton1Click();
    QApplication::processEvents();
    form.grab().save(dir + "/everyday_max.png");
    StatusShots(dir);
    return 0;
}
