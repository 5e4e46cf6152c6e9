#include "catalogue/ParamJson.h"

#include <cstdio>
#include <limits>

#include "catalogue/JsonReader.h"
#include "params/SectionMap.h"

namespace dsp {

namespace {

const char* KindWord(ValueKind k) {
    switch (k) {
    case ValueKind::Scale:
        return "scale";
    case ValueKind::Choice:
        return "choice";
    case ValueKind::Number:
        break;
    }
    return "number";
}

std::string Head(Address a) {
    return "\"address\": " + JsonQuote(AddressHex(a)) +
           ", \"section\": " + std::to_string(SectionOf(a)) +
           ", \"slot\": " + std::to_string(SlotOf(a));
}

std::string Pair(const char* key, const std::string& value) {
    return std::string(", \"") + key + "\": " + JsonQuote(value);
}

// "0x0503", "1283" or a number: the address a parameter object names.
bool ReadAddress(const JsonValue& v, Address& a) {
    long long n = -1;
    if (v.Kind == JsonValue::Type::Number && v.IsInteger) {
        n = v.Integer;
    } else if (v.Kind == JsonValue::Type::String && !v.Text.empty() && v.Text.size() <= 8) {
        const bool hex = v.Text.size() > 2 && v.Text[0] == '0' && (v.Text[1] | 0x20) == 'x';
        const std::string digits = hex ? v.Text.substr(2) : v.Text;
        char* end = nullptr;
        n = std::strtoll(digits.c_str(), &end, hex ? 16 : 10);
        if (digits.empty() || *end != '\0' || digits[0] == '-' || digits[0] == '+')
            return false;
    } else {
        return false;
    }
    if (n < 0 || n > 0xFFFF || !IsValidAddress(Address(n)))
        return false;
    a = Address(n);
    return true;
}

JsonImportResult Refuse(int line, std::string reason) {
    JsonImportResult r;
    r.Line = line;
    r.Reason = std::move(reason);
    return r;
}

} // namespace

std::string AddressHex(Address a) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%04X", unsigned(a));
    return buf;
}

std::string CatalogueJson(const Catalogue& c) {
    std::string out = "[\n";
    bool first = true;
    for (const ParamEntry& e : c.Entries()) {
        if (!first)
            out += ",\n";
        first = false;
        out += "  {" + Head(e.Addr) + Pair("name", e.FullName(false)) +
               Pair("name_zh", e.FullName(true)) + Pair("channel", e.Channel.English) +
               Pair("channel_zh", e.Channel.Chinese) + Pair("group", e.Group.English) +
               Pair("group_zh", e.Group.Chinese) + Pair("parameter", e.Name.English) +
               Pair("parameter_zh", e.Name.Chinese) + Pair("unit", e.Unit) +
               ", \"min\": " + std::to_string(e.Min) + ", \"max\": " + std::to_string(e.Max) +
               Pair("kind", KindWord(e.Kind));
        if (e.Kind == ValueKind::Choice) {
            out += ", \"items\": [";
            for (size_t i = 0; i < e.Choices.size(); ++i)
                out += (i ? ", " : "") + JsonQuote(e.Choices[i].English);
            out += "]";
        }
        out += "}";
    }
    return out + "\n]\n";
}

std::string DiffJson(const Catalogue& c, const std::vector<ParamDifference>& diffs) {
    std::string out = "[";
    for (size_t i = 0; i < diffs.size(); ++i) {
        const ParamDifference& d = diffs[i];
        out += i ? ",\n  " : "\n  ";
        out += '{';
        out += Head(d.Addr);
        out += Pair("name", c.NameOf(d.Addr, false));
        out += ", \"a\": " + std::to_string(d.A);
        out += ", \"b\": " + std::to_string(d.B);
        out += Pair("a_text", c.ValueText(d.Addr, d.A, false));
        out += Pair("b_text", c.ValueText(d.Addr, d.B, false));
        out += '}';
    }
    return out + (diffs.empty() ? "]\n" : "\n]\n");
}

