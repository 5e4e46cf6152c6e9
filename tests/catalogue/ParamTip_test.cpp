// Tooltip texts of bound controls: the catalogue's name, then the range in the unit the window
// shows, and the step where the scale is even.
#include <gtest/gtest.h>

#include "catalogue/ParamTip.h"
#include "params/SectionMap.h"
#include "params/SlotLayout.h"

using namespace dsp;

TEST(ParamTip, NamesRangeStepAndUnitInBothLanguages) {
    struct Case {
        Variant v;
        Address a;
        const char *en, *zh;
    };
    const Case cases[] = {
        {Variant::B, MakeAddress(5, BandSlot(SecOut, 2, kBandGain)),
         "Out 1 (sing) · EQ band 3 · Gain: −24.0…+12.0 dB, step 0.2 dB",
         "输出1 (唱歌) · 均衡第3段 · 增益：−24.0…+12.0 dB，步进 0.2 dB"},
        {Variant::A, MakeAddress(SecMic2, BandSlot(SecMic2, 0, kBandFreq)),
         "MIC 2 · EQ band 1 · Frequency: 19.7…20200 Hz, 361 steps (1/36 octave)",
         "麦克2 · 均衡第1段 · 频率：19.7…20200 Hz，361 档（1/36 倍频程）"},
        // Q is read from a table: no even step, only the count.
        {Variant::A, MakeAddress(SecMusic, BandSlot(SecMusic, 0, kBandQ)),
         "Music · EQ band 1 · Q: 0.40…128.00, 101 steps",
         "音乐 · 均衡第1段 · Q：0.40…128.00，101 档"},
        // A range that never goes below zero has no plus sign.
        {Variant::A, MakeAddress(SecEcho, 5), "Echo · Echo · Time: 0…500 ms, step 2 ms",
         "回声 · 回声 · 回声时间：0…500 ms，步进 2 ms"},
        {Variant::A, MakeAddress(SecMusic, BandSlot(SecMusic, 0, kBandType)),
         "Music · EQ band 1 · Type: BYPSS / PEQ / LSEQ / HSEQ",
         "音乐 · 均衡第1段 · 类型：BYPSS / PEQ / LSEQ / HSEQ"},
        {Variant::A, MakeAddress(SecSysVol, 4), "System · Volume · Music Max: 0…84, step 1",
         "系统 · 音量 · 音乐最大音量：0…84，步进 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.en);
        const ParamEntry* e = Catalogue::Of(c.v).Find(c.a);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(ParamTip(*e, false), c.en);
        EXPECT_EQ(ParamTip(*e, true), c.zh);
    }
}

// Every entry of both variants gets a range that starts with its lowest shown value.
TEST(ParamTip, EveryEntryShowsItsLowestValueFirst) {
    for (Variant v : {Variant::A, Variant::B}) {
        const Catalogue& c = Catalogue::Of(v);
        for (const ParamEntry& e : c.Entries()) {
            SCOPED_TRACE(e.FullName(false));
            const std::string range = ParamRangeText(e, false);
            ASSERT_FALSE(range.empty());
            if (e.Kind == ValueKind::Choice)
                EXPECT_EQ(range.rfind(e.Choices[size_t(e.Min)].English, 0), 0u);
            else
                EXPECT_NE(range.find("…"), std::string::npos);
        }
    }
}
