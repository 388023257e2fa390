#include "engine/platform/Shell.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace eng {

bool IsOpenableUrl(std::string_view url) {
    if (std::any_of(url.begin(), url.end(),
                    [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) != 0; }))
        return false;
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto starts = [&](std::string_view p) { return lower.rfind(p, 0) == 0 && url.size() > p.size(); };
    return starts("https://") || starts("http://") || starts("mailto:");
}

namespace {

bool Refuse(std::string_view url) {
    Log::Error("Shell: not opening \"" + std::string(url) + "\": only http, https and mailto addresses");
    return false;
}

}  // namespace

bool SdlShell::OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) return Refuse(url);
    if (SDL_OpenURL(std::string(url).c_str()) != 0) {
        Log::Error("Shell: could not open " + std::string(url) + " (" + SDL_GetError() + ")");
        return false;
    }
    return true;
}

std::string SdlShell::GetClipboardText() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return localClipboard;
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

bool SdlShell::SetClipboardText(std::string_view text) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        localClipboard = std::string(text);
        return true;
    }
    if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
        Log::Error(std::string("Shell: clipboard not set (") + SDL_GetError() + ")");
        return false;
    }
    return true;
}

bool FakeShell::OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) return Refuse(url);
    opened.emplace_back(url);
    return true;
}

}  // namespace eng
