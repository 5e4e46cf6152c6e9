#pragma once

#include <QLocale>
#include <QWidget>

class QListWidget;

namespace dsp {

class LinkDriver;

// The link window: never shown. It shows the program's link driver (the transports, the four
// link timers and the link state): the lists of USB HID devices and transport events. A close
// request hides it.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(LinkDriver& driver, QWidget* parent = nullptr);
    ~TForm3() override;

    // The user locale's language identifier, read when the window was created.
    const QString& LocaleId() const { return localeId_; }

    QListWidget* HistoryListBox() const { return history_; }
    QListWidget* DevListBox() const { return devices_; }
    // AddToHistory: appends a line to the history list and selects it.
    void AddToHistory(const QString& line);
    // "Clear": empties the history list.
    void Button3Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void BuildControls();
    void ListHidDevices();

    LinkDriver& driver_;
    QString localeId_;
    QListWidget* history_ = nullptr;
    QListWidget* devices_ = nullptr;
};

} // namespace dsp
