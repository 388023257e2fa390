/*
 * Turns text with b, i, color and size tags into runs of one style each. The parser walks the text
 * once and keeps a list of the open tags; every accepted tag changes that list, ends the current
 * run and gives the next run its style from the list. Whatever is not a valid tag stays in the
 * text as written. Stripping uses the same parser, so it removes exactly the tags that styling
 * would accept.
 */
#include "engine/text/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace eng {

namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // plain chars outside ASCII can have.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view Unquoted(std::string_view value) {
    // Only a matching pair is removed; the length check keeps a lone quote from counting as both
    // ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// A size above zero: digits with an optional fraction.
std::optional<float> ParseSize(std::string_view text) {
    // The first character must be a digit, which refuses signs, ".5" and the words "inf" and "nan"
    // that from_chars would read.
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))) return std::nullopt;
    float v = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
    // The number must use up the whole text, so "12px" is refused, and so is "1e3", since the
    // fixed format stops at the e.
    if (error != std::errc() || end != text.data() + text.size() || !(v > 0)) return std::nullopt;
    return v;
}

enum class Tag { Bold, Italic, Color, Size };

std::optional<Tag> TagNamed(std::string_view name) {
    if (name == "b") return Tag::Bold;
    if (name == "i") return Tag::Italic;
    if (name == "color") return Tag::Color;
    if (name == "size") return Tag::Size;
    return std::nullopt;
}

// Only a Color tag carries a colour and only a Size tag a size. The list keeps the tags in the
// order they were opened.
struct OpenTag {
    Tag tag;
    std::optional<glm::vec4> color;
    std::optional<float> size;
};

// The style that the open tags give, the latest colour and size winning.
TextRun StyleOf(const std::vector<OpenTag>& open) {
    TextRun style;
    for (const OpenTag& t : open) {
        style.bold = style.bold || t.tag == Tag::Bold;
        style.italic = style.italic || t.tag == Tag::Italic;
        if (t.color) style.color = t.color;
        if (t.size) style.size = t.size;
    }
    return style;
}

// Applies the tag between '<' and '>' to the open tags; false when it is not a tag (kept as text).
bool ApplyTag(std::string_view inside, std::vector<OpenTag>& open) {
    if (inside.starts_with('/')) {
        const auto tag = TagNamed(Lower(inside.substr(1)));
        if (!tag) return false;
        // Searches from the back for the latest tag of this kind, which need not be the last one
        // opened: after "<b><i>x</b>" the italic stays open.
        const auto latest =
            std::find_if(open.rbegin(), open.rend(), [&](const OpenTag& t) { return t.tag == *tag; });
        if (latest == open.rend()) return false;
        // The base of a reverse iterator points one element further on, so it takes a step with
        // next to erase the found tag itself.
        open.erase(std::next(latest).base());
        return true;
    }
    const std::size_t equals = inside.find('=');
    // Without '=', equals is npos and substr returns the whole text as the name. Spaces are not
    // trimmed, so "b " is no tag.
    const auto tag = TagNamed(Lower(inside.substr(0, equals)));
    if (!tag) return false;
    const bool hasValue = equals != std::string_view::npos;
    // A colour or size without a value gets an empty view, which both parsers refuse, so the tag
    // stays as text.
    const std::string_view value = hasValue ? Unquoted(inside.substr(equals + 1)) : std::string_view();
    switch (*tag) {
        case Tag::Bold:
        case Tag::Italic:
            if (hasValue) return false;
            open.push_back({*tag, std::nullopt, std::nullopt});
            return true;
        case Tag::Color:
            if (const auto c = ParseColor(value)) {
                open.push_back({*tag, c, std::nullopt});
                return true;
            }
            return false;
        case Tag::Size:
            if (const auto s = ParseSize(value)) {
                open.push_back({*tag, std::nullopt, s});
                return true;
            }
            return false;
    }
    return false;
}

}  // namespace

std::optional<glm::vec4> ParseColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
        if (text.size() != 6 && text.size() != 8) return std::nullopt;
        // Alpha starts at 1 and keeps that value when only six digits are given.
        std::array<float, 4> c{0, 0, 0, 1};
        // The length is 6 or 8 here, so i + 1 stays in range. The pair "80" gives 8 * 16 + 0 =
        // 128, or about 0.5.
        for (std::size_t i = 0; i < text.size(); i += 2) {
            const int hi = Hex(text[i]), lo = Hex(text[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return glm::vec4(c[0], c[1], c[2], c[3]);
    }
    static const std::array<std::pair<std::string_view, glm::vec4>, 11> names = {{
        {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},
        {"yellow", {1, 1, 0, 1}},
        {"orange", {1, 0.65f, 0, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
    }};
    const std::string lower = Lower(text);
    for (const auto& [name, value] : names)
        if (lower == name) return value;
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text) {
    std::vector<TextRun> runs;
    std::vector<OpenTag> open;
    TextRun current;
    // Stores the collected text, joining it to the last run if the style is the same: "a<b></b>b"
    // ends as the single run "ab". Empty text adds no run.
    const auto flush = [&] {
        if (current.text.empty()) return;
        if (!runs.empty() && runs.back().color == current.color && runs.back().bold == current.bold &&
            runs.back().italic == current.italic && runs.back().size == current.size) {
            runs.back().text += current.text;
        } else {
            runs.push_back(current);
        }
        current.text.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos && ApplyTag(text.substr(i + 1, close - i - 1), open)) {
                // ApplyTag has changed only the list, so current still has the style from before
                // the tag. The flush must come before that style is replaced.
                flush();
                current = StyleOf(open);
                i = close + 1;
                continue;
            }
        }
        // Only one character is taken, even after a refused '<', so a tag just behind it is still
        // found: "<<b>" gives the text "<" and then opens bold.
        current.text += text[i++];
    }
    // Text after the last tag has no tag to end it and would be lost without this.
    flush();
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (const TextRun& r : ParseRichText(text))
        out += r.text;
    return out;
}

}  // namespace eng
