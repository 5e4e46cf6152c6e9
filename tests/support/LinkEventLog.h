#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "link/LinkObserver.h"
#include "link/io/LinkDriver.h"

namespace dsp::test {

// What the link core tells an observer of the link driver, recorded for tests that wait on
// the link: add it with LinkDriver::AddObserver.
struct LinkEventLog : LinkObserver {
    void LinkOnline() override { ++online; }
    void ShowMessage(std::string_view chinese, std::string_view) override {
        switch (LinkNoticeOf(chinese)) {
        case LinkNotice::Failed:
            ++failed;
            break;
        case LinkNotice::Lost:
            ++lost;
            break;
        case LinkNotice::None:
            break;
        }
    }
    void LinkLabelWindow(std::string_view, std::string_view english) override {
        status << QString::fromUtf8(english.data(), qsizetype(english.size()));
    }
    void ShowStatusDialog(int progressPercent) override { progress << progressPercent; }
    void WritesDiscarded(int count) override { dropped << count; }

    int online = 0;      // the link went online
    int failed = 0;      // the search or a load gave up ("连接失败!")
    int lost = 0;        // the link was lost while online ("已断开连接!")
    QStringList status;  // status texts, English
    QList<int> progress; // status dialog progress, percent
    QList<int> dropped;  // counts of edits dropped from the send queue
};

} // namespace dsp::test
