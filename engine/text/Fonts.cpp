/*
 * Opens DejaVu fonts on demand and keeps them for reuse. The first request starts SDL_ttf; later
 * ones look the font up by size and style before opening a file. A failed start or a missing last
 * fallback sets a lasting flag, after which each request gets null.
 */
#include "engine/text/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace eng {

namespace {

const char* FontFile(bool bold, bool italic) {
    if (bold && italic) return "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf";
    if (bold) return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    if (italic) return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf";
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

}  // namespace

Fonts& Fonts::Get() {
    static Fonts fonts;
    return fonts;
}

void Fonts::Close::operator()(TTF_Font* font) const {
    TTF_CloseFont(font);
}

Fonts::~Fonts() {
    // The fonts have to be closed before TTF_Quit; left to the map's own destructor, they would be
    // closed after it.
    open.clear();
    if (initialised) TTF_Quit();
}

TTF_Font* Fonts::Font(int pixelSize, bool bold, bool italic) {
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
    // Size times four leaves the two low bits for the style: 24 bold italic is 96 + 1 + 2 = 99.
    const int key = pixelSize * 4 + (bold ? 1 : 0) + (italic ? 2 : 0);
    if (auto it = open.find(key); it != open.end()) return it->second.get();
    TTF_Font* font = TTF_OpenFont(FontFile(bold, italic), pixelSize);
    // Without the styled file: the upright one, then the regular one, slanted by SDL_ttf if need be.
    bool slant = false;
    // The comma keeps both assignments under the if. Bold italic tries upright bold here, then the
    // regular file below, and is slanted either way.
    if (!font && italic) font = TTF_OpenFont(FontFile(bold, false), pixelSize), slant = true;
    if (!font && bold) font = TTF_OpenFont(FontFile(false, false), pixelSize), slant = italic;
    if (!font) {
        Log::Error(std::string("Text: no DejaVu font (") + TTF_GetError() + "); text is estimated");
        // The flag is not reset, so the files are not tried again and the error is logged once.
        failed = true;
        return nullptr;
    }
    if (slant) TTF_SetFontStyle(font, TTF_STYLE_ITALIC);
    // The map owns the font; callers get a plain pointer that they must not close.
    open.emplace(key, std::unique_ptr<TTF_Font, Close>(font));
    return font;
}

}  // namespace eng
