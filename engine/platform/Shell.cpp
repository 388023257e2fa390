/*
 * Decides which addresses may leave the game, then hands the accepted ones to SDL or, in the fake,
 * to a list. Both shells ask IsOpenableUrl first and end in Refuse when it says no, so a test
 * meets the same refusals as a player. File addresses take the longer way through IsLocalPage,
 * which needs the folder given to AllowLocalPages. The clipboard goes through SDL while its video
 * part is running and otherwise to a string the shell holds.
 */
#include "engine/platform/Shell.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr std::string_view kFileScheme = "file://";

// A file address names a regular file inside the folder, once every link and ".." is resolved.
// Addresses with escapes, queries or fragments are not read: the shipped pages need none.
bool IsLocalPage(std::string_view url, const std::filesystem::path& folder) {
    // The size check leaves at least one character after the scheme, which path.front() below
    // needs.
    if (folder.empty() || url.size() <= kFileScheme.size()) return false;
    const std::string_view path = url.substr(kFileScheme.size());
    if (path.front() != '/' || path.find_first_of("%?#\\") != std::string_view::npos) return false;
    std::error_code error;
    const std::filesystem::path file = std::filesystem::canonical(std::filesystem::path(path), error);
    if (error || !std::filesystem::is_regular_file(file, error) || error) return false;
    const std::filesystem::path root = std::filesystem::canonical(folder, error);
    if (error) return false;
    // Whole path components are compared, not characters: with the root /game/pages, the file
    // /game/pages-old/a.html differs at "pages" and is refused.
    const auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    return rootEnd == root.end() && fileAt != file.end();
}

bool Refuse(std::string_view url) {
    Log::Error("Shell: not opening \"" + std::string(url) +
               "\": only http, https and mailto addresses and the game's own pages");
    return false;
}

}  // namespace

bool IsOpenableUrl(std::string_view url, const std::filesystem::path& localPages) {
    if (std::any_of(url.begin(), url.end(),
                    [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) != 0; }))
        return false;
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto starts = [&](std::string_view p) { return lower.rfind(p, 0) == 0 && url.size() > p.size(); };
    if (starts("https://") || starts("http://") || starts("mailto:")) return true;
    return url.rfind(kFileScheme, 0) == 0 && IsLocalPage(url, localPages);
}

std::string FileUrl(const std::filesystem::path& path) {
    return std::string(kFileScheme) + std::filesystem::absolute(path).lexically_normal().string();
}

bool SdlShell::OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url, LocalPages())) return Refuse(url);
    if (SDL_OpenURL(std::string(url).c_str()) != 0) {
        Log::Error("Shell: could not open " + std::string(url) + " (" + SDL_GetError() + ")");
        return false;
    }
    return true;
}

std::string SdlShell::GetClipboardText() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return localClipboard;
    char* text = SDL_GetClipboardText();
    // SDL's buffer belongs to the caller, so the text is copied before it is freed; null becomes
    // an empty string.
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
    if (!IsOpenableUrl(url, LocalPages())) return Refuse(url);
    opened.emplace_back(url);
    return true;
}

}  // namespace eng
