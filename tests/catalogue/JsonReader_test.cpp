// The JSON reader behind import-json: what it accepts, and the line it names for what it
// does not.
#include <gtest/gtest.h>

#include "catalogue/JsonReader.h"

using namespace dsp;

TEST(JsonReader, ReadsValuesWithTheirLines) {
    int line = 0;
    std::string error;
    const auto v =
        ParseJson("\xEF\xBB\xBF{\"a\": [1, -2, 3.5, 1e3],\n \"s\": \"x\\u00e9\\ud83c\\udfb5\\n\","
                  "\n \"t\": true, \"f\": false, \"n\": null, \"big\": 99999999999999999999}",
                  line, error);
    ASSERT_TRUE(v) << error;
    const JsonValue* a = v->Member("a");
    ASSERT_TRUE(a && a->Kind == JsonValue::Type::Array && a->Items.size() == 4);
    EXPECT_TRUE(a->Items[1].IsInteger);
    EXPECT_EQ(a->Items[1].Integer, -2);
    EXPECT_FALSE(a->Items[2].IsInteger);
    EXPECT_DOUBLE_EQ(a->Items[2].Number, 3.5);
    EXPECT_FALSE(a->Items[3].IsInteger); // an exponent is not a whole number as written
    EXPECT_EQ(v->Member("s")->Text, "x\xC3\xA9\xF0\x9F\x8E\xB5\n");
    EXPECT_EQ(v->Member("s")->Line, 2);
    EXPECT_EQ(v->Member("t")->Line, 3);
    EXPECT_TRUE(v->Member("t")->Boolean);
    EXPECT_FALSE(v->Member("big")->IsInteger); // beyond 64 bits
    EXPECT_EQ(v->Member("none"), nullptr);
}

TEST(JsonReader, RefusesMalformedTextNamingTheLine) {
    struct Case {
        std::string text;
        int line;
        const char* error;
    };
    const Case cases[] = {
        {"", 1, "ends early"},
        {"{\"a\": 1,\n}", 2, "member name"},
        {"[1,\n2\n", 3, "expected ',' or ']'"},
        {"{\"a\" 1}", 1, "':'"},
        {"[01]", 1, "leading zero"},
        {"[1.]", 1, "after '.'"},
        {"[\"a\nb\"]", 1, "control character"},
        {"[\"\\x\"]", 1, "unknown escape"},
        {"[\"\\u12\"]", 1, "four hexadecimal"},
        {"[tru]", 1, "not a JSON value"},
        {"{}\n\n x", 3, "after the end"},
        {std::string(200, '['), 1, "nested too deeply"},
    };
    for (const Case& c : cases) {
        int line = 0;
        std::string error;
        EXPECT_FALSE(ParseJson(c.text, line, error)) << c.text;
        EXPECT_EQ(line, c.line) << c.text.substr(0, 20);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text.substr(0, 20) << ": " << error;
    }
}

TEST(JsonReader, QuotesWhatItReadsBack) {
    const std::string s = "a\"b\\c\n\t\x01 é";
    int line = 0;
    std::string error;
    std::string doc = "[";
    doc += JsonQuote(s);
    doc += "]";
    const auto v = ParseJson(doc, line, error);
    ASSERT_TRUE(v) << error;
    EXPECT_EQ(v->Items[0].Text, s);
}
