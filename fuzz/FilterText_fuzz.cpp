// The filter-text reader and the import mapping on arbitrary text: every write stays inside
// the channel's EQ slots with values in range, and the text written from the mapped bands
// reads back as the same bands. Input: one byte choosing the channel, then the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "filters/FilterImport.h"
#include "filters/FilterText.h"
#include "params/ScaleTables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 16384)
        return 0;
    const int section = data[0] % 21;
    const dsp::EqChannel channel = *dsp::EqChannelOfSection(section);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const dsp::ImportPlan plan = dsp::PlanImport(dsp::ReadFilterText(text), channel);
    const int firstSlot = channel.firstBandSlot;
    const int lastSlot = channel.firstBandSlot + dsp::kBandSlots * channel.bandCount - 1;
    for (const dsp::ParamWrite& w : plan.Writes()) {
        if (dsp::SectionOf(w.address) != section || w.value < 0 || w.value > 360)
            std::abort();
        const int slot = dsp::SlotOf(w.address);
        const bool pass =
            channel.pass && (slot == channel.pass->hpType || slot == channel.pass->hpFreq ||
                             slot == channel.pass->lpType || slot == channel.pass->lpFreq);
        if (!pass && (slot < firstSlot || slot > lastSlot))
            std::abort();
    }
    if (!plan.Importable())
        return 0;
    for (dsp::FilterTextFormat format :
         {dsp::FilterTextFormat::EqualizerConfig, dsp::FilterTextFormat::FilterSettings}) {
        const dsp::ImportPlan again = dsp::PlanImport(
            dsp::ReadFilterText(dsp::WriteFilterText(plan.eq, format, "fuzz")), channel);
        if (again.eq.bands != plan.eq.bands)
            std::abort();
    }
    return 0;
}
