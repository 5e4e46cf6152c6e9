#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "devices/DeviceList.h"

class QSettings;
class QWidget;

namespace dsp {

class BmpButton;
class ComboBox;
class LinkDriver;
class ValueEdit;

// The processors list in the Network box: the saved processors (a name and a TCP address and
// port or a serial port, kept in the user's settings file that dspctl shares), with Add,
// Remove and Link. Add saves a name with the address and port the Network box holds (or a
// serial port the user chooses instead); Link puts the chosen entry's address and port into the
// Network box (or adds its serial port to the search) and starts a link. Nothing is contacted that
// the user did not enter.
class ProcessorsBox : public QObject {
    Q_OBJECT
public:
    // form: the main window; network: its Network box, which gets the controls (without a
    // grid layout nothing is added); ip, port: the box's address and port edits; settings: the
    // file the list lives in; driver: the link Link starts (null: only the boxes are filled).
    ProcessorsBox(QWidget& form, QWidget* network, ValueEdit* ip, ValueEdit* port,
                  QSettings& settings, LinkDriver* driver, std::function<bool()> chinese,
                  QObject* parent = nullptr);

    // How the user is asked for the entry to add, given the Network box's address and port
    // (default: DeviceAddDialog; none when cancelled), and told of a problem (default: a
    // message box). Tests answer them.
    std::function<std::optional<SavedDevice>(const SavedDevice& proposal)> AskDevice;
    std::function<void(const QString& text)> Tell;

    const DeviceList& List() const { return list_; }
    void Reload();

    void Add();
    void Remove();
    void Link();

    ComboBox* Box() const { return box_; }

private:
    void Fill(const QString& chosen);
    const SavedDevice* Chosen() const;
    void Save();
    void Say(DeviceError error, const std::string& name);

    QWidget& form_;
    QSettings& settings_;
    LinkDriver* driver_;
    std::function<bool()> chinese_;
    DeviceList list_;
    ComboBox* box_ = nullptr;
    ValueEdit* ip_ = nullptr;
    ValueEdit* port_ = nullptr;
};

} // namespace dsp
