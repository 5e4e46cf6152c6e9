#include "help/ui/HelpTexts.h"

#include <QCoreApplication>
#include <QtGlobal>

#include "DspVersion.h"

namespace dsp {

namespace {

QString Pick(bool chinese, const char* zh, const char* en) {
    return QString::fromUtf8(chinese ? zh : en);
}

// One row of a two-column table: the gesture, then what it does.
struct Gesture {
    const char* Keys;
    const char* Zh;
    const char* En;
};

const Gesture kGestures[] = {
    {"Q / A", "音乐音量加 / 减（主控界面显示时）",
     "Music volume up / down (while the Main Setting sheet is shown)"},
    {"W / S", "麦克风音量加 / 减（主控界面显示时）",
     "Microphone volume up / down (while the Main Setting sheet is shown)"},
    {"E / D", "效果音量加 / 减（主控界面显示时）",
     "Effect volume up / down (while the Main Setting sheet is shown)"},
    {"P", "冻结 / 继续频谱（主控界面显示时）",
     "Freeze / resume the spectrum (while the Main Setting sheet is shown)"},
    {"← / →", "在点选的编辑框中步进；均衡段中改变频率",
     "Step the clicked box; in an EQ band, step the frequency"},
    {"↑ / ↓", "在点选的编辑框中步进；均衡段中改变增益",
     "Step the clicked box; in an EQ band, step the gain"},
    {"Enter", "确认输入的数值（离开编辑框也一样）",
     "Apply a typed value (leaving the box does too)"},
    {"鼠标滚轮 | Mouse wheel", "步进最后点选的编辑框（换页前有效）",
     "Step the box last clicked (until the page changes)"},
    {"Ctrl+Z", "撤销", "Undo"},
    {"Ctrl+Y, Ctrl+Shift+Z", "重做", "Redo"},
    {"B", "A/B 切换（不在编辑框中时）", "Switch A/B (outside edit boxes)"},
    {"F1", "打开本帮助", "Open this help"},
};

const Gesture kGraphGestures[] = {
    {"左键拖动点 | Left-drag a point", "左右改变频率，上下改变增益（+12 至 −24 dB）",
     "Sideways for the frequency, up or down for the gain (+12 to −24 dB)"},
    {"右键按住点并左右移动 | Right-drag a point", "改变 Q：右移变窄，左移变宽",
     "Q: to the right narrows, to the left widens"},
    {"H / L", "高通、低通滤波器，只能左右拖动",
     "High- and low-pass filters, dragged sideways only"},
    {"右键点空白处 | Right-click an empty spot",
     "导入 / 导出滤波器、自动均衡、保存图形为 PNG / SVG",
     "Import / export filters, Auto EQ, save the graph as PNG / SVG"},
    {"Ctrl+右键点输出页 | Ctrl+right-click an output page", "复制本输出到另一输出（dsptuner8）",
     "Copy the output shown to another (dsptuner8)"},
    {"右键点文件 | Right-click a file", "删除或离线编辑；双击文件也可离线编辑",
     "Delete or edit offline; a double-click also edits offline"},
};

QString GestureTable(const Gesture* rows, size_t n, bool chinese) {
    QString html = "<table cellspacing='0' cellpadding='3'>";
    for (size_t i = 0; i < n; ++i) {
        QString keys = QString::fromUtf8(rows[i].Keys);
        // "Chinese | English" key names show in the language of the page.
        if (const qsizetype bar = keys.indexOf(" | "); bar >= 0)
            keys = chinese ? keys.left(bar) : keys.mid(bar + 3);
        html += "<tr><td><b>" + keys.toHtmlEscaped() + "</b></td><td>" +
                Pick(chinese, rows[i].Zh, rows[i].En).toHtmlEscaped() + "</td></tr>";
    }
    return html + "</table>";
}

} // namespace

QString HelpKeysText(bool chinese) {
    return "<h3>" + Pick(chinese, "键盘", "Keyboard") + "</h3>" +
           GestureTable(kGestures, std::size(kGestures), chinese) + "<h3>" +
           Pick(chinese, "鼠标", "Mouse") + "</h3>" +
           GestureTable(kGraphGestures, std::size(kGraphGestures), chinese);
}

QString HelpGuideText(bool chinese) {
    struct Section {
        const char *TitleZh, *TitleEn, *Zh, *En;
    };
    static const Section kSections[] = {
        {"联机", "Linking",
         "启动时自动联机：先试 USB，再试各串口（115200 波特），最后试 "
         "TCP（主控界面“网络连接”框中的地址和端口）。"
         "“联机”重新搜索，“断开”结束联机。连接真实设备时，请填写其网络模块的地址。"
         "“设备列表”保存常用的设备：“添加”以名称保存框中的地址，“联机”连接所选设备。",
         "At start the tool links on its own: USB first, then each serial port (115200 baud), "
         "then TCP (the address and port in the Network box of the Main Setting sheet). "
         "\"Link\" searches again, \"Unlink\" ends the link. For a real processor, enter the "
         "address of its network module. The Processors list keeps the ones you use: \"Add\" "
         "saves the address shown under a name, \"Link\" links to the chosen one."},
        {"编辑", "Editing",
         "每次修改都立即发送到设备。拖动滑块，或点选编辑框输入数值后按 "
         "Enter；超出范围的数值会被限制。"
         "把鼠标停在控件上可看到参数名称、范围和步进。",
         "Every change is sent to the processor at once. Drag a slider, or click a box, type a "
         "number and press Enter; a value out of range is limited. Rest the mouse on a control "
         "to see the parameter's name, range and step."},
        {"模式", "Modes",
         "设备保存 16 个模式。联机时，主控界面“调用模式”下的 1…6 按钮调用模式；“系统设定”页可选择、"
         "调用或以名称保存任一模式。",
         "The processor keeps 16 modes. While online, the buttons 1…6 under \"Load Mode:\" on the "
         "Main Setting sheet recall one; on the System setting sheet any mode can be chosen, "
         "recalled or saved under a name."},
        {"文件", "Files",
         "在“系统设定”页“电脑数据”中输入名称并按“保存数据到电脑”保存全部参数；选中文件后按“上传数据"
         "到"
         "设备”载入。"
         "右键文件可删除或离线编辑。文件夹中的文件增删会立即显示在列表中。",
         "On the System setting sheet (\"PC Data\"), type a name and press \"Save Data to PC\" to "
         "keep the whole parameter set; choose a file and press \"Load File data\" to send it. "
         "Right-click a file to delete it or edit it offline. Files added to or removed from the "
         "folder show in the list at once."},
        {"分析仪", "Analyzer",
         "“频谱”在均衡曲线后显示电脑录音输入的频谱；“实时分析”打开分析仪：输入、FFT "
         "长度、平滑、平均、"
         "峰值保持、校准文件、测试信号。所选输入和分析选项会被记住。",
         "\"Spectrum\" shows the PC's recording input behind the EQ curve; \"RTA\" opens the "
         "analyzer: input, FFT length, smoothing, averaging, peak hold, calibration file and "
         "test signals. The chosen input and the analyzer's options are remembered."},
    };
    QString html;
    for (const Section& s : kSections)
        html += "<h3>" + Pick(chinese, s.TitleZh, s.TitleEn).toHtmlEscaped() + "</h3><p>" +
                Pick(chinese, s.Zh, s.En).toHtmlEscaped() + "</p>";
    return html;
}

QList<LibraryNotice> LinkedLibraries(bool chinese) {
    return {
        {QStringLiteral("Qt ") + QString::fromLatin1(qVersion()),
         Pick(chinese,
              "窗口、图形、网络、串口、音频（Core、Gui、Widgets、Network、SerialPort、Multimedia）",
              "windows, drawing, network, serial ports, audio (Core, Gui, Widgets, Network, "
              "SerialPort, Multimedia)"),
         Pick(chinese, "GNU LGPL 第 3 版", "GNU LGPL version 3")},
        {QStringLiteral("hidapi"), Pick(chinese, "USB HID 通信", "USB HID link"),
         Pick(chinese, "BSD 风格许可（hidapi 可按 GPLv3、BSD 或其原始许可使用）",
              "BSD-style licence (hidapi may be used under GPLv3, BSD or its original licence)")},
        {QStringLiteral("libstdc++"), Pick(chinese, "C++ 标准库", "C++ standard library"),
         Pick(chinese, "GPLv3 附 GCC 运行库例外", "GPLv3 with the GCC Runtime Library Exception")},
    };
}

QString HelpAboutText(bool chinese, const QString& program, const QString& version) {
    QString html =
        "<h2>" + program.toHtmlEscaped() + "</h2><p>" + Pick(chinese, "版本 ", "Version ") +
        version.toHtmlEscaped() + "</p><p>" +
        Pick(chinese, "卡拉OK 音频处理器调音工具。", "Tuning tool for karaoke audio processors.") +
        "</p><h3>" + Pick(chinese, "使用的库", "Libraries") +
        "</h3><table cellspacing='0' cellpadding='3'>";
    for (const LibraryNotice& l : LinkedLibraries(chinese))
        html += "<tr><td><b>" + l.Name.toHtmlEscaped() + "</b></td><td>" + l.Use.toHtmlEscaped() +
                "</td><td>" + l.Licence.toHtmlEscaped() + "</td></tr>";
    return html + "</table>";
}

QString HelpTitle(bool chinese) {
    return Pick(chinese, "帮助", "Help");
}

QStringList HelpTabTitles(bool chinese) {
    return {Pick(chinese, "键盘和鼠标", "Keys and mouse"), Pick(chinese, "使用指南", "Guide"),
            Pick(chinese, "关于", "About")};
}

QString ProgramVersion() {
    return QString::fromLatin1(kDspVersion);
}

} // namespace dsp
