#pragma once

#include <QFrame>
#include <functional>

#include "catalogue/Catalogue.h"
#include "history/History.h"

class QListWidget;

namespace dsp {

// The steps of the history as a small pop-up list (HistoryList): newest first, each with its
// time and name, the steps that can be redone greyed, and "Start" at the bottom. Clicking a
// line undoes (or redoes) to the state just after that step.
class HistoryList : public QFrame {
    Q_OBJECT
public:
    explicit HistoryList(QWidget* parent);

    void Fill(const History& history, const Catalogue& catalogue, bool chinese);
    QListWidget* Lines() const { return lines_; }

    // Called with the number of steps to have done.
    std::function<void(size_t done)> Chosen;

private:
    QListWidget* lines_;
};

} // namespace dsp
