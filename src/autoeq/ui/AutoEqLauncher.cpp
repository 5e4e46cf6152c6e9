#include "autoeq/ui/AutoEqLauncher.h"

#include "autoeq/ui/AutoEqDialog.h"
#include "filters/ui/EqFilterMenu.h"

namespace dsp {

AutoEqLauncher::AutoEqLauncher(EqFilterMenu& menu) : QObject(&menu), menu_(menu) {
    setObjectName("AutoEqLauncher");
    menu_.AutoEqRequested = [this] { Open(); };
}

AutoEqDialog* AutoEqLauncher::Open() {
    const auto channel = menu_.CurrentChannel();
    if (!channel)
        return nullptr;
    auto* dialog = new AutoEqDialog(*channel, menu_.ChannelName(*channel), menu_.Chinese(),
                                    menu_.GridPicture(), &menu_.Window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, &menu_,
            [this, dialog] { menu_.WriteToPage(dialog->Writes()); });
    emit opened(dialog);
    dialog->open();
    return dialog;
}

} // namespace dsp
