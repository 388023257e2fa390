#include "engine/text/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace eng {

namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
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

}  // namespace

std::optional<glm::vec4> ParseColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
        if (text.size() != 6 && text.size() != 8) return std::nullopt;
        std::array<float, 4> c{0, 0, 0, 1};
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

std::vector<TextRun> ParseRichText(std::string_view text, const glm::vec4& baseColor) {
    std::vector<TextRun> runs;
    std::vector<glm::vec4> colors{baseColor};
    int boldDepth = 0;
    std::string current;
    const auto flush = [&] {
        if (current.empty()) return;
        const glm::vec4 color = colors.back();
        const bool bold = boldDepth > 0;
        if (!runs.empty() && runs.back().color == color && runs.back().bold == bold) {
            runs.back().text += current;
        } else {
            runs.push_back({current, color, bold});
        }
        current.clear();
    };

    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                const std::string tag = Lower(text.substr(i + 1, close - i - 1));
                bool known = true;
                std::optional<glm::vec4> color;
                if (tag.rfind("color=", 0) == 0) {
                    std::string_view value = std::string_view(text).substr(i + 7, close - i - 7);
                    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front()) {
                        value = value.substr(1, value.size() - 2);
                    }
                    color = ParseColor(value);
                    known = color.has_value();
                } else if (tag != "/color" && tag != "b" && tag != "/b") {
                    known = false;
                }
                if (known) {
                    flush();
                    if (color) {
                        colors.push_back(*color);
                    } else if (tag == "/color") {
                        if (colors.size() > 1) colors.pop_back();
                    } else if (tag == "b") {
                        ++boldDepth;
                    } else if (boldDepth > 0) {
                        --boldDepth;
                    }
                    i = close + 1;
                    continue;
                }
            }
        }
        current += text[i];
        ++i;
    }
    flush();
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (const TextRun& r : ParseRichText(text, glm::vec4(1)))
        out += r.text;
    return out;
}

}  // namespace eng
