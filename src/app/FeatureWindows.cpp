#include "app/FeatureWindows.h"

#include "app/MainWindow.h"
#include "forms/kit/Kit.h"

namespace dsp {

ReportWindow ReportWindowOf(TForm1& form) {
    return {&form, form.regions().controls.window.fileGroup, &form.params(), &form.pageState(),
            form.variant()};
}

OfflineWindow OfflineWindowOf(TForm1& form) {
    return {&form, form.variant(), form.regions().controls.files.deleteMenu,
            form.regions().link.linkLabel};
}

} // namespace dsp
