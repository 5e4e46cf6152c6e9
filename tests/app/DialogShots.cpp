// Pictures of the dialogs that open over the main window (a tool, not a test): dialog_shots
// [folder] (default /tmp/shots): the auto-EQ dialog, the filter import preview and a message
// box, each in both languages, so their look can be compared before and after a style change.
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "app/LinkOptions.h"
#include "app/MainWindow.h"
#include "app/TunerApp.h"
#include "autoeq/ui/AutoEqDialog.h"
#include "autoeq/ui/AutoEqLauncher.h"
#include "filters/ui/EqFilterMenu.h"
#include "filters/ui/FilterImportDialog.h"
#include "params/PageState.h"

using namespace dsp;

namespace {

void Save(QWidget* w, const QString& path) {
    QApplication::processEvents();
    QTest::qWait(100);
    w->grab().save(path);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString dir = argc > 1 ? argv[1] : "/tmp/shots";
    QDir().mkpath(dir);
    LinkOptions options;
    options.NoHid = true;
    TunerProgram program(Variant::A, options);
    TForm1& form = program.Main();
    form.show();
    auto* menu = form.findChild<EqFilterMenu*>("EqFilterMenu");
    auto* launcher = menu->findChild<AutoEqLauncher*>();
    for (int lang : {0, 1}) {
        form.pageState().UiLanguage = lang;
        const QString l = lang ? "zh" : "en";
        if (AutoEqDialog* d = launcher->Open()) {
            Save(d, dir + "/dialog_autoeq_" + l + ".png");
            d->reject();
        }
        if (FilterImportDialog* d =
                menu->PreviewImport(QString(FILTERS_DATA_DIR) + "/parametric_eq.txt")) {
            Save(d, dir + "/dialog_import_" + l + ".png");
            d->reject();
        }
        QApplication::processEvents();
        QMessageBox box(QMessageBox::Information, lang ? "提示" : "Notice",
                        lang ? "参数文件已保存。" : "The parameter file is saved.",
                        QMessageBox::Yes | QMessageBox::No, &form);
        box.show();
        Save(&box, dir + "/dialog_message_" + l + ".png");
        box.hide();
    }
    return 0;
}
