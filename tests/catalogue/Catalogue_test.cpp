// The parameter catalogue: names in both languages, unique per variant, and value texts
// through the window's value scales.
#include <gtest/gtest.h>

#include <set>

#include "catalogue/Catalogue.h"
#include "params/SectionMap.h"
#include "params/SlotLayout.h"

using namespace dsp;

TEST(Catalogue, EveryEntryIsNamedInBothLanguagesAndUniquePerVariant) {
    for (Variant v : {Variant::A, Variant::B}) {
        const Catalogue& c = Catalogue::Of(v);
        std::set<std::string> zh, en;
        Address last = -1;
        for (const ParamEntry& e : c.Entries()) {
            SCOPED_TRACE(e.Addr);
            ASSERT_TRUE(IsValidAddress(e.Addr));
            ASSERT_LT(SlotOf(e.Addr), SlotCount[SectionOf(e.Addr)]);
            EXPECT_GT(e.Addr, last); // one entry per address, ascending
            last = e.Addr;
            for (const CatText* t : {&e.Channel, &e.Group, &e.Name}) {
                EXPECT_FALSE(t->Chinese.empty());
                EXPECT_FALSE(t->English.empty());
            }
            EXPECT_TRUE(zh.insert(e.FullName(true)).second) << e.FullName(true);
            EXPECT_TRUE(en.insert(e.FullName(false)).second) << e.FullName(false);
            EXPECT_LE(e.Min, e.Max);
            EXPECT_EQ(c.Find(e.Addr), &e);
            if (e.Kind == ValueKind::Choice) {
                EXPECT_EQ(size_t(e.Max + 1), e.Choices.size());
            }
        }
    }
}

TEST(Catalogue, NamesFollowTheVariantsOutputsAndShowValuesAsTheWindowDoes) {
    struct Case {
        Variant v;
        Address a;
        int32_t raw;
        const char *en, *zh, *textEn, *textZh;
    };
    const int out1Freq3 = BandSlot(SecOut, 2, kBandFreq);
    const Case cases[] = {
        {Variant::B, MakeAddress(5, out1Freq3), 204, "Out 1 (sing) · EQ band 3 · Frequency",
         "输出1 (唱歌) · 均衡第3段 · 频率", "1000Hz", "1000Hz"},
        {Variant::A, MakeAddress(6, out1Freq3), 204, "Main L (disco) · EQ band 3 · Frequency",
         "主左 (热舞) · 均衡第3段 · 频率", "1000Hz", "1000Hz"},
        {Variant::A, MakeAddress(SecMic2, BandSlot(SecMic2, 19, kBandGain)), 105,
         "MIC 2 · EQ band 20 · Gain", "麦克2 · 均衡第20段 · 增益", "-3.0dB", "-3.0dB"},
        {Variant::A, MakeAddress(SecMusic, 65), 3, "Music · Input · Source", "音乐 · 输入 · 输入源",
         "BLUE", "蓝牙"},
        {Variant::A, MakeAddress(SecMusic, 2), 40, "Music · Input · BLUE Vol",
         "音乐 · 输入 · 蓝牙音量", "10.0dB", "10.0dB"},
        {Variant::A, MakeAddress(SecSystem, 23), 1, "System · Routing · Center",
         "系统 · 通道设置 · 中置", "Left", "Left"},
        {Variant::B, MakeAddress(SecSystem, 3), 1, "System · Routing · Independent L/R",
         "系统 · 通道设置 · 左右通道独立", "Disable", "禁用"},
        {Variant::A, MakeAddress(SecHint + 1, BandSlot(SecHint, 0, kBandShelfQ)), 24,
         "Hint MIC 1 · EQ band 1 · Q (shelf)", "隐藏 话筒1 · 均衡第1段 · Q (搁架)", "1.60", "1.60"},
        {Variant::A, MakeAddress(SecAux, AuxMaxCutSlot(4)), 60, "Other · MIC Bass · Max Cut",
         "辅助 · 麦克风 低音 · 最大衰减", "-12.0dB", "-12.0dB"},
        {Variant::A, MakeAddress(SecEcho, 5), 250, "Echo · Echo · Time", "回声 · 回声 · 回声时间",
         "500ms", "500ms"},
        {Variant::A, MakeAddress(SecSysVol, 4), 70, "System · Volume · Music Max",
         "系统 · 音量 · 音乐最大音量", "70", "70"},
        // A raw value outside a list's items shows as its number.
        {Variant::A, MakeAddress(SecMusic, BandSlot(SecMusic, 0, kBandType)), 7,
         "Music · EQ band 1 · Type", "音乐 · 均衡第1段 · 类型", "7", "7"},
        // An address no control edits: its channel and slot.
        {Variant::A, MakeAddress(SecSystem, 5), 12, "System · Slot 5", "系统 · 槽位5", "12", "12"},
        {Variant::A, MakeAddress(7, 2), 3, "Main R (sing) · Slot 2", "主右 (唱歌) · 槽位2", "3",
         "3"},
    };
    for (const Case& c : cases) {
        const Catalogue& cat = Catalogue::Of(c.v);
        SCOPED_TRACE(c.en);
        EXPECT_EQ(cat.NameOf(c.a, false), c.en);
        EXPECT_EQ(cat.NameOf(c.a, true), c.zh);
        EXPECT_EQ(cat.ValueText(c.a, c.raw, false), c.textEn);
        EXPECT_EQ(cat.ValueText(c.a, c.raw, true), c.textZh);
    }
}

TEST(Catalogue, RangesAreThoseTheWritePathChecksAndUnitsFollowTheScale) {
    struct Case {
        Address a;
        int min, max;
        const char* unit;
    };
    const Case cases[] = {
        {MakeAddress(SecOut, BandSlot(SecOut, 0, kBandQ)), 0, 100, ""},
        {MakeAddress(SecOut, BandSlot(SecOut, 0, kBandShelfQ)), 0, 24, ""},
        {MakeAddress(SecOut, BandSlot(SecOut, 0, kBandFreq)), 0, 360, "Hz"},
        {MakeAddress(SecOut, kOutLevel), 0, 200, "%"},
        {MakeAddress(SecOut, 0), 0, 200, "%"},
        {MakeAddress(SecOut, 18), 0, 34, "dBu"},
        {MakeAddress(SecAux, AuxMaxBoostSlot(1)), 120, 180, "dB"},
        {MakeAddress(SecEcho, 6), 0, 100, "%"},
        {MakeAddress(SecSysVol, 0), 0, 84, ""},
        {MakeAddress(SecSystem, kSysMode), 0, 15, ""},
    };
    for (const Case& c : cases) {
        const ParamEntry* e = Catalogue::Of(Variant::A).Find(c.a);
        ASSERT_NE(e, nullptr) << c.a;
        EXPECT_EQ(e->Min, c.min) << c.a;
        EXPECT_EQ(e->Max, c.max) << c.a;
        EXPECT_EQ(e->Unit, c.unit) << c.a;
        EXPECT_TRUE(e->InRange(c.max) && !e->InRange(c.max + 1) && !e->InRange(c.min - 1));
    }
    // Slots one variant binds and the other does not.
    EXPECT_EQ(Catalogue::Of(Variant::A).Find(MakeAddress(SecEcho, 2)), nullptr);
    EXPECT_NE(Catalogue::Of(Variant::B).Find(MakeAddress(SecEcho, 2)), nullptr);
    EXPECT_NE(Catalogue::Of(Variant::A).Find(MakeAddress(SecSystem, 24)), nullptr);
    EXPECT_EQ(Catalogue::Of(Variant::B).Find(MakeAddress(SecSystem, 24)), nullptr);
}
