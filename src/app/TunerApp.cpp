#include "app/TunerApp.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QSettings>
#include <QTimer>
#include <cstdio>

#include "DspVersion.h"
#include "app/AnalyzerWiring.h"
#include "app/EverydayWiring.h"
#include "app/FeatureWindows.h"
#include "app/LangTexts.h"
#include "app/LinkOptions.h"
#include "app/LinkView.h"
#include "app/LinkWindow.h"
#include "app/MainWindow.h"
#include "app/PageControllers.h"
#include "app/PresetWiring.h"
#include "app/RememberedSettings.h"
#include "app/StatusDialog.h"
#include "app/SystemWiring.h"
#include "app/TunerCommandLine.h"
#include "autoeq/ui/AutoEqDialog.h"
#include "autoeq/ui/AutoEqLauncher.h"
#include "devices/store/DeviceStore.h"
#include "devices/ui/ProcessorsBox.h"
#include "filters/ui/EqFilterMenu.h"
#include "forms/kit/Kit.h"
#include "history/ui/HistoryController.h"
#include "link/io/LinkDriver.h"
#include "link/io/PacingMemory.h"
#include "link/io/SerialTransport.h"
#include "offline/OfflineEditor.h"
#include "params/PageState.h"
#include "params/ParamStore.h"
#include "report/ui/ReportButton.h"

namespace dsp {

namespace {

// Going online, the offline editor compares its file with the device.
struct OfflineOnline : LinkObserver {
    void LinkOnline() override {
        if (editor)
            editor->LinkWentOnline();
    }
    void TimersChanged() override {
        if (editor)
            editor->LinkTimersChanged();
    }
    OfflineEditor* editor = nullptr;
};

// Each load ends online: the A/B mark compares the snapshot with the values just read.
struct HistoryOnline : LinkObserver {
    void LinkOnline() override {
        if (history)
            history->DeviceReloaded();
    }
    HistoryController* history = nullptr;
};

} // namespace

// The state every window shares lives here for the whole run, then the three windows, in
// this order: main, link, status. The editing layer's view hooks exist before the link
// driver, which calls them; the link window shows the driver's device and history lists.
struct TunerProgram::Parts {
    explicit Parts(Variant variant)
        : form1(variant, params, page), viewHooks(form1.regions(), form1.binding()),
          driver(params, page, variant, viewHooks), form3(driver), pages(form1, driver.Context()) {}

