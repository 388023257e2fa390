/*
 * Checks the JSON wrapper: parsing returns a value or an error text, with nesting limited before
 * anything is built, and dumping gives compact text in insertion order. Several tests chain the
 * two, so that what is dumped must parse back to the same value.
 */
#include "engine/platform/Json.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace eng {
namespace {

std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(Json, NestingBeyondTheLimitIsRejectedWithoutBuildingIt) {
    // The limit itself is still allowed; one level more is refused, with an error that names the
    // nesting.
    EXPECT_TRUE(ParseJson(Nested(kJsonMaxDepth)));
    const auto tooDeep = ParseJson(Nested(kJsonMaxDepth + 1));
    EXPECT_FALSE(tooDeep);
    EXPECT_NE(tooDeep.error.find("nesting"), std::string::npos);
    // Deep enough to overflow the stack in dump or destruction had it been built.
    EXPECT_FALSE(ParseJson(std::string(200000, '[') + std::string(200000, ']')));
    // Four containers are open around the 1: object, object, array, object. The number adds no
    // level, so a limit of 4 passes and 3 fails.
    EXPECT_FALSE(ParseJson(R"({"a":{"b":[{"c":1}]}})", 3));
    EXPECT_TRUE(ParseJson(R"({"a":{"b":[{"c":1}]}})", 4));
}

TEST(Json, MalformedTextGivesAnErrorNotAnException) {
    const std::string cases[] = {
        "",
        "{",
        R"({"a":1,})",
        R"({"a" 1})",
        "[1 2]",
        "{} {}",
        "nul",
        R"("unterminated)",
        R"({"a":01})",
        "// comment\n{}",
        "\"\xC3\x28\"",      // invalid UTF-8 sequence
        "\"\xED\xA0\x80\"",  // UTF-8 encoded surrogate
        "\"\xFF\"",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        // An exception that escaped from here would fail the test, so returning at all is part of
        // the check.
        const auto result = ParseJson(text);
        EXPECT_FALSE(result);
        EXPECT_FALSE(result.error.empty());
    }
}

TEST(Json, RoundTripKeepsMemberOrderAndIsCompact) {
    // "zeta" stands before "alpha" so that sorted keys would show, and the é must come out
    // unescaped.
    const std::string text = R"({"zeta":1,"alpha":{"y":[true,null,"é"],"b":-2},"mid":"x"})";
    const auto parsed = ParseJson(text);
    ASSERT_TRUE(parsed) << parsed.error;
    EXPECT_EQ(DumpJson(*parsed.value), text);

    Json built;
    built["saveVersion"] = "0.0.0";
    built["gold"] = 10;
    built["player"] = Json::object();
    EXPECT_EQ(DumpJson(built), R"({"saveVersion":"0.0.0","gold":10,"player":{}})");
}

TEST(Json, FloatsReadBackExactly) {
    // Equality is exact: the dump needs enough digits even for the largest float and the smallest
    // subnormal one.
    for (const float value : {0.1f, 1.0f / 3.0f, 1.5f, -2.75e-7f, FLT_MAX, FLT_MIN, FLT_TRUE_MIN}) {
        SCOPED_TRACE(value);
        const auto parsed = ParseJson(DumpJson(Json(value)));
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed.value->get<float>(), value);
    }
}

TEST(Json, DumpReplacesInvalidUtf8InsteadOfThrowing) {
    const Json value = {{"name", std::string("ab\xFF")}};
    // EF BF BD is U+FFFD in UTF-8; the bytes before the bad one are kept.
    EXPECT_EQ(DumpJson(value), "{\"name\":\"ab\xEF\xBF\xBD\"}");
}

}  // namespace
}  // namespace eng
