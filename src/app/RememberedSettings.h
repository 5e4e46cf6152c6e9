#pragma once

#include <QObject>

class QSettings;

namespace dsp {

class TForm1;
struct LinkOptions;

// What the window remembers between runs in the user's settings file: the Network box's
// address and port, the analyzer's options, the last folder of the import and export dialogs
// and the window's place (and whether it was maximised). Values are written as they change
// (the window's place when it closes) and read back once, at start. The address and port
// given on the command line win over the remembered ones.
class RememberedSettings : public QObject {
    Q_OBJECT
public:
    RememberedSettings(TForm1& form, QSettings& settings, const LinkOptions& options,
                       QObject* parent = nullptr);
    ~RememberedSettings() override;

    // Before the first link: fills the Network box and the analyzer's options.
    void Restore();
    // After the window is shown: its remembered place, held on a screen.
    void RestoreWindow();
    void SaveWindow();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void RestoreNetwork();
    void RememberAnalyzer();

    TForm1& form_;
    QSettings& settings_;
    bool hostGiven_;
    bool portGiven_;
};

} // namespace dsp
