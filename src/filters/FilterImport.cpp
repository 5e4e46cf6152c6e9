#include "filters/FilterImport.h"

#include <algorithm>
#include <cmath>

#include "filters/FilterSnap.h"
#include "filters/SourceResponse.h"
#include "params/CNumberText.h"
#include "params/ScaleTables.h"

namespace dsp {

namespace {

constexpr double kBesselQ = 0.57735026918962576;      // 1/sqrt(3)
constexpr double kButterworthQ = 0.70710678118654752; // 1/sqrt(2)
constexpr double kMinSlope = 0.01;
constexpr double kMaxDrawnSlope = 4.0; // the graph draws steeper shelves as slope 4

bool IsShelf(SourceKind k) {
    return k == SourceKind::LowShelf || k == SourceKind::HighShelf;
}
bool TakesBand(SourceKind k) {
    return k == SourceKind::Peak || IsShelf(k);
}

class Planner {
public:
    Planner(const FilterFile& file, const EqChannel& channel) : file_(file) {
        plan_.channel = channel;
        plan_.messages = file.messages;
        plan_.preampDb = file.preampDb;
    }

    ImportPlan Run() {
        MapCrossovers();
        MapBands();
        MeasureCurves();
        Report();
        return std::move(plan_);
    }

private:
    void Say(ImportMessageKind kind, const SourceFilter* f, std::string detail = {}, int band = 0) {
        plan_.messages.push_back(
            {kind, f ? f->line : 0, f ? f->text : std::string(), std::move(detail), band});
    }

    void MapCrossovers() {
        for (const SourceFilter& f : file_.filters) {
            const bool high = f.kind == SourceKind::HighPass;
            if (!high && f.kind != SourceKind::LowPass)
                continue;
            if (!f.on) {
                Say(ImportMessageKind::OffCrossover, &f, f.typeName);
                continue;
            }
            if (!plan_.channel.HasHighLowPass()) {
                Say(ImportMessageKind::NoCrossover, &f, f.typeName);
                continue;
            }
            std::optional<PassFilter>& slot = high ? plan_.eq.highPass : plan_.eq.lowPass;
            if (slot) {
                Say(ImportMessageKind::ExtraCrossover, &f, f.typeName);
                continue;
            }
            PassFilter p;
            p.freqIndex = SnapFrequency(f.fc);
            if (f.order == 1) {
                p.type = kPassBessel;
                Say(ImportMessageKind::FirstOrderCrossover, &f, f.typeName);
            } else {
                // The nearer of the device's two shapes by Q on a log scale; a tie is Bessel.
                const double q = f.q.value_or(kButterworthQ);
                const double toBessel = std::fabs(std::log(q / kBesselQ));
                const double toButterworth = std::fabs(std::log(q / kButterworthQ));
                p.type = toBessel <= toButterworth + 1e-9 ? kPassBessel : kPassButterworth;
            }
            slot = p;
            ++plan_.imported;
        }
    }

    DeviceBand BandOf(const SourceFilter& f) {
        const GainSnap g = SnapGain(f.gainDb);
        if (g.clamped)
            clamped_.push_back(&f);
        DeviceBand b;
        if (IsShelf(f.kind) && f.on) {
            b = SnapShelf(f, g.raw);
        } else {
            b.type = f.on ? PEQ : BYPSS;
            b.freqIndex = SnapFrequency(f.fc);
            b.gainRaw = g.raw;
            b.qIndex = SnapQ(f.q.value_or(1.0));
        }
        return b;
    }

    void MapBands() {
        std::vector<int> candidates;
        for (size_t i = 0; i < file_.filters.size(); ++i) {
            const SourceFilter& f = file_.filters[i];
            if (TakesBand(f.kind))
                candidates.push_back(int(i));
            else if (f.kind == SourceKind::Other)
                Say(ImportMessageKind::NotImportable, &f, f.typeName);
        }
        // Too many: keep the largest gains (filters that are off count least), in file order.
        const size_t room = size_t(plan_.channel.bandCount);
        if (candidates.size() > room) {
            std::vector<int> ranked = candidates;
            std::stable_sort(ranked.begin(), ranked.end(),
                             [&](int a, int b) { return Weight(a) > Weight(b); });
            std::vector<int> keep(ranked.begin(), ranked.begin() + long(room));
            std::sort(keep.begin(), keep.end());
            for (int i : ranked) {
                if (std::binary_search(keep.begin(), keep.end(), i))
                    continue;
                plan_.dropped.push_back(i);
            }
            std::sort(plan_.dropped.begin(), plan_.dropped.end());
            for (int i : plan_.dropped)
                Say(ImportMessageKind::Dropped, &file_.filters[size_t(i)]);
            candidates = keep;
        }
        for (int band = 0; band < plan_.channel.bandCount; ++band) {
            BandPlan bp;
            bp.band = band + 1;
            if (size_t(band) < candidates.size()) {
                const SourceFilter& f = file_.filters[size_t(candidates[size_t(band)])];
                bp.source = candidates[size_t(band)];
                bp.device = BandOf(f);
                if (!f.on)
                    Say(ImportMessageKind::OffKeptBypassed, &f, {}, bp.band);
                ++plan_.imported;
            } else {
                bp.device = ResetBand(plan_.channel, band);
            }
            plan_.bands.push_back(bp);
            plan_.eq.bands.push_back(bp.device);
        }
        for (const BandPlan& bp : plan_.bands)
            if (bp.source >= 0) {
                const SourceFilter& f = file_.filters[size_t(bp.source)];
                if (std::find(clamped_.begin(), clamped_.end(), &f) != clamped_.end())
                    Say(ImportMessageKind::GainClamped, &f, Number(f.gainDb), bp.band);
                NoteConversions(f, bp);
            }
        const int unused = plan_.channel.bandCount - int(candidates.size());
        if (unused > 0 && plan_.imported > 0)
            Say(ImportMessageKind::UnusedBandsReset, nullptr, std::to_string(unused));
    }

