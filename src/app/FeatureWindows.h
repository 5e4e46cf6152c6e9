#pragma once

#include "offline/OfflineEditor.h"
#include "report/ui/ReportButton.h"

namespace dsp {

class TForm1;

// What the feature folders below the shell get of the main window: each takes a small struct
// of the window's parts it works with instead of the window itself.
ReportWindow ReportWindowOf(TForm1& form);
OfflineWindow OfflineWindowOf(TForm1& form);

} // namespace dsp
