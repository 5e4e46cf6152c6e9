#include "catalogue/JsonReader.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace dsp {

namespace {

// A JSON number as a double, with "." as its decimal point whatever the C library's locale
// (strtod follows it: "3.5" read as 3 under a German locale). Beyond a double's range: an
// infinity, or zero for a tiny magnitude, as strtod gives.
double JsonNumber(const std::string& text) {
    double number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec == std::errc::result_out_of_range) {
        const bool negative = text.front() == '-';
        const size_t e = text.find_first_of("eE");
        const bool tiny = e != std::string::npos && e + 1 < text.size() && text[e + 1] == '-';
        return tiny ? (negative ? -0.0 : 0.0) : (negative ? -HUGE_VAL : HUGE_VAL);
    }
    return number;
}

constexpr int kMaxDepth = 64;

class Parser {
public:
    explicit Parser(std::string_view text) : s_(text) {}

    std::optional<JsonValue> Document() {
        SkipSpace();
        JsonValue v;
        if (!Value(v, 0))
            return std::nullopt;
        SkipSpace();
        if (pos_ != s_.size())
            return Fail("text after the end of the document");
        return v;
    }

    int Line() const { return line_; }
    const std::string& Error() const { return error_; }

private:
    std::nullopt_t Fail(const std::string& what) {
        if (error_.empty())
            error_ = what;
        return std::nullopt;
    }
    bool Failed(const std::string& what) {
        Fail(what);
        return false;
    }

    void SkipSpace() {
        while (pos_ < s_.size()) {
            const char c = s_[pos_];
            if (c == '\n')
                ++line_;
            else if (c != ' ' && c != '\t' && c != '\r')
                return;
            ++pos_;
        }
    }

    bool Literal(std::string_view word) {
        if (s_.substr(pos_, word.size()) != word)
            return Failed("not a JSON value");
        pos_ += word.size();
        return true;
    }

    bool Value(JsonValue& v, int depth) {
        if (depth > kMaxDepth)
            return Failed("nested too deeply");
        v.Line = line_;
        if (pos_ >= s_.size())
            return Failed("the document ends early");
        switch (s_[pos_]) {
        case '{':
            return Object(v, depth);
        case '[':
            return Array(v, depth);
        case '"':
            v.Kind = JsonValue::Type::String;
            return String(v.Text);
        case 't':
            v.Kind = JsonValue::Type::Bool;
            v.Boolean = true;
            return Literal("true");
        case 'f':
            v.Kind = JsonValue::Type::Bool;
            return Literal("false");
        case 'n':
            return Literal("null");
        default:
            return NumberValue(v);
        }
    }

    bool Object(JsonValue& v, int depth) {
        v.Kind = JsonValue::Type::Object;
        ++pos_;
        SkipSpace();
        if (pos_ < s_.size() && s_[pos_] == '}') {
            ++pos_;
            return true;
        }
        for (;;) {
            SkipSpace();
            if (pos_ >= s_.size() || s_[pos_] != '"')
                return Failed("expected a member name in quotes");
            std::string key;
            if (!String(key))
                return false;
            SkipSpace();
            if (pos_ >= s_.size() || s_[pos_] != ':')
                return Failed("expected ':' after a member name");
            ++pos_;
            SkipSpace();
            JsonValue member;
            if (!Value(member, depth + 1))
                return false;
            member.Key = std::move(key);
            v.Members.push_back(std::move(member));
            SkipSpace();
            if (pos_ < s_.size() && s_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (pos_ < s_.size() && s_[pos_] == '}') {
                ++pos_;
                return true;
            }
            return Failed("expected ',' or '}'");
        }
    }

    bool Array(JsonValue& v, int depth) {
        v.Kind = JsonValue::Type::Array;
        ++pos_;
        SkipSpace();
        if (pos_ < s_.size() && s_[pos_] == ']') {
            ++pos_;
            return true;
        }
        for (;;) {
            SkipSpace();
            JsonValue item;
            if (!Value(item, depth + 1))
                return false;
            v.Items.push_back(std::move(item));
            SkipSpace();
            if (pos_ < s_.size() && s_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (pos_ < s_.size() && s_[pos_] == ']') {
                ++pos_;
                return true;
            }
            return Failed("expected ',' or ']'");
        }
    }

    static void AppendUtf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }

    bool Hex4(unsigned& cp) {
        if (pos_ + 4 > s_.size())
            return Failed("a \\u escape needs four hexadecimal digits");
        cp = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = s_[pos_++];
            cp <<= 4;
            if (c >= '0' && c <= '9')
                cp |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f')
                cp |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                cp |= unsigned(c - 'A' + 10);
            else
                return Failed("a \\u escape needs four hexadecimal digits");
        }
        return true;
    }

