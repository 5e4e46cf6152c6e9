#include "forms/kit/Style.h"

namespace dsp::kit {

QString WindowStyleSheet() {
    return QStringLiteral(R"(
QGroupBox { background: #F6F7F9; border: 1px solid #D6DAE0; border-radius: 4px;
            margin-top: 14px; padding-top: 2px; }
QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 8px;
                   padding: 0 3px; color: #5A6270; font-weight: bold; }
QGroupBox[bare="true"] { margin-top: 0; padding-top: 0; }
QGroupBox[plain="true"] { border: none; background: transparent; border-radius: 0; }
QTabWidget::pane { border: 1px solid #D6DAE0; background: #FFFFFF; top: -1px; }
QTabBar::tab { background: #EEF0F3; border: 1px solid #D6DAE0; padding: 3px 4px; font-size: 11px;
               margin-right: 1px; border-top-left-radius: 3px; border-top-right-radius: 3px; }
QTabBar::tab:selected { background: #FFFFFF; color: #D67800; font-weight: bold;
                        border-bottom-color: #FFFFFF; }
QLineEdit:disabled { background: #F0F1F3; }
QPushButton { background: #FFFFFF; border: 1px solid #C9CED6; border-radius: 3px;
              padding: 2px 8px; }
QPushButton:pressed { background: #F39800; color: #FFFFFF; }
QListWidget, QTableWidget { background: #FFFFFF; border: 1px solid #D6DAE0; }
QHeaderView::section { background: #EEF0F3; border: none; border-right: 1px solid #D6DAE0;
                       padding: 1px 4px; }
)");
}

} // namespace dsp::kit
