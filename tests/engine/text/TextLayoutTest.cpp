/*
 * Checks text measuring and layout mostly by comparing measurements with one another, so the
 * expectations do not depend on exact glyph widths. Sizes measured first serve as wrap widths or
 * yardsticks for later layouts, whose lines and styled runs are then inspected.
 */
#include <gtest/gtest.h>

#include "engine/text/TextLayout.h"

namespace {

TEST(Text, MeasuresWrapsAndKeepsColourRuns) {
    const eng::TextStyle style{32};
    const glm::vec2 one = eng::MeasureText("Gold", style);
    const glm::vec2 two = eng::MeasureText("Gold Gold", style);
    EXPECT_GT(one.x, 32);
    EXPECT_GT(two.x, one.x * 2);
    EXPECT_FLOAT_EQ(eng::MeasureText("<color=red>Gold</color>", style).x, one.x);
    // The limit is one unit wider than two words, so the third word moves down. Line one holds a
    // plain run and a green run; line two starts without a leading space and must still be green.
    const eng::TextLayout wrapped =
        eng::LayoutText("Gold <color=#00FF00>Gold Gold</color>", style, two.x + 1);
    ASSERT_EQ(wrapped.lines.size(), 2u);
    EXPECT_EQ(wrapped.lines[0].runs.size(), 2u);
    EXPECT_EQ(wrapped.lines[1].runs[0].text, "Gold");
    EXPECT_EQ(wrapped.lines[1].runs[0].color, glm::vec4(0, 1, 0, 1));
    // The empty line between the two breaks counts as a line of its own.
    EXPECT_EQ(eng::LayoutText("a\n\nb", style).lines.size(), 3u);
}

TEST(Text, SizedRunsMakeTheirLineTallerOnOneBaseline) {
    const eng::TextStyle style{32};
    const eng::TextLayout plain = eng::LayoutText("a B c", style);
    const eng::TextLayout sized = eng::LayoutText("a <size=64>B</size> c\nd", style);
    ASSERT_EQ(sized.lines.size(), 2u);
    const auto& runs = sized.lines[0].runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_FLOAT_EQ(runs[0].size, 32);
    EXPECT_FLOAT_EQ(runs[1].size, 64);
    // The space stands before the tag in the source, yet it is laid out with the word after it and
    // so belongs to the size 64 run.
    EXPECT_EQ(runs[1].text, " B");
    EXPECT_GT(runs[1].width, 1.8f * eng::MeasureText(" B", style).x) << "drawn at twice the size";
    // The big run sets the line's top; the small ones sit lower, on the same baseline.
    EXPECT_FLOAT_EQ(runs[1].y, 0);
    EXPECT_GT(runs[0].y, 10);
    EXPECT_FLOAT_EQ(runs[2].y, runs[0].y);
    EXPECT_GT(sized.lines[0].height, plain.lineHeight * 1.7f);
    EXPECT_FLOAT_EQ(sized.lines[1].height, plain.lineHeight);
    EXPECT_FLOAT_EQ(sized.Size().y, sized.lines[0].height + plain.lineHeight);
    EXPECT_FLOAT_EQ(plain.Size().y, plain.lineHeight);
}

TEST(Text, ItalicRunsAreTheirOwn) {
    const eng::TextLayout layout = eng::LayoutText("Gold <i>Gold</i> <b><i>Gold</i></b>", eng::TextStyle{32});
    ASSERT_EQ(layout.lines.size(), 1u);
    const auto& runs = layout.lines[0].runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_FALSE(runs[0].italic);
    EXPECT_TRUE(runs[1].italic);
    EXPECT_FALSE(runs[1].bold);
    EXPECT_TRUE(runs[2].italic && runs[2].bold);
    EXPECT_GT(runs[1].width, 32);
}

}  // namespace