    ParamStore params;
    PageState page;
    TForm1 form1;
    PageViewHooks viewHooks;
    OfflineOnline offlineOnline; // outlives the driver that tells it
    HistoryOnline historyOnline; // likewise
    LinkDriver driver;
    TForm3 form3;
    TForm2 form2;
    PageControllers pages;
    HistoryController* history = nullptr;
    std::unique_ptr<LinkView> link; // made last, once every subsystem is installed
    OfflineEditor* offline = nullptr;
    PresetWiring* presets = nullptr;
    EverydayUse everyday;
};

TunerProgram::TunerProgram(Variant variant, const LinkOptions& options) {
    parts_ = std::make_unique<Parts>(variant);
    Parts& p = *parts_;
    TForm1& form1 = p.form1;
    PageControllers& pages = p.pages;
    PageState& page = p.page;
    LinkDriver& driver = p.driver;

    // Editing, value display, page refresh and navigation, on the link's context; the page
    // refresh is the first the link tells when it goes online.
    pages.UseDriver(driver);

    // Device modes and parameter files.
    PresetWiring* presets = InstallPresets(form1, &driver);
    driver.AddObserver(presets); // mode lists after a name save
    p.presets = presets;
    presets->Ui().UiLanguage = [&page] { return page.UiLanguage; };
    ModesController& modes = presets->Modes();
    pages.Session().ModeBoxChanged = {[&modes] { modes.SysModeBoxChange(); },
                                      [&modes] { modes.SysMode2BoxChange(); },
                                      [&modes] { modes.SysMode3BoxChange(); }};

    // Import and export of EQ filters from the EQ graph's menu.
    EqFilterMenu* eqMenu =
        InstallEqFilterMenu(form1, form1.EqGraph(), pages.Session(), pages.Refresh());
    // The auto-EQ starts from the analyzer's chosen captured trace, or its newest one.
    auto* autoEq = new AutoEqLauncher(*eqMenu);
    QObject::connect(autoEq, &AutoEqLauncher::opened, &form1, [&form1](AutoEqDialog* dialog) {
        if (RtaController* rta = form1.Analyzer())
            OfferTraceToAutoEq(*rta, *dialog);
    });

    // Languages, access locks and the system settings page.
    SystemPage* system = InstallSystemPage(form1, &p.form2, &driver.Context());
    // The settings report, saved from the System setting sheet.
    InstallReportButton(ReportWindowOf(form1), &driver.Context());
    system->Hooks().OpenPage = [&pages, &form1](int tag) {
        pages.Navigation().FormMusTabBtnClick(form1.binding().PageButtons()[size_t(tag)]);
    };
    system->Hooks().HintSubPage = [&pages, &form1](int tag) {
        pages.Navigation().HintMusBtnClick(form1.binding().HintButtons()[size_t(tag)]);
    };
    form1.hooks().VolumeMarkerDragging = [system] { return system->System().DragInProgress(); };
    system->Hooks().ReselectPage = [&pages, &page] {
        page.CurrentEqAddress = pages.Navigation().SelectPage(page.CurrentPage);
        pages.Refresh().RefreshPage(page.CurrentSection);
    };

    // Undo, redo and A/B compare: the history records the edits of the link's write path;
    // taking a step back refreshes the page shown, as a language switch does.
    HistoryController::Wiring undo;
    undo.Form = &form1;
    undo.LinkButton = form1.regions().link.linkBtn;
    undo.NetworkGroup = form1.regions().controls.window.networkGroup;
    undo.Link = &driver.Context();
    undo.RunLink = [&driver](const std::function<void(LinkContext&)>& r) { driver.Run(r); };
    undo.RefreshPages = system->Hooks().ReselectPage;
    undo.Folders = [presets] { return &presets->Files().Folders().Folders; };
    undo.FilesChanged = [presets] { presets->Files().ListParamFiles(ParamFileKind::WholeDevice); };
    p.history = new HistoryController(std::move(undo), &form1);
    p.historyOnline.history = p.history;
    driver.AddObserver(&p.historyOnline);

    // Offline editing of a parameter file, compared with the device when the link comes up
    // (told after the page refresh).
    p.offline = new OfflineEditor(
        OfflineWindowOf(form1), presets->Files(), presets->Ui(), driver,
        [&pages] { pages.LinkWentOnline(); }, &form1);
    OfflineEditor* offline = p.offline;
    presets->Files().FileSaved = [offline](ParamFileKind kind, const QString& name) {
        offline->FileSaved(kind, name);
    };
    form1.hooks().CanClose = [offline] { return offline->ConfirmClose(); };
    p.offlineOnline.editor = offline;
    driver.AddObserver(&p.offlineOnline);

    // Tooltips, help, file lists that follow their folders, the notice after a save.
    p.everyday = InstallEverydayUse(form1, *presets, p.history->UndoButton());

    // The link as the windows show it: link buttons, status texts, status dialog, messages;
    // told last, so the window shows with its pages loaded.
    p.link = std::make_unique<LinkView>(form1, p.form3, p.form2, driver, options);
}

TunerProgram::~TunerProgram() = default;

void TunerProgram::Start() {
    parts_->form1.show();
    parts_->link->Start(); // the first USB HID device change links on its own
}

TForm1& TunerProgram::Main() {
    return parts_->form1;
}

LinkDriver& TunerProgram::Driver() {
    return parts_->driver;
}

LinkView& TunerProgram::View() {
    return *parts_->link;
}

HistoryController& TunerProgram::History() {
    return *parts_->history;
}

PageControllers& TunerProgram::Pages() {
    return parts_->pages;
}

OfflineEditor& TunerProgram::Offline() {
    return *parts_->offline;
}

PresetWiring& TunerProgram::Presets() {
    return *parts_->presets;
}

EverydayUse& TunerProgram::Everyday() {
    return parts_->everyday;
}

int RunTuner(int argc, char** argv, Variant variant) {
    // --help and --version print and end before any window or port exists.
    if (const auto info = TunerInfoText(std::vector<std::string>(argv + 1, argv + argc), variant,
                                        StartLanguageOf(UserLanguageId()) == 1)) {
        std::fputs(info->c_str(), stdout);
        return 0;
    }
    // The link lists the PC's serial ports as it is made; that listing runs beside the
    // window's building instead of after it.
    SerialTransport::ListSystemPortsAhead();
    QApplication app(argc, argv);
    // The window title is the product's; the name (folders, settings paths) is the program's.
    QApplication::setApplicationName(variant == Variant::A ? "dsptuner" : "dsptuner8");
    QApplication::setApplicationDisplayName("Sonaro-2 ");
    QApplication::setApplicationVersion(QString::fromLatin1(kDspVersion));
    QGuiApplication::setDesktopFileName(variant == Variant::A ? "dsptuner" : "dsptuner8");
    const LinkOptions linkOptions = ParseLinkOptions(QApplication::arguments());
    // Frame dumps of the link only on request (QT_LOGGING_RULES="dsptuner.link.debug=true").
    QLoggingCategory::setFilterRules(QStringLiteral("dsptuner.link.debug=false"));

    TunerProgram program(variant, linkOptions);
    // Devices that needed the specified pacing are remembered in the user's settings (only
    // the program does this; tests build their own TunerProgram without it).
    QSettings settings(QStringLiteral("dsptuner"), QApplication::applicationName());
    program.Driver().SetPacingMemory(PacingMemory(&settings));
    // The Network box, the analyzer's options, the dialogs' folder and the window's place.
    RememberedSettings remembered(program.Main(), settings, linkOptions);
    remembered.Restore();
    // The saved processors, in the settings file dspctl shares.
    const std::unique_ptr<QSettings> deviceSettings = OpenDeviceSettings();
    const PageState& page = program.Main().pageState();
    ProcessorsBox processors(program.Main(), program.Main().regions().controls.window.networkGroup,
                             program.Main().regions().link.ipEdit,
                             program.Main().regions().link.portEdit, *deviceSettings,
                             &program.Driver(), [&page] { return page.UiLanguage == 1; });
    program.Start();
    remembered.RestoreWindow();
    if (linkOptions.QuitAfterMs >= 0)
        QTimer::singleShot(linkOptions.QuitAfterMs, &program.Main(), &QWidget::close);
    return QApplication::exec();
}

} // namespace dsp
