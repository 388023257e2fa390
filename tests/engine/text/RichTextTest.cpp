#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/RichText.h"

namespace {

using eng::TextRun;

const glm::vec4 kGreen(0, 1, 0, 1);
const glm::vec4 kRed(1, 0, 0, 1);

TEST(RichText, TagsStyleRunsAndAnythingElseStaysText) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    const Case cases[] = {
        {"Win <color=#00FF00>+5 <b>gems</b></color>! <wave>",
         {{"Win "}, {"+5 ", kGreen}, {"gems", kGreen, true}, {"! <wave>"}}},
        {"Gain <color=#00FF00>+5 <b>gold</b></color> now <i>x</i>",
         {{"Gain "}, {"+5 ", kGreen}, {"gold", kGreen, true}, {" now "}, {.text = "x", .italic = true}}},
        {"<color=#FF000080>a</color><size=30>b</size></i>",
         {{"a", glm::vec4(1, 0, 0, 128 / 255.0f)}, {.text = "b", .size = 30}, {"</i>"}}},
        // Nesting: the inner colour ends and the outer one is back.
        {"<color=red>a<color=#0000FF>b</color>c</color>",
         {{"a", kRed}, {"b", glm::vec4(0, 0, 1, 1)}, {"c", kRed}}},
        // A closing tag ends the latest open tag of its kind, even across another kind.
        {"<b><color=red>x</b>y</color>z", {{"x", kRed, true}, {"y", kRed}, {"z"}}},
        // Unclosed tags style the rest of the text.
        {"<i>open <size=48>big",
         {{.text = "open ", .italic = true}, {.text = "big", .italic = true, .size = 48}}},
        {"<B>up</B><COLOR=\"Yellow\">q</Color><size='12.5'>s",
         {{"up", std::nullopt, true}, {"q", glm::vec4(1, 1, 0, 1)}, {.text = "s", .size = 12.5f}}},
        // Bad values, values on tags that take none, and closing tags that end nothing stay text.
        {"<color=red>a</color><color=#zz>b", {{"a", kRed}, {"<color=#zz>b"}}},
        {"</color>tail<", {{"</color>tail<"}}},
        {"<size=0>a<size=-3>b<size=x>c<b=1>d<color>e", {{"<size=0>a<size=-3>b<size=x>c<b=1>d<color>e"}}},
        {"<<b>b>", {{"<"}, {"b>", std::nullopt, true}}},
        // Runs of one style are joined, and empty tags leave nothing.
        {"a<b></b>b<i>c</i><i>d</i>", {{"ab"}, {.text = "cd", .italic = true}}},
        {"<b></b>", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eng::ParseRichText(c.text), c.runs) << c.text;
        std::string shown;
        for (const TextRun& r : c.runs)
            shown += r.text;
        EXPECT_EQ(eng::StripRichText(c.text), shown) << c.text;
    }
}

TEST(RichText, ColoursByValueOrName) {
    EXPECT_EQ(eng::ParseColor("#FF000080"), glm::vec4(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(eng::ParseColor("#00ff00"), kGreen);
    EXPECT_EQ(eng::ParseColor("GRAY"), eng::ParseColor("grey"));
    for (const char* bad : {"#12345", "#1234567", "#GG0000", "", "#", "purple-ish"})
        EXPECT_FALSE(eng::ParseColor(bad)) << bad;
}

}  // namespace
