#pragma once

#include <string>
#include <string_view>

#include "link/LinkContext.h"

namespace dsp {

// The device conversation: search, handshake, the step machine that loads and downloads the
// parameter set, the section upload and the online phase. Each timer of the link window calls
// one tick routine; every change of link state goes through DisCheckWindow.

constexpr int kFullLoadStepsA = 42;
constexpr int kFullLoadStepsB = 40;
constexpr int kDownloadSteps = 29;
constexpr int kPartialFirstStep = 22;
constexpr int kPartialSteps = 25;
constexpr int kPacketValues = 25; // values per USB HID packet
constexpr int kLastPacketSteps = 47;

// Modes of DisCheckWindow.
enum LinkMode {
    ModeOnline = 1,
    ModeReload = 2,
    ModeNamesSaved1 = 3,
    ModeLinkStart = 4,
    ModeDownload = 6,
    ModeLinkLost = 7,
    ModePartialDownload = 8,
    ModeLinkFailed = 9,
    ModeSectionUpload = 21,
    ModePartialReload = 22,
    ModeNamesSaved2 = 23,
};

// Messages of PCtoMCUAckSign.
constexpr int kHello = 0x11;
constexpr int kStatusPoll = 0x66;
constexpr int kGoodbye = 0xAA;

// A status text in both UI languages.
struct LinkText {
    std::string_view Chinese;
    std::string_view English;
};
constexpr LinkText kTextSearch = {"设备搜索...", "Search..."};
constexpr LinkText kTextLinking = {"连接中...", "Linking..."};
constexpr LinkText kTextLoading = {"加载中...", "Loading..."};
constexpr LinkText kTextDownload = {"下载数据...", "Download..."};
constexpr LinkText kTextOnline = {"设备已连接", "Online"};
constexpr LinkText kTextOffline = {"设备未连接", "Off Line"};

int FullLoadSteps(Variant variant);
// Last 25-value packet of the section read or written at a step; 0 past the sections.
int LastPacket(int step);

// Drops every pending write of the send queue; when there were any, the status text names
// how many values were not written and the observer is told (WritesDiscarded), so that no
// edit is lost silently. withUnconfirmed (the link went down) also counts the last write
// sent when the device never answered it. Returns the count.
int DiscardQueuedWrites(LinkContext& ctx, bool withUnconfirmed = false);
// The status and history text for count values that were not written, in both languages.
std::string WritesDiscardedText(int count, bool chinese);

// Sets the status text (LinkLabel and its hint) through the observer.
void LinkLabelWindow(LinkContext& ctx, const LinkText& text);

// LinkBtn (linkButton true) starts a search unless online; UnLinkBtn, or LinkBtn while
// online, unlinks and sends the goodbye.
void LinkBtnClick(LinkContext& ctx, bool linkButton);

// The HID device list changed (and once at start): matchFound tells whether a device with the
// tool's vendor and product id is attached; the io layer has already chosen it. A match
// (re)starts the link on USB HID, or unlinks while online. The first change without a match
// reports the link lost while online on USB HID, or starts a search over serial and TCP.
void HidPresenceChanged(LinkContext& ctx, bool matchFound);

// 0x11 hello (also clears HandshakeSent), 0x66 status poll, 0xAA goodbye.
void PCtoMCUAckSign(LinkContext& ctx, int numm);

// Sends the request (mode 0) or the bulk write (modes 1 and 2) of a step:
// nTotalStep = step * 256 + packet.
void SendPacketStep(LinkContext& ctx, int nTotalStep, int mode);

// The link failed (DisCheckWindow 9) or was lost while online (7) for a known reason: the
// notice is the specified one, the status text adds the reason, and LinkVars::Failure keeps it.
void LinkFailed(LinkContext& ctx, const LinkFailure& reason);
void LinkLost(LinkContext& ctx, const LinkFailure& reason);

// The socket reported that the device closed the connection (refused false) or refused it:
// a search, load or online link on TCP ends at once, saying so; nothing happens otherwise.
// where is "ADDR:PORT".
void TcpPeerGone(LinkContext& ctx, bool refused, const std::string& where);

// The one entry for link state changes; other modes do nothing.
void DisCheckWindow(LinkContext& ctx, int uMode);

void Timer1Tick(LinkContext& ctx);    // search and handshake, 1000 ms
void Timer2Tick(LinkContext& ctx);    // load and download steps
void Timer3Tick(LinkContext& ctx);    // section upload, 100 ms
void HoldTimerTick(LinkContext& ctx); // online phase, 20 ms
// Answer-paced sequences: the next step, a short gap after an accepted answer; online, the
// next queued write (or a command's follow-up) after the answer to the previous one.
void PacedStepTick(LinkContext& ctx);
// Called by the receive paths after each message: in an answer-paced sequence an accepted
// answer schedules the next step (PacedStep), a bad one falls back to the specified pacing;
// online on an answer-paced link an answer that frees the line schedules the next write; in a
// fast search an acknowledgement leads to the handshake, and the handshake's to the load.
void NoteAnswer(LinkContext& ctx);
// An answer-paced link goes back to the specified pacing for the rest of the link, and the
// observer is told (PacingFellBack) once.
void FallBackToClassic(LinkContext& ctx);

// The search without the specified timing (its tick is shorter than 1000 ms): candidates that
// fail are left at once, and the acknowledgements drive the handshake and the link start.
bool FastSearch(const LinkVars& v);
// Chooses the first link to try: USB HID when present, else the serial port list, else TCP;
// a fast search tries a link named by the user first (unless namedFirst is false).
void StartSearch(LinkContext& ctx, bool namedFirst = true);
// The TCP link tried first has failed: the search goes on with the other links at once.
void SearchPastTcp(LinkContext& ctx);
// A fast search heard an acknowledgement: the handshake value goes out, or the load starts.
void SearchAnswered(LinkContext& ctx);

// Online phase without a free-running timer: the number of 20 ms ticks from now until the
// first one that does more than count an idle tick (runs a follow-up, sends a queued write,
// polls, counts a miss); 0 when no tick will act until something else happens.
int HoldTicksToNextAction(const LinkVars& v);
// What an online tick does once the device has answered: a command's follow-up, then the next
// queued write (no idle tick is counted).
void HoldAnswered(LinkContext& ctx);

} // namespace dsp
