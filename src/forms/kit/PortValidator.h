#pragma once

#include <QValidator>

namespace dsp {

// A TCP port typed in a box: digits only, 1 to 65535, no leading zero. Empty is allowed while
// typing; anything that cannot become a port is refused as it is typed.
class PortValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

} // namespace dsp
