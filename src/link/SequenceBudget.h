#pragma once

#include <string>

#include "link/LinkContext.h"

namespace dsp {

// Every step sequence (load, reload, download, section upload) must end in a bounded time,
// even on a line that keeps answering just often enough to beat the time-outs of each single
// request. Its budget in ticks of its own timer: three times the floor of one tick per
// request, plus one request in four (at least eight) going the whole way through the time-out
// stages to its repeat, plus the failure stage. A sequence that runs past it ends as a failed
// link: a line that loses every second or third answer fails in minutes instead of dragging
// on for ten, while one that loses an answer now and then still gets through.
constexpr int kBudgetMinRetries = 8;
constexpr int kBudgetRequestsPerRetry = 4;

// Requests a sequence of steps [first, total) sends in `mode` (0 read, 1 download, 2 section
// upload, where total is the last section), over USB HID or not.
int SequenceRequests(int first, int total, int mode, bool hid);
int SequenceBudgetTicks(int requests);

// Arms the budget for the sequence just started (StepPos, StepTotal, StepMode set).
void StartSequenceBudget(LinkContext& ctx);
// Counts one tick of the sequence timer; true when the budget ran out, after ending the link
// (DisCheckWindow 9) with the reason in the status text and in LinkVars::Failure.
bool SequenceBudgetSpent(LinkContext& ctx, int tickMs);

// Where the sequence stands, for messages: "section 12", "mode name 3 of bank 2",
// "system item 0x1E15"; in Chinese when chinese is set.
std::string StepWhere(const LinkVars& v, bool hid, bool chinese);

} // namespace dsp