std::string ExportJson(const Catalogue& c, ParamFileKind kind, const ParamTable& table) {
    std::string out = "{\"variant\": ";
    out += c.ProgramVariant() == Variant::A ? "\"A\"" : "\"B\"";
    out += ", \"kind\": " + JsonQuote(ParamFileExtension(kind)) + ", \"parameters\": [";
    bool first = true;
    for (Address a : FileAddresses(kind)) {
        out += first ? "\n  " : ",\n  ";
        first = false;
        out += '{';
        out += Head(a);
        out += Pair("name", c.NameOf(a, false));
        out += ", \"value\": " + std::to_string(table[a]);
        out += Pair("text", c.ValueText(a, table[a], false));
        out += '}';
    }
    return out + "\n]}\n";
}

JsonImportResult ImportJson(std::string_view document, ParamFileKind kind, ParamTable& table) {
    int line = 0;
    std::string error;
    const std::optional<JsonValue> doc = ParseJson(document, line, error);
    if (!doc)
        return Refuse(line, "not JSON: " + error);
    if (doc->Kind != JsonValue::Type::Object)
        return Refuse(doc->Line, "the document is not a JSON object");

    const JsonValue* variant = doc->Member("variant");
    if (!variant || variant->Kind != JsonValue::Type::String ||
        (variant->Text != "A" && variant->Text != "B"))
        return Refuse(variant ? variant->Line : doc->Line, "\"variant\" must be \"A\" or \"B\"");
    const Variant v = variant->Text == "A" ? Variant::A : Variant::B;
    const Catalogue& c = Catalogue::Of(v);

    const JsonValue* params = doc->Member("parameters");
    if (!params || params->Kind != JsonValue::Type::Array)
        return Refuse(params ? params->Line : doc->Line, "\"parameters\" must be an array");

    std::vector<bool> holds(size_t(kSectionCount) * 256, false);
    for (Address a : FileAddresses(kind))
        holds[size_t(a)] = true;
    std::vector<bool> seen(holds.size(), false);
    ParamTable result;
    const std::string file = std::string("a ") + ParamFileExtension(kind) + " file";
    for (const JsonValue& p : params->Items) {
        if (p.Kind != JsonValue::Type::Object)
            return Refuse(p.Line, "a parameter must be an object");
        const JsonValue* address = p.Member("address");
        const JsonValue* value = p.Member("value");
        Address a = 0;
        if (!address || !ReadAddress(*address, a))
            return Refuse(p.Line, "a parameter needs an \"address\" such as \"0x0503\"");
        if (!holds[size_t(a)])
            return Refuse(address->Line, AddressHex(a) + " is not a parameter of " + file);
        if (seen[size_t(a)])
            return Refuse(address->Line, AddressHex(a) + " is listed twice");
        seen[size_t(a)] = true;
        if (!value || value->Kind != JsonValue::Type::Number || !value->IsInteger ||
            value->Integer < std::numeric_limits<int32_t>::min() ||
            value->Integer > std::numeric_limits<int32_t>::max())
            return Refuse(value ? value->Line : p.Line,
                          AddressHex(a) + ": \"value\" must be a whole number");
        const int32_t raw = int32_t(value->Integer);
        if (const ParamEntry* e = c.Find(a); e && !e->InRange(raw))
            return Refuse(value->Line, AddressHex(a) + " (" + e->FullName(false) +
                                           "): " + std::to_string(raw) + " is outside " +
                                           std::to_string(e->Min) + "-" + std::to_string(e->Max));
        result[a] = raw;
    }
    for (const ParamEntry& e : c.Entries())
        if (holds[size_t(e.Addr)] && !seen[size_t(e.Addr)])
            return Refuse(params->Line,
                          AddressHex(e.Addr) + " (" + e.FullName(false) + ") is missing");

    table = result;
    JsonImportResult ok;
    ok.Ok = true;
    ok.DocVariant = v;
    return ok;
}

} // namespace dsp
