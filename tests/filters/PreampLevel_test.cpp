#include <gtest/gtest.h>

#include "filters/PreampLevel.h"
#include "params/SlotLayout.h"

namespace dsp {
namespace {

TEST(PreampLevel, GoesOnTheChannelsDbLevel) {
    struct Case {
        int section;
        int inputSource; // music: SecMusic slot 65
        int levelSlot;
        int rawBefore;
        double preampDb;
        int rawAfter;
        bool clamped;
    };
    const Case cases[] = {
        {SecMusic, 0, 0, 20, -6.5, 7, false},   // automatic input: slot 0
        {SecMusic, 3, 2, 20, -6.4, 7, false},   // Bluetooth: slot 2; -12.8 steps -> -13
        {SecMusic, 8, 5, 30, -2.25, 26, false}, // any HDMI input: slot 5; -4.5 -> -4 (even)
        {SecMic1, 0, 0, 20, 3.0, 26, false},
        {SecMic2, 0, 0, 20, 12.0, 40, true}, // +10 dB is the top
        {SecMic2, 0, 0, 4, -6.0, 0, true},
    };
    for (const Case& c : cases) {
        ParamTable t;
        t.At(SecMusic, kMusInputSource) = c.inputSource;
        t.At(c.section, c.levelSlot) = c.rawBefore;
        const auto p = PreampLevelWrite(*EqChannelOfSection(c.section), t, c.preampDb);
        ASSERT_TRUE(p) << c.section;
        EXPECT_EQ(p->write, (ParamWrite{MakeAddress(c.section, c.levelSlot), c.rawAfter}));
        EXPECT_EQ(p->previousRaw, c.rawBefore);
        EXPECT_EQ(p->clamped, c.clamped);
    }
    // Effects and outputs have levels in percent: no preamp there.
    for (int section : {SecEcho, SecReverb, SecOut, 20}) {
        EXPECT_FALSE(ChannelHasDbLevel(*EqChannelOfSection(section)));
        EXPECT_FALSE(PreampLevelWrite(*EqChannelOfSection(section), ParamTable{}, -3.0));
    }
}

} // namespace
} // namespace dsp
