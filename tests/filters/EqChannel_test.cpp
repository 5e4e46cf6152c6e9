#include <gtest/gtest.h>

#include "filters/EqChannel.h"

namespace dsp {
namespace {

struct NameCase {
    const char* name;
    Variant variant;
    int set;
    int section; // -1: no such channel
};

TEST(EqChannel, NamesFindTheirSections) {
    const NameCase cases[] = {
        {"music", Variant::A, 0, 0},
        {"MUSIC", Variant::B, 1, 0},
        {"mic1", Variant::A, 0, 1},
        {"Mic 2", Variant::B, 0, 2},
        {"echo", Variant::A, 1, 3},
        {"reverb", Variant::B, 0, 4},
        {"out1", Variant::A, 0, 5},
        {"out1", Variant::A, 1, 6},
        {"out3", Variant::B, 0, 9},
        {"OUT-8", Variant::B, 1, 20},
        {"main", Variant::A, 0, 5},
        {"Main L", Variant::A, 1, 6},
        {"main_r", Variant::A, 0, 7},
        {"sub", Variant::A, 0, 9},
        {"center", Variant::A, 1, 12},
        {"sur", Variant::A, 0, 13},
        {"SUR R", Variant::A, 0, 15},
        {"rec", Variant::A, 1, 18},
        {"rec-r", Variant::A, 0, 19},
        // The page names are variant A's only; unknown names and sets find nothing.
        {"main", Variant::B, 0, -1},
        {"sub", Variant::B, 0, -1},
        {"out9", Variant::A, 0, -1},
        {"out0", Variant::B, 0, -1},
        {"", Variant::A, 0, -1},
        {"aux", Variant::A, 0, -1},
        {"out1", Variant::A, 2, -1},
    };
    for (const NameCase& c : cases) {
        const auto ch = FindEqChannel(c.name, c.variant, c.set);
        SCOPED_TRACE(c.name);
        if (c.section < 0) {
            EXPECT_FALSE(ch.has_value());
            continue;
        }
        ASSERT_TRUE(ch.has_value());
        EXPECT_EQ(ch->section, c.section);
    }
}

TEST(EqChannel, ChannelsCarryTheirBandsAndCrossovers) {
    struct Case {
        int section, bands, firstSlot, hpType, lpFreq;
    };
    for (const Case& c : {Case{0, 10, 13, 7, 10}, Case{1, 20, 15, 9, 12}, Case{2, 20, 15, 9, 12},
                          Case{3, 10, 14, 9, 12}, Case{4, 10, 11, 6, 9}, Case{5, 10, 27, 22, 25},
                          Case{20, 10, 27, 22, 25}}) {
        const auto ch = EqChannelOfSection(c.section);
        ASSERT_TRUE(ch.has_value());
        EXPECT_EQ(ch->bandCount, c.bands);
        EXPECT_EQ(ch->firstBandSlot, c.firstSlot);
        ASSERT_TRUE(ch->HasHighLowPass());
        EXPECT_EQ(ch->pass->hpType, c.hpType);
        EXPECT_EQ(ch->pass->lpFreq, c.lpFreq);
        EXPECT_EQ(ch->Slot(1, 2), c.firstSlot + 7); // band 2's gain
    }
    EXPECT_FALSE(EqChannelOfSection(21).has_value());
    EXPECT_FALSE(EqChannelOfSection(-1).has_value());
}

TEST(EqChannel, CanonicalNamesFindTheSameSectionAgain) {
    for (Variant v : {Variant::A, Variant::B})
        for (int section = 0; section <= 20; ++section) {
            const std::string name = EqChannelName(v, section);
            const auto slash = name.find('/');
            const int set = slash == std::string::npos ? 0 : 1;
            const auto ch = FindEqChannel(name.substr(0, slash), v, set);
            ASSERT_TRUE(ch.has_value()) << name;
            EXPECT_EQ(ch->section, section) << name;
        }
    EXPECT_EQ(EqChannelName(Variant::A, 12), "center/disco");
    EXPECT_EQ(EqChannelName(Variant::B, 9), "out3");
}

} // namespace
} // namespace dsp
