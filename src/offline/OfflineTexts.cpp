#include "offline/OfflineTexts.h"

namespace dsp {

QString OfflineStatusText(const QString& name, bool modified, bool chinese) {
    if (chinese)
        return QStringLiteral("离线：") + name +
               (modified ? QStringLiteral("（已修改）") : QString());
    return QStringLiteral("Offline: ") + name +
           (modified ? QStringLiteral(" (modified)") : QString());
}

QString DropEditsQuestion(const QString& name, bool chinese) {
    return chinese ? QStringLiteral("%1 的离线修改尚未保存，放弃这些修改吗？").arg(name)
                   : QStringLiteral("The offline edits of %1 are not saved. Drop them?").arg(name);
}

QString CloseWithEditsQuestion(const QString& name, bool chinese) {
    return chinese
               ? QStringLiteral("%1 的离线修改尚未保存，仍要关闭吗？").arg(name)
               : QStringLiteral("The offline edits of %1 are not saved. Close anyway?").arg(name);
}

QString SyncIntroText(const QString& name, int count, bool chinese) {
    return chinese ? QStringLiteral("设备上有 %1 个参数与离线编辑的 %2 不同。请选择保留哪一方：")
                         .arg(count)
                         .arg(name)
           : count == 1
               ? QStringLiteral("1 parameter on the device differs from your offline edits "
                                "of %1. Choose which to keep:")
                     .arg(name)
               : QStringLiteral("%1 parameters on the device differ from your offline edits "
                                "of %2. Choose which to keep:")
                     .arg(count)
                     .arg(name);
}

} // namespace dsp
