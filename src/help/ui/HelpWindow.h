#pragma once

#include <QDialog>

class QTabWidget;
class QTextBrowser;

namespace dsp {

// The help window: the keyboard and mouse gestures, a short guide and About (version and the
// libraries with their licences), each a tab, in the interface's language. A tool window that
// stays open beside the main window.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    HelpWindow(const QString& program, QWidget* parent = nullptr);

    // Fills every page in this language (true: Chinese).
    void SetLanguage(bool chinese);
    bool Chinese() const { return chinese_; }

    QTabWidget* Tabs() const { return tabs_; }
    QTextBrowser* Page(int index) const;

private:
    QString program_;
    bool chinese_ = false;
    QTabWidget* tabs_ = nullptr;
};

} // namespace dsp
