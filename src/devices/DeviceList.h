#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dsp {

// One saved processor: a name the user gave it and the one link to reach it by, either a TCP
// address and port or a serial port. Nothing else is ever contacted for it.
struct SavedDevice {
    enum class Kind { Tcp, Serial };
    std::string Name;
    Kind LinkKind = Kind::Tcp;
    std::string Host;       // Tcp: the address as the user typed it
    int Port = 8899;        // Tcp: 1-65535
    std::string SerialPath; // Serial: the port's name or path

    bool operator==(const SavedDevice&) const = default;
};

// Why an entry cannot be saved.
enum class DeviceError {
    None,
    EmptyName,     // the name is empty (or only spaces)
    BadName,       // the name holds a comma or a control character
    DuplicateName, // another entry has this name
    EmptyHost,     // TCP without an address, or an address with spaces
    BadPort,       // TCP port outside 1-65535
    EmptySerial,   // serial without a port
    UnknownName,   // remove or find: no entry has this name
};

// The message for an error in the chosen language, naming the entry ("venue1").
std::string DeviceErrorText(DeviceError error, std::string_view name, bool chinese);

// Where an entry links to, as shown in lists: "192.168.1.20:8899" or "/dev/ttyUSB0".
std::string DeviceWhere(const SavedDevice& device);

// Checks one entry on its own: its name and its link.
DeviceError CheckDevice(const SavedDevice& device);

// The processors list: entries in the order they were added, names unique (compared exactly,
// after trimming the spaces around them).
class DeviceList {
public:
    const std::vector<SavedDevice>& Items() const { return items_; }
    bool Empty() const { return items_.empty(); }

    // Adds an entry (its name trimmed) at the end; DeviceError::None when it was added.
    DeviceError Add(SavedDevice device);
    // Replaces the entry named `name` by `device` (which may rename it).
    DeviceError Replace(std::string_view name, SavedDevice device);
    // Removes the entry named `name`.
    DeviceError Remove(std::string_view name);
    // The entry named `name`, or null.
    const SavedDevice* Find(std::string_view name) const;

private:
    std::vector<SavedDevice> items_;
};

// Splits "a,b , c" into its names, trimmed; an empty piece stays as an empty name.
std::vector<std::string> SplitDeviceNames(std::string_view list);

} // namespace dsp
