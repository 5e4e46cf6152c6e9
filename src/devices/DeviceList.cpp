#include "devices/DeviceList.h"

#include <algorithm>

namespace dsp {

namespace {

std::string Trimmed(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return std::string(s);
}

bool HasControlOrComma(std::string_view s) {
    return std::any_of(s.begin(), s.end(),
                       [](char c) { return c == ',' || (unsigned char)c < 0x20 || c == 0x7F; });
}

} // namespace

std::string DeviceErrorText(DeviceError error, std::string_view name, bool chinese) {
    const std::string n(name);
    switch (error) {
    case DeviceError::None:
        return {};
    case DeviceError::EmptyName:
        return chinese ? "名称不能为空" : "the name is empty";
    case DeviceError::BadName:
        return chinese ? "名称 \"" + n + "\" 不能含有逗号或控制字符"
                       : "the name \"" + n + "\" may not hold a comma or a control character";
    case DeviceError::DuplicateName:
        return chinese ? "已有名为 \"" + n + "\" 的设备"
                       : "a processor named \"" + n + "\" is already in the list";
    case DeviceError::EmptyHost:
        return chinese ? "\"" + n + "\" 需要一个TCP地址（不含空格）"
                       : "\"" + n + "\" needs a TCP address (without spaces)";
    case DeviceError::BadPort:
        return chinese ? "\"" + n + "\" 的端口须为 1-65535"
                       : "the port of \"" + n + "\" is a number from 1 to 65535";
    case DeviceError::EmptySerial:
        return chinese ? "\"" + n + "\" 需要一个串口" : "\"" + n + "\" needs a serial port";
    case DeviceError::UnknownName:
        return chinese ? "列表中没有名为 \"" + n + "\" 的设备"
                       : "no processor named \"" + n + "\" in the list";
    }
    return {};
}

std::string DeviceWhere(const SavedDevice& d) {
    if (d.LinkKind == SavedDevice::Kind::Serial)
        return d.SerialPath;
    // An IPv6 address goes in brackets so that the port stays readable.
    if (d.Host.find(':') != std::string::npos)
        return "[" + d.Host + "]:" + std::to_string(d.Port);
    return d.Host + ":" + std::to_string(d.Port);
}

DeviceError CheckDevice(const SavedDevice& d) {
    if (Trimmed(d.Name).empty())
        return DeviceError::EmptyName;
    if (HasControlOrComma(d.Name))
        return DeviceError::BadName;
    if (d.LinkKind == SavedDevice::Kind::Serial)
        return Trimmed(d.SerialPath).empty() || HasControlOrComma(d.SerialPath)
                   ? DeviceError::EmptySerial
                   : DeviceError::None;
    if (d.Host.empty() || std::any_of(d.Host.begin(), d.Host.end(),
                                      [](char c) { return (unsigned char)c <= 0x20 || c == 0x7F; }))
        return DeviceError::EmptyHost;
    if (d.Port < 1 || d.Port > 65535)
        return DeviceError::BadPort;
    return DeviceError::None;
}

DeviceError DeviceList::Add(SavedDevice device) {
    device.Name = Trimmed(device.Name);
    if (const DeviceError e = CheckDevice(device); e != DeviceError::None)
        return e;
    if (Find(device.Name))
        return DeviceError::DuplicateName;
    items_.push_back(std::move(device));
    return DeviceError::None;
}

DeviceError DeviceList::Replace(std::string_view name, SavedDevice device) {
    const auto at = std::find_if(items_.begin(), items_.end(),
                                 [&](const SavedDevice& d) { return d.Name == Trimmed(name); });
    if (at == items_.end())
        return DeviceError::UnknownName;
    device.Name = Trimmed(device.Name);
    if (const DeviceError e = CheckDevice(device); e != DeviceError::None)
        return e;
    const SavedDevice* same = Find(device.Name);
    if (same && same != &*at)
        return DeviceError::DuplicateName;
    *at = std::move(device);
    return DeviceError::None;
}

DeviceError DeviceList::Remove(std::string_view name) {
    const auto at = std::find_if(items_.begin(), items_.end(),
                                 [&](const SavedDevice& d) { return d.Name == Trimmed(name); });
    if (at == items_.end())
        return DeviceError::UnknownName;
    items_.erase(at);
    return DeviceError::None;
}

const SavedDevice* DeviceList::Find(std::string_view name) const {
    const std::string key = Trimmed(name);
    for (const SavedDevice& d : items_)
        if (d.Name == key)
            return &d;
    return nullptr;
}

std::vector<std::string> SplitDeviceNames(std::string_view list) {
    std::vector<std::string> names;
    for (;;) {
        const size_t comma = list.find(',');
        names.push_back(Trimmed(list.substr(0, comma)));
        if (comma == std::string_view::npos)
            return names;
        list.remove_prefix(comma + 1);
    }
}

} // namespace dsp
