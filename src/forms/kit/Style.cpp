#include "forms/kit/Style.h"

namespace dsp::kit {

QString WindowStyleSheet() {
    return QString();
}

} // namespace dsp::kit
