#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dsp {

// A parsed JSON value with the line (from 1) on which it starts.
struct JsonValue {
    enum class Type { Null, Bool, Number, String, Array, Object };
    Type Kind = Type::Null;
    int Line = 1;
    bool Boolean = false;
    bool IsInteger = false; // a number written without fraction or exponent
    long long Integer = 0;  // its value when IsInteger and within 64 bits
    double Number = 0;
    std::string Text;             // String
    std::vector<JsonValue> Items; // Array
    // Object: its members in document order, each named by its Key. (A vector of the type
    // itself is allowed while the type is incomplete; a pair holding it is not.)
    std::vector<JsonValue> Members;
    std::string Key; // the member's name, for a value inside an object

    // The first member of an object with this key; nullptr when none.
    const JsonValue* Member(std::string_view key) const;
};

// Parses a whole JSON document (RFC 8259; nesting limited to 64 levels). On an error returns
// nothing and sets errorLine and error.
std::optional<JsonValue> ParseJson(std::string_view text, int& errorLine, std::string& error);

// A string as a JSON string literal, quotes included.
std::string JsonQuote(std::string_view s);

} // namespace dsp
