#include "ctl/DeviceOptions.h"

#include "devices/store/DeviceStore.h"
#include "link/io/TcpTransport.h"

namespace dsp::ctl {

LinkTarget TargetOf(const SavedDevice& device) {
    LinkTarget t;
    if (device.LinkKind == SavedDevice::Kind::Serial) {
        t.LinkKind = LinkTarget::Kind::Serial;
        t.SerialPath = QString::fromStdString(device.SerialPath);
    } else {
        t.LinkKind = LinkTarget::Kind::Tcp;
        t.Host = QString::fromStdString(device.Host);
        t.Port = QString::number(device.Port);
    }
    return t;
}

// devices, devices add NAME ..., devices remove NAME.
bool FinishDevices(CtlOptions& o, const std::vector<std::string>& positional, const LinkGiven& link,
                   bool multiGiven, std::string& error) {
    const std::string action = positional.size() > 1 ? positional[1] : std::string();
    if (!o.DeviceName.empty() || multiGiven) {
        error = "devices: --device, --devices and --all belong to the commands that link";
        return false;
    }
    if (positional.size() == 1) {
        o.DevicesDo = DevicesAction::List;
    } else if (positional.size() == 3 && (action == "add" || action == "remove")) {
        o.DevicesDo = action == "add" ? DevicesAction::Add : DevicesAction::Remove;
        o.Entry.Name = positional[2];
    } else {
        error = "usage: dspctl devices [add NAME (--host ADDR [--port N] | --serial PATH) | "
                "remove NAME]";
        return false;
    }
    if (o.DevicesDo != DevicesAction::Add) {
        if (link.Any()) {
            error = "devices: --host, --port, --serial and --usb belong to devices add";
            return false;
        }
        return true;
    }
    if (link.usb || link.host == link.serial) {
        error = "devices add NAME needs one link: --host ADDR [--port N] or --serial PATH";
        return false;
    }
    if (link.serial) {
        o.Entry.LinkKind = SavedDevice::Kind::Serial;
        o.Entry.SerialPath = o.Target.SerialPath.toStdString();
    } else {
        o.Entry.LinkKind = SavedDevice::Kind::Tcp;
        o.Entry.Host = o.Target.Host.toStdString();
        o.Entry.Port = int(TcpTransport::ParsePort(o.Target.Port));
    }
    return true;
}

// --device NAME, and restore's --devices NAME,... or --all, from the processors list.
bool ResolveDevices(CtlOptions& o, const std::string& multiNames, bool all, const LinkGiven& link,
                    std::string& error) {
    const bool multi = all || !multiNames.empty();
    if (multi && o.Cmd != Command::Restore) {
        error = "--devices and --all belong to restore";
        return false;
    }
    if (multi && (link.Any() || !o.DeviceName.empty())) {
        error = "--devices and --all use each processor's own link: leave out --host, --port, "
                "--serial, --usb and --device";
        return false;
    }
    if (!o.DeviceName.empty() && link.Any()) {
        error = "--device NAME is a saved link: leave out --host, --port, --serial and --usb";
        return false;
    }
    if (!multi && o.DeviceName.empty())
        return true;

    const DeviceList list = LoadDevices();
    const auto unknown = [&](const std::string& name) {
        error = DeviceErrorText(DeviceError::UnknownName, name, o.Chinese) +
                (o.Chinese ? "（dspctl devices 列出已保存的设备）"
                           : " (dspctl devices lists the saved processors)");
        return false;
    };
    if (!o.DeviceName.empty()) {
        const SavedDevice* d = list.Find(o.DeviceName);
        if (!d)
            return unknown(o.DeviceName);
        o.Target = WithTimingOf(TargetOf(*d), o.Target);
        return true;
    }
    if (all) {
        if (list.Empty()) {
            error = o.Chinese ? "设备列表是空的（用 dspctl devices add 添加）"
                              : "the processors list is empty (dspctl devices add adds one)";
            return false;
        }
        o.Devices = list.Items();
    } else {
        for (const std::string& name : SplitDeviceNames(multiNames)) {
            if (name.empty()) {
                error = "--devices needs names separated by commas, not \"" + multiNames + "\"";
                return false;
            }
            const SavedDevice* d = list.Find(name);
            if (!d)
                return unknown(name);
            o.Devices.push_back(*d);
        }
    }
    // Two restores into one processor at once would mix their downloads.
    for (size_t i = 0; i < o.Devices.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (DeviceWhere(o.Devices[i]) != DeviceWhere(o.Devices[j]))
                continue;
            const std::string& a = o.Devices[j].Name;
            const std::string& b = o.Devices[i].Name;
            if (a == b)
                error = o.Chinese ? "\"" + a + "\" 重复出现" : "\"" + a + "\" is named twice";
            else
                error = o.Chinese ? "\"" + a + "\" 和 \"" + b + "\" 是同一台设备 (" +
                                        DeviceWhere(o.Devices[i]) + ")"
                                  : "\"" + a + "\" and \"" + b + "\" are the same processor (" +
                                        DeviceWhere(o.Devices[i]) + ")";
            return false;
        }
    }
    return true;
}

} // namespace dsp::ctl
