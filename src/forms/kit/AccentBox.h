#pragma once

#include "forms/kit/Containers.h"

namespace dsp::kit {

// A group box that stands out over the window (the password gate): white, a 2-pixel accent
// ring with round corners, the title in dark accent at the top left, its contents below the
// title. It draws itself and keeps its own margins whatever the window's style says about
// group boxes.
class AccentBox : public GroupBox {
    Q_OBJECT
public:
    explicit AccentBox(QWidget* parent = nullptr);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void keepOwnLook();
};

} // namespace dsp::kit
