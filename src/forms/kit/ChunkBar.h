#pragma once

#include <QProgressBar>

namespace dsp::kit {

// A progress bar drawn by itself: a light rounded box with a thin border, the done part as a
// row of accent-coloured chunks, the percentage in the middle. 18 pixels high.
class ChunkBar : public QProgressBar {
    Q_OBJECT
public:
    explicit ChunkBar(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace dsp::kit