    double Weight(int i) const {
        const SourceFilter& f = file_.filters[size_t(i)];
        return f.on ? std::fabs(f.gainDb) : -1.0;
    }

    static std::string Number(double v) { return PrintGeneral(v, 6); }

    void NoteConversions(const SourceFilter& f, const BandPlan& bp) {
        if (f.bwOctaves && f.q)
            Say(ImportMessageKind::BwConverted, &f, Number(*f.q), bp.band);
        if (!IsShelf(f.kind) || !f.on)
            return;
        const auto d = DesignOf(f);
        if (f.corner)
            Say(ImportMessageKind::CornerConverted, &f, Number(d->f0), bp.band);
        if (!(d->slope >= QTable[0] * 0.99 && d->slope <= QTable[kShelfQLast] * 1.01))
            Say(ImportMessageKind::SlopeLimited, &f, Number(d->slope), bp.band);
    }

    void MeasureCurves() {
        for (const SourceFilter& f : file_.filters) {
            if (!f.on)
                continue;
            if (const auto d = DesignOf(f))
                AddCurve(plan_.sourceCurve, SourceCurve(*d));
        }
        for (BandPlan& bp : plan_.bands) {
            const GridCurve device = DeviceBandCurve(bp.device);
            AddCurve(plan_.deviceCurve, device);
            if (bp.source < 0)
                continue;
            const SourceFilter& f = file_.filters[size_t(bp.source)];
            GridCurve source{};
            if (f.on)
                source = SourceCurve(*DesignOf(f));
            bp.maxDeviationDb = MaxDeviation(source, device);
        }
        if (plan_.eq.highPass)
            AddCurve(plan_.deviceCurve, PassFilterCurve(*plan_.eq.highPass, false));
        if (plan_.eq.lowPass)
            AddCurve(plan_.deviceCurve, PassFilterCurve(*plan_.eq.lowPass, true));
        plan_.maxDeviationDb = MaxDeviation(plan_.sourceCurve, plan_.deviceCurve);
    }

    void Report() {
        if (plan_.preampDb)
            Say(ImportMessageKind::Preamp, nullptr, Number(*plan_.preampDb));
        if (!plan_.Importable())
            Say(ImportMessageKind::NothingImportable, nullptr);
        // By line; messages about the whole file last.
        std::stable_sort(plan_.messages.begin(), plan_.messages.end(),
                         [](const ImportMessage& a, const ImportMessage& b) {
                             const int la = a.line == 0 ? 1 << 30 : a.line;
                             const int lb = b.line == 0 ? 1 << 30 : b.line;
                             return la < lb;
                         });
    }

    const FilterFile& file_;
    ImportPlan plan_;
    std::vector<const SourceFilter*> clamped_;
};

} // namespace

DeviceBand SnapShelf(const SourceFilter& f, int gainRaw) {
    const bool high = f.kind == SourceKind::HighShelf;
    const auto d = DesignOf(f);
    const double slope = d ? d->slope : 0.9;
    const double f0 = d ? d->f0 : f.fc;
    DeviceBand best;
    best.type = high ? HSEQ : LSEQ;
    best.gainRaw = gainRaw;
    best.freqIndex = SnapFrequency(f0);
    best.qIndex = SnapQ(std::isfinite(slope) ? slope : QTable[kShelfQLast], kShelfQLast);

    // The neighbours of the snapped entries may draw closer to the converted shelf when the
    // tables' steps pull frequency and slope in opposite directions.
    // The converted shelf as the graph would draw it (it draws steeper slopes as 4; a slope of
    // zero or less is no shelf, the flattest one stands for it).
    const GridCurve target =
        DrawnCurve(f0, best.type, std::clamp(slope, kMinSlope, kMaxDrawnSlope), GainDbOf(gainRaw));
    double bestDev = MaxDeviation(target, DeviceBandCurve(best));
    const DeviceBand snapped = best;
    for (int df = -1; df <= 1; ++df)
        for (int dq = -1; dq <= 1; ++dq) {
            DeviceBand c = snapped;
            c.freqIndex = std::clamp(snapped.freqIndex + df, 0, kFrequencyCount - 1);
            c.qIndex = std::clamp(snapped.qIndex + dq, 0, kShelfQLast);
            const double dev = MaxDeviation(target, DeviceBandCurve(c));
            if (dev < bestDev - 1e-9) {
                bestDev = dev;
                best = c;
            }
        }
    return best;
}

std::vector<ParamWrite> ImportPlan::Writes() const {
    if (!Importable())
        return {};
    return ChannelEqWrites(channel, eq);
}

ImportPlan PlanImport(const FilterFile& file, const EqChannel& channel) {
    return Planner(file, channel).Run();
}

} // namespace dsp
