#include "ctl/CtlOptions.h"

namespace dsp::ctl {

std::string CtlHelpTextChinese() {
    return R"(用法: dspctl [选项] 命令 [参数]

以调音软件的方式与音频处理器通信：同样的连接过程、参数集和文件格式。

命令:
  backup FILE         连接设备，读取全部参数并写入 FILE：整机文件；FILE 以 .EQdt
                      结尾时为隐藏页 EQ 文件
  restore FILE        先完整检查 FILE，再连接设备，像软件载入文件那样应用并下载到设备
  restore FILE --devices NAME,NAME,... | --all
                      同时下载到几台已保存的设备（或全部设备）；每台设备一行：
                      完成，或失败及原因；任何一台失败时退出码为 1
  modes               列出两组模式的名称；'*' 标出当前模式
  recall N [--bank 2] 调用第 1 组（或第 2 组）的模式 N (1-16)，并等待重新载入
  get ADDR            显示一个参数；ADDR 为设备地址：0x1901 或 25:1
  set ADDR VALUE      通过写入路径写一个参数并等待设备应答；VALUE 为设备可保存的原始值
                      （连接前检查其范围，例如 25:1 为 0-84）
  params              列出窗口编辑的每个参数：地址、名称、单位、范围
  diff A [B]          比较两个同类参数文件（.Nddt 或 .EQdt），或只给一个文件时比较
                      文件与设备（即恢复会改变的参数）；每处差异一行：名称、地址、A -> B
  export [FILE] --json
                      以具名数值输出 FILE 或设备的参数集
  import-json DOC OUT 由 export 格式的文档写出参数文件 OUT（.Nddt 或 .EQdt）；
                      窗口编辑的每个参数都须列出且在范围内（无控件的位置可省略：0）
  eq import FILTERS --channel CH [--set sing|disco] [--dry-run] [--file IN --out OUT]
                      把测量软件或均衡器文本中的滤波器对齐到一个通道的 EQ，写入设备
                      （或参数文件的副本）；--dry-run 只显示频段和警告；
                      --apply-preamp 把文件的前级增益加到 music、mic1 或 mic2 的输入增益
  eq export --channel CH [--set sing|disco] [--file IN] [--format config|filter-settings]
                      以滤波器文本显示一个通道的 EQ，来自设备或文件
                      （通道：music、mic1、mic2、echo、reverb、out1-out8；A 型另有
                      main、mainr、sub、center、sur、surr、rec、recr）
  devices             列出已保存的设备（即窗口网络设置框中的列表）
  devices add NAME (--host ADDR [--port N] | --serial PATH)
                      以 NAME 保存一台设备（名称唯一，不含逗号）；不会连接任何地址
  devices remove NAME 删除已保存的设备 NAME
  report FILE.Nddt|--device [NAME] --out REPORT.pdf [--png DIR] [--paper a4|letter]
                      [--lang zh|en] [--date YYYY-MM-DD]
                      参数文件或设备的设置报告：标题栏、系统页、每个通道的 EQ 曲线、
                      频段和数值；--png 另把每个通道的曲线图写入 DIR

选项:
  --host ADDR     设备的 TCP 地址（默认 127.0.0.1）
  --port N        TCP 端口（默认 8899）
  --serial PATH   使用此串口而不是 TCP
  --usb           使用 USB HID 设备而不是 TCP
  --device NAME   使用已保存设备 NAME 的连接（见 devices）
  --variant A|B   按哪个型号工作（默认 A；B 同 dsptuner8）
  --classic-timing  按规定节拍加载（每个步进节拍一个请求），而不是设备一应答就继续
  --answer-gap-ms N  快速加载时每次应答后停 N 毫秒（0-100，默认 2）再发下一个请求，
                  用于线路换向较慢的设备
  --json          modes、get、params、diff、eq import 和 devices 输出机器可读格式
  --lang zh|en    帮助、设备列表和 restore --devices 各行的语言（默认随系统）
  -h, --help      本帮助
  --version       版本

只尝试所给的连接。进度写到 stderr。已保存的设备在用户的设置文件中，与调音窗口共用。

备份先写到 FILE 旁边（FILE.part），再改名覆盖 FILE，所以 FILE 要么是旧文件，要么是
完整的新文件；符号链接会写到其目标。

退出码: 0 完成（diff：没有差异），1 设备或连接失败（原因在 stderr），2 用法错误、
文件有误或文件无法读写（原因在 stderr，例如 "No space left on device"；事先可知时
不会打开连接），3 diff：两组参数不同。
)";
}

} // namespace dsp::ctl
