#include "app/TunerCommandLine.h"

#include "DspVersion.h"

namespace dsp {

namespace {

std::string HelpText(const std::string& program, bool chinese) {
    if (chinese)
        return "用法: " + program +
               " [选项]\n\n"
               "卡拉OK音频处理器调音软件。不带选项时依次通过 USB、串口和 TCP 查找设备。\n\n"
               "选项:\n"
               "  --host ADDR        TCP 地址（填入网络设置框，默认 127.0.0.1）\n"
               "  --port N           TCP 端口（默认 8899）\n"
               "  --serial PATH      把此串口加入串口列表（可重复）\n"
               "  --no-hid           不查找 USB 设备\n"
               "  --classic-timing   按规定节拍加载（同网络设置框的“Classic timing”）\n"
               "  --no-modal         提示框写到标准输出，不等待确认\n"
               "  --trace            把状态文字、提示框和连接过程写到标准输出\n"
               "  --quit-after MS    MS 毫秒后关闭主窗口\n"
               "  -h, --help         显示本帮助并退出\n"
               "  --version          显示版本并退出\n";
    return "Usage: " + program +
           " [options]\n\n"
           "Tuning tool of the karaoke audio processor. Without options it searches for the "
           "device\nover USB, the serial ports and TCP, in this order.\n\n"
           "Options:\n"
           "  --host ADDR        TCP address put into the Network box (default 127.0.0.1)\n"
           "  --port N           TCP port (default 8899)\n"
           "  --serial PATH      add this serial port to the list of ports (repeatable)\n"
           "  --no-hid           do not look for the USB device\n"
           "  --classic-timing   load at the specified pace (as \"Classic timing\" in the "
           "Network box)\n"
           "  --no-modal         write message boxes to standard output instead of waiting "
           "for OK\n"
           "  --trace            write status texts, message boxes and the link-up to "
           "standard output\n"
           "  --quit-after MS    close the main window after MS milliseconds\n"
           "  -h, --help         print this help and exit\n"
           "  --version          print the version and exit\n";
}

} // namespace

std::optional<std::string> TunerInfoText(const std::vector<std::string>& args, Variant variant,
                                         bool chinese) {
    const std::string program = variant == Variant::A ? "dsptuner" : "dsptuner8";
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h")
            return HelpText(program, chinese);
        if (a == "--version")
            return program + " " + kDspVersion + "\n";
    }
    return std::nullopt;
}

} // namespace dsp
