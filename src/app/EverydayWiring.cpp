#include "app/EverydayWiring.h"

#include <QAbstractButton>

#include "app/MainWindow.h"
#include "app/PresetWiring.h"
#include "editing/BoundTooltips.h"
#include "forms/kit/Buttons.h"
#include "forms/kit/Fields.h"
#include "help/ui/HelpController.h"
#include "params/PageState.h"
#include "presets/ui/FilesController.h"
#include "presets/ui/FolderWatch.h"
#include "presets/ui/SavedNotice.h"

namespace dsp {

EverydayUse InstallEverydayUse(TForm1& form, PresetWiring& presets, QWidget* undoButton) {
    EverydayUse use;
    PageState& page = form.pageState();
    auto chinese = [&page] { return page.UiLanguage == 1; };

    use.Tooltips = new BoundTooltips(form, form.binding(), form.variant(), page, form.params(),
                                     form.EqGraph(), &form);
    // The "?" button goes at the head of the small buttons beside the link buttons.
    QWidget* anchor = undoButton ? undoButton : form.regions().link.linkBtn;
    use.Help = new HelpController(form, anchor, chinese, &form);
    // The controls are bound as the window first shows, just before its language is chosen.
    auto choose = form.hooks().ChooseLanguage;
    form.hooks().ChooseLanguage = [choose, use] {
        if (choose)
            choose();
        use.Tooltips->ApplyAll();
        use.Help->FollowLanguage();
    };
    // After the language controller has switched (it connected first).
    if (auto* lang = form.regions().controls.window.langBtn)
        QObject::connect(lang, &QAbstractButton::clicked, &form, [use] {
            use.Tooltips->ApplyAll();
            use.Help->FollowLanguage();
        });

    FilesController& files = presets.Files();
    use.Folders = new FolderWatch(files, &form);
    auto prepare = form.hooks().PreparePresetFiles;
    form.hooks().PreparePresetFiles = [prepare, folders = use.Folders](const QString& root) {
        if (prepare)
            prepare(root);
        folders->WatchFolders();
    };
    if (TextLabel* status = form.regions().link.linkLabel) {
        use.Saved = new SavedNotice(*status, chinese, &form);
        auto saved = files.FileSaved;
        files.FileSaved = [saved, notice = use.Saved](ParamFileKind kind, const QString& name) {
            if (saved)
                saved(kind, name);
            notice->FileSaved(name);
        };
    }
    return use;
}

} // namespace dsp
