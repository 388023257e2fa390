#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/text/RichText.h"

namespace {

using eng::TextRun;

const glm::vec4 kGreen(0, 1, 0, 1);
const glm::vec4 kRed(1, 0, 0, 1);
constexpr bool kBold = true, kItalic = true;

TextRun Styled(std::string text, std::optional<glm::vec4> color = {}, bool bold = false, bool italic = false,
               std::optional<float> size = {}) {
    TextRun r;
    r.text = std::move(text);
    r.color = color;
    r.bold = bold;
    r.italic = italic;
    r.size = size;
    return r;
}

TEST(RichText, TagsStyleRunsAndAnythingElseStaysText) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    const Case cases[] = {
        {"Win <color=#00FF00>+5 <b>gems</b></color>! <wave>",
         {Styled("Win "), Styled("+5 ", kGreen), Styled("gems", kGreen, kBold), Styled("! <wave>")}},
        {"Gain <color=#00FF00>+5 <b>gold</b></color> now <i>x</i>",
         {Styled("Gain "), Styled("+5 ", kGreen), Styled("gold", kGreen, kBold), Styled(" now "),
          Styled("x", {}, false, kItalic)}},
        {"<color=#FF000080>a</color><size=30>b</size></i>",
         {Styled("a", glm::vec4(1, 0, 0, 128 / 255.0f)), Styled("b", {}, false, false, 30), Styled("</i>")}},
        // Nesting: the inner colour ends and the outer one is back.
        {"<color=red>a<color=#0000FF>b</color>c</color>",
         {Styled("a", kRed), Styled("b", glm::vec4(0, 0, 1, 1)), Styled("c", kRed)}},
        // A closing tag ends the latest open tag of its kind, even across another kind.
        {"<b><color=red>x</b>y</color>z", {Styled("x", kRed, kBold), Styled("y", kRed), Styled("z")}},
        // Unclosed tags style the rest of the text.
        {"<i>open <size=48>big",
         {Styled("open ", {}, false, kItalic), Styled("big", {}, false, kItalic, 48)}},
        {"<B>up</B><COLOR=\"Yellow\">q</Color><size='12.5'>s",
         {Styled("up", {}, kBold), Styled("q", glm::vec4(1, 1, 0, 1)), Styled("s", {}, false, false, 12.5f)}},
        // Bad values, values on tags that take none, and closing tags that end nothing stay text.
        {"<color=red>a</color><color=#zz>b", {Styled("a", kRed), Styled("<color=#zz>b")}},
        {"</color>tail<", {Styled("</color>tail<")}},
        {"<size=0>a<size=-3>b<size=x>c<b=1>d<color>e",
         {Styled("<size=0>a<size=-3>b<size=x>c<b=1>d<color>e")}},
        {"<<b>b>", {Styled("<"), Styled("b>", {}, kBold)}},
        // Runs of one style are joined, and empty tags leave nothing.
        {"a<b></b>b<i>c</i><i>d</i>", {Styled("ab"), Styled("cd", {}, false, kItalic)}},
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
