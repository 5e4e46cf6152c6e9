#include "history/StepText.h"

namespace dsp {

namespace {

constexpr const char* kDot = " · ";
constexpr const char* kArrow = " → ";

std::string Change(const HistoryEntry& e, const Catalogue& c, bool chinese) {
    return c.ValueText(e.Addr, e.Before, chinese) + kArrow + c.ValueText(e.Addr, e.After, chinese);
}

// Channel and group of an address ("Music · EQ band 3"); for an address without an entry, its
// channel.
std::string Place(Address a, const Catalogue& c, bool chinese) {
    if (const ParamEntry* p = c.Find(a))
        return p->Channel.In(chinese) + kDot + p->Group.In(chinese);
    return SectionChannel(c.ProgramVariant(), SectionOf(a)).In(chinese);
}

std::string ValueCount(size_t n, bool chinese) {
    return chinese ? "（" + std::to_string(n) + " 个值）"
                   : " (" + std::to_string(n) + (n == 1 ? " value)" : " values)");
}

} // namespace

std::string StepName(const HistoryStep& step, const Catalogue& c, bool chinese) {
    const auto& es = step.Entries;
    if (es.empty())
        return step.Label.In(chinese);
    const bool labelled = !step.Label.In(chinese).empty();
    if (es.size() == 1 && !labelled)
        return c.NameOf(es[0].Addr, chinese) + " " + Change(es[0], c, chinese);
    if (es.size() == 2 && !labelled && c.Find(es[0].Addr) && c.Find(es[1].Addr) &&
        Place(es[0].Addr, c, chinese) == Place(es[1].Addr, c, chinese)) {
        std::string text = Place(es[0].Addr, c, chinese) + kDot;
        for (size_t i = 0; i < 2; ++i) {
            if (i > 0)
                text += ", ";
            text += c.Find(es[i].Addr)->Name.In(chinese) + " " + Change(es[i], c, chinese);
        }
        return text;
    }
    std::string text = labelled ? step.Label.In(chinese) : std::string(chinese ? "修改" : "Edit");
    const CatText channel = SectionChannel(c.ProgramVariant(), SectionOf(es.front().Addr));
    bool oneChannel = true;
    for (const HistoryEntry& e : es)
        oneChannel = oneChannel && SectionChannel(c.ProgramVariant(), SectionOf(e.Addr)).English ==
                                       channel.English;
    if (oneChannel)
        text += kDot + channel.In(chinese);
    return text + ValueCount(es.size(), chinese);
}

std::string UndoTip(const HistoryStep* step, const Catalogue& c, bool chinese) {
    const std::string verb = chinese ? "撤销" : "Undo";
    if (!step)
        return verb;
    return verb + (chinese ? "：" : ": ") + StepName(*step, c, chinese);
}

std::string RedoTip(const HistoryStep* step, const Catalogue& c, bool chinese) {
    const std::string verb = chinese ? "重做" : "Redo";
    if (!step)
        return verb;
    return verb + (chinese ? "：" : ": ") + StepName(*step, c, chinese);
}

std::string AppliedText(bool undo, const HistoryStep& step, int changedSince, const Catalogue& c,
                        bool chinese) {
    std::string text = undo ? UndoTip(&step, c, chinese) : RedoTip(&step, c, chinese);
    if (changedSince > 0) {
        const std::string n = std::to_string(changedSince);
        text += chinese ? "（其中 " + n + " 个值在此之后已被改变，仍已写入）"
                        : " (" + n + " changed since, written anyway)";
    }
    return text;
}

} // namespace dsp
