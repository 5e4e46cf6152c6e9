#include "params/AddressMap.h"

#include <gtest/gtest.h>

#include <string>

#include "params/SectionMap.h"

namespace dsp {
namespace {

struct MapCase {
    const char* name;
    Variant variant;
    int micSection, outputSection, singDisco, hintSection, input;
    Address view;
    Address device;
};

constexpr Address A(int s, int t) {
    return MakeAddress(s, t);
}

const MapCase kMapCases[] = {
    // Microphone page: the mic shown, except the link state and the effect sends.
    {"MicSlotToMic2", Variant::A, 2, 5, 1, 22, 1, A(1, 12), A(2, 12)},
    {"MicSlotToMic1", Variant::B, 1, 5, 1, 22, 1, A(2, 5), A(1, 5)},
    {"MicLinkKeepsSection", Variant::A, 2, 5, 1, 22, 1, A(1, 13), A(1, 13)},
    {"EffectSendKeepsSection", Variant::A, 2, 5, 1, 22, 1, A(1, 115), A(1, 115)},
    {"Mic2EffectSendKeepsSection", Variant::A, 1, 5, 1, 22, 1, A(2, 115), A(2, 115)},
    // Music input gain: slot by the selected input.
    {"GainAuto", Variant::A, 1, 5, 1, 22, 0, A(0, 0), A(0, 0)},
    {"GainAnalog1", Variant::A, 1, 5, 1, 22, 1, A(0, 0), A(0, 0)},
    {"GainAnalog2", Variant::A, 1, 5, 1, 22, 2, A(0, 0), A(0, 1)},
    {"GainBluetooth", Variant::B, 1, 5, 1, 22, 3, A(0, 0), A(0, 2)},
    {"GainOptical", Variant::A, 1, 5, 1, 22, 4, A(0, 0), A(0, 3)},
    {"GainUsb", Variant::A, 1, 5, 1, 22, 5, A(0, 0), A(0, 4)},
    {"GainHdmi1", Variant::A, 1, 5, 1, 22, 6, A(0, 0), A(0, 5)},
    {"GainHdmiArc", Variant::A, 1, 5, 1, 22, 9, A(0, 0), A(0, 5)},
    {"OtherMusicSlotKept", Variant::A, 1, 5, 1, 22, 3, A(0, 1), A(0, 1)},
    // Output page.
    {"OutputSlotToShownOutput", Variant::A, 1, 10, 0, 22, 1, A(5, 3), A(10, 3)},
    {"OutputDelayOfLeftToShown", Variant::A, 1, 10, 1, 22, 1, A(5, 16), A(10, 16)},
    {"ARightDelayMainR", Variant::A, 1, 5, 1, 22, 1, A(7, 16), A(8, 16)},
    {"ARightMuteMainRSing", Variant::A, 1, 6, 0, 22, 1, A(7, 17), A(7, 17)},
    {"ARightDelaySurR", Variant::A, 1, 13, 1, 22, 1, A(15, 16), A(16, 16)},
    {"ARightMuteRecR", Variant::A, 1, 17, 1, 22, 1, A(19, 17), A(20, 17)},
    {"ARightSectionOtherSlot", Variant::A, 1, 6, 1, 22, 1, A(7, 3), A(6, 3)},
    {"BDelayToShownOutput", Variant::B, 1, 12, 1, 22, 1, A(7, 16), A(12, 16)},
    {"BMuteToShownOutput", Variant::B, 1, 12, 1, 22, 1, A(19, 17), A(12, 17)},
    {"Section20Kept", Variant::A, 1, 6, 1, 22, 1, A(20, 16), A(20, 16)},
    // Hidden EQ page.
    {"HiddenToHintSection", Variant::A, 1, 5, 1, 24, 1, A(22, 3), A(24, 3)},
    {"HiddenBypassToHintSection", Variant::B, 1, 5, 1, 23, 1, A(22, 0), A(23, 0)},
    // Sections of their own.
    {"EchoKept", Variant::A, 2, 10, 1, 24, 1, A(3, 5), A(3, 5)},
    {"ReverbKept", Variant::A, 2, 10, 1, 24, 1, A(4, 5), A(4, 5)},
    {"AuxKept", Variant::A, 2, 10, 1, 24, 1, A(21, 3), A(21, 3)},
    {"SysVolKept", Variant::A, 2, 10, 1, 24, 1, A(25, 1), A(25, 1)},
    {"EqResetKept", Variant::A, 2, 10, 1, 24, 1, A(26, 2), A(26, 2)},
    {"SystemKept", Variant::B, 2, 10, 1, 24, 1, A(30, 2), A(30, 2)},
};

class MapAddressCases : public ::testing::TestWithParam<MapCase> {};

TEST_P(MapAddressCases, GivesTheDeviceAddress) {
    const auto& c = GetParam();
    PageState page;
    page.MicSection = c.micSection;
    page.OutputSection = c.outputSection;
    page.SingDisco = c.singDisco;
    page.HintSection = c.hintSection;
    ParamTable device;
    device.At(SecMusic, 65) = c.input;
    EXPECT_EQ(MapAddress(c.view, c.variant, page, device), c.device);
}

INSTANTIATE_TEST_SUITE_P(AddressMap, MapAddressCases, ::testing::ValuesIn(kMapCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace dsp
