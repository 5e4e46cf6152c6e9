#include "help/ui/HelpWindow.h"

#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "help/ui/HelpTexts.h"

namespace dsp {

HelpWindow::HelpWindow(const QString& program, QWidget* parent)
    : QDialog(parent), program_(program) {
    setObjectName("HelpWindow");
    setModal(false);
    resize(620, 520);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(6, 6, 6, 6);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("HelpTabs");
    for (const char* name : {"HelpKeysPage", "HelpGuidePage", "HelpAboutPage"}) {
        auto* page = new QTextBrowser(tabs_);
        page->setObjectName(name);
        page->setOpenLinks(false);
        tabs_->addTab(page, QString());
    }
    v->addWidget(tabs_);
    SetLanguage(false);
}

QTextBrowser* HelpWindow::Page(int index) const {
    return qobject_cast<QTextBrowser*>(tabs_->widget(index));
}

void HelpWindow::SetLanguage(bool chinese) {
    chinese_ = chinese;
    setWindowTitle(HelpTitle(chinese) + " - " + program_);
    const QStringList titles = HelpTabTitles(chinese);
    const QString pages[] = {HelpKeysText(chinese), HelpGuideText(chinese),
                             HelpAboutText(chinese, program_, ProgramVersion())};
    for (int i = 0; i < tabs_->count(); ++i) {
        tabs_->setTabText(i, titles.value(i));
        Page(i)->setHtml(pages[i]);
    }
}

} // namespace dsp
