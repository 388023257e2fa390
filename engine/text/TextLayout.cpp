/*
 * Turns styled runs into lines of positioned runs and measures them. Unset colours and sizes are
 * filled in from the style, SplitWords cuts the runs into words that remember the newline or space
 * before them, and LayoutText places the words one after another, wrapping where maxWidth would be
 * passed. Heights and baselines are set in a second pass, since a line's tallest run is not known
 * until the line is full. Measuring runs the whole layout, so a measured size agrees with the
 * layout itself.
 */
#include "engine/text/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/text/Fonts.h"

namespace eng {

// The widest line by the sum of the heights. LayoutText makes at least one line, so even empty
// text is one line high.
glm::vec2 TextLayout::Size() const {
    float w = 0, h = 0;
    for (const Line& l : lines) {
        w = std::max(w, l.width);
        h += l.height;
    }
    return {w, h};
}

namespace {

// Fonts are asked for in whole pixel sizes, so 12.5 becomes 13. The result can be null; RunWidth
// and MetricsAt then estimate from the unrounded size.
TTF_Font* FontFor(float size, bool bold, bool italic) {
    return Fonts::Get().Font(static_cast<int>(std::lround(size)), bold, italic);
}

float RunWidth(TTF_Font* font, const std::string& text, float size) {
    if (text.empty()) return 0;
    // Counts bytes, not characters: four ASCII letters at size 20 are 48 wide, and a two-byte
    // UTF-8 character counts twice.
    if (!font) return 0.6f * size * static_cast<float>(text.size());
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

// The height of a line of the text's own font at a size, and how much of it is above the baseline.
struct LineMetrics {
    float ascent;
    float skip;
};
LineMetrics MetricsAt(float size, bool bold) {
    TTF_Font* font = FontFor(size, bold, false);
    if (!font) return {size * 0.93f, size * 1.17f};
    return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(TTF_FontLineSkip(font))};
}

struct Word {
    TextLayout::Run style;  // text, colour, weight, slant and size
    bool breakBefore;       // a newline came before it
    bool spaceBefore;
};

bool SameStyle(const TextLayout::Run& a, const TextLayout::Run& b) {
    return a.color == b.color && a.bold == b.bold && a.italic == b.italic && a.size == b.size;
}

// Words with the style of the run they belong to; spaces are kept as separators.
std::vector<Word> SplitWords(const std::vector<TextLayout::Run>& runs) {
    std::vector<Word> words;
    // What was seen since the last word. flush hands both flags to the next word and clears them,
    // so several spaces in a row count as one and trailing spaces vanish.
    bool pendingBreak = false, pendingSpace = false;
    bool glued = false;  // the next characters continue the last word (a run changed mid-word)
    for (const TextLayout::Run& r : runs) {
        TextLayout::Run current = r;
        current.text.clear();
        const auto flush = [&] {
            if (current.text.empty()) return;
            words.push_back({current, pendingBreak, pendingSpace && !glued});
            pendingBreak = pendingSpace = false;
            current.text.clear();
            glued = true;
        };
        for (char c : r.text) {
            if (c == '\n') {
                flush();
                // A break still pending here means an empty line. For a, newline, newline, b the
                // words are a, an empty word with a break, and b with a break: three lines.
                if (pendingBreak) words.push_back({current, true, false});
                pendingBreak = true;
                pendingSpace = glued = false;
            } else if (c == ' ') {
                flush();
                pendingSpace = true;
                glued = false;
            } else {
                current.text += c;
            }
        }
        // A word ends with its run, so one that changes style midway becomes two words with no
        // space between them.
        flush();
    }
    // Text that ends in a newline gets an empty last line.
    if (pendingBreak) words.push_back({TextLayout::Run{}, true, false});
    return words;
}

}  // namespace

TextLayout LayoutText(std::span<const TextRun> runs, const TextStyle& style, float maxWidth) {
    TextLayout layout;
    layout.lineHeight = MetricsAt(style.size, style.bold).skip;
    std::vector<TextLayout::Run> styled;
    // A run can add bold to the style but not take it away; slant comes from the run alone.
    for (const TextRun& r : runs)
        styled.push_back({r.text, r.color.value_or(style.color), r.bold || style.bold, r.italic,
                          r.size.value_or(style.size)});

    layout.lines.emplace_back();
    for (const Word& w : SplitWords(styled)) {
        const TextLayout::Run& s = w.style;
        TTF_Font* font = FontFor(s.size, s.bold, s.italic);
        TextLayout::Line* line = &layout.lines.back();
        const float width = RunWidth(font, s.text, s.size);
        const float space = RunWidth(FontFor(s.size, style.bold, false), " ", s.size);
        // Only the wrap test uses this gap. The space that is placed becomes part of a run's text
        // and is measured with it.
        const float gap = w.spaceBefore && !line->runs.empty() ? space : 0;
        // The half pixel is slack for rounding: with maxWidth 100, a line of 100.5 stays and one
        // of 101 wraps. An empty line takes its word however wide it is.
        if (w.breakBefore ||
            (maxWidth > 0 && !line->runs.empty() && line->width + gap + width > maxWidth + 0.5f)) {
            layout.lines.emplace_back();
            // Adding a line may move the others in memory, so the pointer is fetched again.
            line = &layout.lines.back();
            if (s.text.empty()) continue;
        }
        // Looks at the line after any wrap, so a word that starts a line loses its leading space.
        const std::string lead = w.spaceBefore && !line->runs.empty() ? " " : "";
        if (!line->runs.empty() && SameStyle(line->runs.back(), s)) {
            TextLayout::Run& last = line->runs.back();
            last.text += lead + s.text;
            // Measured as a whole instead of summed, so kerning across the join is counted.
            last.width = RunWidth(font, last.text, s.size);
        } else {
            TextLayout::Run run = s;
            run.text = lead + s.text;
            run.x = line->width;
            run.width = RunWidth(font, run.text, s.size);
            line->runs.push_back(std::move(run));
        }
        line->width = line->runs.back().x + line->runs.back().width;
    }

    // Each line as tall as its largest run, every run on the line's baseline.
    for (TextLayout::Line& line : layout.lines) {
        if (line.runs.empty()) {
            line.height = layout.lineHeight;
            continue;
        }
        float ascent = 0, descent = 0;
        for (const TextLayout::Run& r : line.runs) {
            // Uses the style's weight, not the run's, so a bold word leaves the line's height
            // alone.
            const LineMetrics m = MetricsAt(r.size, style.bold);
            ascent = std::max(ascent, m.ascent);
            descent = std::max(descent, m.skip - m.ascent);
        }
        // With the estimated metrics, sizes 20 and 40 on one line have ascents 18.6 and 37.2: the
        // small run moves down 18.6, the large one stays at 0, and the line is 46.8 high.
        for (TextLayout::Run& r : line.runs)
            r.y = ascent - MetricsAt(r.size, style.bold).ascent;
        line.height = ascent + descent;
    }
    return layout;
}

TextLayout LayoutText(std::string_view richText, const TextStyle& style, float maxWidth) {
    return LayoutText(ParseRichText(richText), style, maxWidth);
}

glm::vec2 MeasureText(std::span<const TextRun> runs, const TextStyle& style, float maxWidth) {
    return LayoutText(runs, style, maxWidth).Size();
}

glm::vec2 MeasureText(std::string_view richText, const TextStyle& style, float maxWidth) {
    return LayoutText(richText, style, maxWidth).Size();
}

}  // namespace eng
