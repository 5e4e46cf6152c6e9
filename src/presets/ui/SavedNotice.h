#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

namespace dsp {

class TextLabel;

// After a parameter file is saved the status text reads "Saved NAME" ("已保存 NAME") for a
// few seconds, then shows again what it showed before, unless the link wrote a status of its
// own meanwhile.
class SavedNotice : public QObject {
    Q_OBJECT
public:
    static constexpr int kShowMs = 4000;

    SavedNotice(TextLabel& status, std::function<bool()> chinese, QObject* parent = nullptr);

    void FileSaved(const QString& name);

private:
    void Restore();

    TextLabel& status_;
    std::function<bool()> chinese_;
    QTimer timer_;
    QString before_;
    QString shown_;
};

} // namespace dsp
