#include "engine/text/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/text/Fonts.h"
#include "engine/text/RichText.h"

namespace eng {

namespace {

constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

}  // namespace

Fonts& Fonts::Get() {
    static Fonts fonts;
    return fonts;
}

void Fonts::Close::operator()(TTF_Font* font) const {
    TTF_CloseFont(font);
}

Fonts::~Fonts() {
    open.clear();
    if (initialised) TTF_Quit();
}

TTF_Font* Fonts::Font(int pixelSize, bool bold) {
    if (failed) return nullptr;
    if (!initialised) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("Text: SDL_ttf did not start (") + TTF_GetError() +
                       "); text is estimated");
            failed = true;
            return nullptr;
        }
        initialised = true;
    }
    pixelSize = std::clamp(pixelSize, 1, 512);
    const int key = pixelSize * 2 + (bold ? 1 : 0);
    if (auto it = open.find(key); it != open.end()) return it->second.get();
    TTF_Font* font = TTF_OpenFont(bold ? kBold : kRegular, pixelSize);
    if (!font && bold) font = TTF_OpenFont(kRegular, pixelSize);
    if (!font) {
        Log::Error(std::string("Text: no DejaVu font (") + TTF_GetError() + "); text is estimated");
        failed = true;
        return nullptr;
    }
    open.emplace(key, std::unique_ptr<TTF_Font, Close>(font));
    return font;
}

glm::vec2 TextLayout::Size() const {
    float w = 0;
    for (const Line& l : lines)
        w = std::max(w, l.width);
    return {w, lineHeight * static_cast<float>(lines.size())};
}

namespace {

float RunWidth(TTF_Font* font, const std::string& text, float size) {
    if (text.empty()) return 0;
    if (!font) return 0.6f * size * static_cast<float>(text.size());
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

struct Word {
    std::string text;
    glm::vec4 color;
    bool bold;
    bool breakBefore;  // a newline came before it
    bool spaceBefore;
};

// Words with the run they belong to; spaces are kept as separators.
std::vector<Word> SplitWords(const std::vector<TextRun>& runs) {
    std::vector<Word> words;
    bool pendingBreak = false, pendingSpace = false;
    bool glued = false;  // the next characters continue the last word (a run changed mid-word)
    for (const TextRun& r : runs) {
        std::string current;
        const auto flush = [&] {
            if (current.empty()) return;
            words.push_back({current, r.color, r.bold, pendingBreak, pendingSpace && !glued});
            pendingBreak = pendingSpace = false;
            current.clear();
            glued = true;
        };
        for (char c : r.text) {
            if (c == '\n') {
                flush();
                if (pendingBreak) words.push_back({"", r.color, r.bold, true, false});
                pendingBreak = true;
                pendingSpace = glued = false;
            } else if (c == ' ') {
                flush();
                pendingSpace = true;
                glued = false;
            } else {
                current += c;
            }
        }
        flush();
    }
    if (pendingBreak) words.push_back({"", glm::vec4(1), false, true, false});
    return words;
}

}  // namespace

TextLayout LayoutText(std::string_view richText, const TextStyle& style, float maxWidth) {
    TextLayout layout;
    Fonts& fonts = Fonts::Get();
    TTF_Font* regular = fonts.Font(static_cast<int>(std::lround(style.size)), style.bold);
    TTF_Font* bold = fonts.Font(static_cast<int>(std::lround(style.size)), true);
    layout.lineHeight = regular ? static_cast<float>(TTF_FontLineSkip(regular)) : style.size * 1.17f;
    const std::vector<TextRun> runs = ParseRichText(richText, style.color);

    layout.lines.emplace_back();
    const auto fontOf = [&](bool b) { return b || style.bold ? bold : regular; };
    const float space = RunWidth(regular, " ", style.size);
    for (const Word& w : SplitWords(runs)) {
        TextLayout::Line* line = &layout.lines.back();
        const bool isBold = w.bold || style.bold;
        const float width = RunWidth(fontOf(isBold), w.text, style.size);
        const float gap = w.spaceBefore && !line->runs.empty() ? space : 0;
        if (w.breakBefore ||
            (maxWidth > 0 && !line->runs.empty() && line->width + gap + width > maxWidth + 0.5f)) {
            layout.lines.emplace_back();
            line = &layout.lines.back();
            if (w.text.empty()) continue;
        }
        const float lead = w.spaceBefore && !line->runs.empty() ? space : 0;
        TextLayout::Run* last = line->runs.empty() ? nullptr : &line->runs.back();
        if (last && last->color == w.color && last->bold == isBold) {
            last->text += (lead > 0 ? " " : "") + w.text;
            last->width = RunWidth(fontOf(isBold), last->text, style.size);
        } else {
            line->runs.push_back({(lead > 0 ? " " : "") + w.text, w.color, isBold, line->width, 0});
            line->runs.back().width = RunWidth(fontOf(isBold), line->runs.back().text, style.size);
        }
        line->width = line->runs.back().x + line->runs.back().width;
    }
    return layout;
}

glm::vec2 MeasureText(std::string_view richText, const TextStyle& style, float maxWidth) {
    return LayoutText(richText, style, maxWidth).Size();
}

}  // namespace eng
