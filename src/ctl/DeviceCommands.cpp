#include "ctl/DeviceCommands.h"

#include <QSettings>
#include <QThread>
#include <algorithm>
#include <sstream>

#include "catalogue/JsonReader.h"
#include "devices/store/DeviceStore.h"

namespace dsp::ctl {

namespace {

// Columns a text takes on a terminal: two for the wide (CJK) characters, one for the others.
size_t Columns(std::string_view utf8) {
    size_t columns = 0;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = utf8[i];
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = length == 1 ? c : c & (0x7F >> length);
        for (int k = 1; k < length && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (utf8[i + k] & 0x3F);
        const bool wide = (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
                          (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
                          (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
                          (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
        columns += wide ? 2 : 1;
        i += size_t(length);
    }
    return columns;
}

void ListDevicesJson(const DeviceList& list, Output& o) {
    o.out << "[";
    const char* sep = "";
    for (const SavedDevice& d : list.Items()) {
        o.out << sep << "{\"name\": " << JsonQuote(d.Name);
        if (d.LinkKind == SavedDevice::Kind::Serial)
            o.out << ", \"link\": \"serial\", \"serial\": " << JsonQuote(d.SerialPath) << "}";
        else
            o.out << ", \"link\": \"tcp\", \"host\": " << JsonQuote(d.Host)
                  << ", \"port\": " << d.Port << "}";
        sep = ", ";
    }
    o.out << "]\n";
}

int ListDevices(const DeviceList& list, bool chinese, Output& o) {
    if (o.json) {
        ListDevicesJson(list, o);
        return kExitDone;
    }
    if (list.Empty()) {
        o.out << (chinese ? "没有已保存的设备（用 dspctl devices add NAME --host ADDR 添加）\n"
                          : "no saved processors (dspctl devices add NAME --host ADDR adds one)\n");
        return kExitDone;
    }
    size_t width = 0;
    for (const SavedDevice& d : list.Items())
        width = std::max(width, Columns(d.Name));
    for (const SavedDevice& d : list.Items()) {
        o.out << d.Name << std::string(width - Columns(d.Name) + 2, ' ')
              << (d.LinkKind == SavedDevice::Kind::Serial ? "serial " : "tcp    ") << DeviceWhere(d)
              << "\n";
    }
    return kExitDone;
}

int Refused(DeviceError e, const std::string& name, bool chinese, Output& o) {
    o.err << "dspctl: " << DeviceErrorText(e, name, chinese) << "\n";
    return kExitUsage;
}

} // namespace

int Devices(const CtlOptions& options, QSettings& settings, Output& o) {
    const bool zh = options.Chinese;
    DeviceList list = LoadDevices(settings);
    std::string done;
    switch (options.DevicesDo) {
    case DevicesAction::List:
        return ListDevices(list, zh, o);
    case DevicesAction::Add:
        if (const DeviceError e = list.Add(options.Entry); e != DeviceError::None)
            return Refused(e, options.Entry.Name, zh, o);
        done = (zh ? "已添加: " : "added: ") + list.Items().back().Name + " (" +
               DeviceWhere(list.Items().back()) + ")";
        break;
    case DevicesAction::Remove:
        if (const DeviceError e = list.Remove(options.Entry.Name); e != DeviceError::None)
            return Refused(e, options.Entry.Name, zh, o);
        done = (zh ? "已删除: " : "removed: ") + options.Entry.Name;
        break;
    }
    if (!SaveDevices(settings, list)) {
        o.err << "dspctl: " << (zh ? "无法写入设置文件 " : "cannot write the settings file ")
              << settings.fileName().toStdString() << "\n";
        return kExitFile;
    }
    o.out << done << "\n";
    return kExitDone;
}

} // namespace dsp::ctl

namespace dsp::ctl {

DeviceOutcome RestoreInto(Session& s, const RestoreFile& file) {
    std::ostringstream out, err;
    Output o{out, err};
    if (Restore(s, file, o) == kExitDone)
        return {true, {}, {}};
    const LinkFailure& failure = s.Ctx().Vars.Failure;
    if (!failure.Empty())
        return {false, failure.Chinese, failure.English};
    switch (s.Events().Ended) {
    case RunResult::Failed:
        return {false, "设备没有应答", "the device did not answer"};
    case RunResult::Lost:
        return {false, "连接已断开", "the link was lost"};
    case RunResult::Stalled:
        return {false, "设备停止应答", "the device stopped answering"};
    case RunResult::Done:
        break;
    }
    // Not the link: the reason Restore gave.
    std::string why = err.str();
    if (why.rfind("dspctl: ", 0) == 0)
        why.erase(0, 8);
    if (const size_t end = why.find('\n'); end != std::string::npos)
        why.resize(end);
    return {false, why, why};
}

std::string OutcomeLine(const SavedDevice& device, const DeviceOutcome& outcome, bool chinese) {
    const std::string who = device.Name + " (" + DeviceWhere(device) + ")";
    if (chinese)
        return who + (outcome.Done ? "：完成" : "：失败：" + outcome.WhyChinese);
    return who + (outcome.Done ? ": done" : ": failed: " + outcome.WhyEnglish);
}

int RestoreMany(const CtlOptions& options, const RestoreFile& file,
                const DeviceSessionFactory& makeSession, Output& o) {
    const std::vector<SavedDevice>& devices = options.Devices;
    std::vector<DeviceOutcome> outcomes(devices.size());
    std::vector<std::unique_ptr<QThread>> threads;
    for (size_t i = 0; i < devices.size(); ++i) {
        // The session is made, run and ended on its own thread, where its timers and socket
        // live.
        threads.emplace_back(QThread::create([&, i] {
            const std::shared_ptr<Session> session = makeSession(devices[i]);
            outcomes[i] = RestoreInto(*session, file);
        }));
        threads.back()->start();
    }
    for (const auto& t : threads)
        t->wait();
    bool all = true;
    for (size_t i = 0; i < devices.size(); ++i) {
        o.out << OutcomeLine(devices[i], outcomes[i], options.Chinese) << "\n";
        all = all && outcomes[i].Done;
    }
    return all ? kExitDone : kExitLinkFailed;
}

} // namespace dsp::ctl