    bool String(std::string& out) {
        ++pos_; // opening quote
        for (;;) {
            if (pos_ >= s_.size())
                return Failed("a string is not closed");
            const char c = s_[pos_++];
            if (c == '"')
                return true;
            if (static_cast<unsigned char>(c) < 0x20)
                return Failed("a control character inside a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= s_.size())
                return Failed("a string is not closed");
            const char e = s_[pos_++];
            switch (e) {
            case '"':
            case '\\':
            case '/':
                out += e;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                unsigned cp = 0;
                if (!Hex4(cp))
                    return false;
                if (cp >= 0xD800 && cp < 0xDC00 && s_.substr(pos_, 2) == "\\u") {
                    pos_ += 2;
                    unsigned low = 0;
                    if (!Hex4(low))
                        return false;
                    if (low >= 0xDC00 && low < 0xE000)
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                AppendUtf8(out, cp);
                break;
            }
            default:
                return Failed("an unknown escape in a string");
            }
        }
    }

    bool NumberValue(JsonValue& v) {
        const size_t start = pos_;
        bool integer = true;
        if (pos_ < s_.size() && s_[pos_] == '-')
            ++pos_;
        const size_t digits = pos_;
        while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9')
            ++pos_;
        if (pos_ == digits)
            return Failed("not a JSON value");
        if (s_[digits] == '0' && pos_ - digits > 1)
            return Failed("a number with a leading zero");
        if (pos_ < s_.size() && s_[pos_] == '.') {
            integer = false;
            ++pos_;
            const size_t frac = pos_;
            while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9')
                ++pos_;
            if (pos_ == frac)
                return Failed("a number without digits after '.'");
        }
        if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
            integer = false;
            ++pos_;
            if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-'))
                ++pos_;
            const size_t exp = pos_;
            while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9')
                ++pos_;
            if (pos_ == exp)
                return Failed("a number without digits in its exponent");
        }
        const std::string text(s_.substr(start, pos_ - start));
        v.Kind = JsonValue::Type::Number;
        v.Number = JsonNumber(text);
        if (integer) {
            const auto [end, ec] =
                std::from_chars(text.data(), text.data() + text.size(), v.Integer);
            v.IsInteger = ec == std::errc() && end == text.data() + text.size();
        }
        return true;
    }

    std::string_view s_;
    size_t pos_ = 0;
    int line_ = 1;
    std::string error_;
};

} // namespace

const JsonValue* JsonValue::Member(std::string_view key) const {
    for (const JsonValue& m : Members)
        if (m.Key == key)
            return &m;
    return nullptr;
}

std::optional<JsonValue> ParseJson(std::string_view text, int& errorLine, std::string& error) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    Parser p(text);
    std::optional<JsonValue> v = p.Document();
    if (!v) {
        errorLine = p.Line();
        error = p.Error();
    }
    return v;
}

std::string JsonQuote(std::string_view s) {
    std::string out = "\"";
    for (const char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                static const char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[(c >> 4) & 15];
                out += hex[c & 15];
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

} // namespace dsp
