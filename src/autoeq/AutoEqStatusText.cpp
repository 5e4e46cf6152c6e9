#include "autoeq/AutoEqStatusText.h"

namespace dsp {

std::string DescribeAutoEqStatus(AutoEqStatus status, bool chinese) {
    const auto t = [chinese](const char* en, const char* zh) { return chinese ? zh : en; };
    switch (status) {
    case AutoEqStatus::Ok:
        return "ok";
    case AutoEqStatus::TooFewPoints:
        return t("the measurement has fewer than two points", "测量结果少于两个点");
    case AutoEqStatus::BadPoints:
        return t("the measurement's frequencies do not rise or a level is not a number",
                 "测量结果的频率没有递增，或有电平不是数值");
    case AutoEqStatus::BadTarget:
        return t("the target's frequencies do not rise or a level is not a number",
                 "目标的频率没有递增，或有电平不是数值");
    case AutoEqStatus::BadRange:
        return t("the range is not a frequency range", "范围不是有效的频率范围");
    case AutoEqStatus::NoOverlap:
        return t("the measurement covers less than one octave of the range",
                 "测量结果覆盖的范围不足一个倍频程");
    }
    return "?";
}

} // namespace dsp
