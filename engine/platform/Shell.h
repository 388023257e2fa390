#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The desktop around the game: web pages and the clipboard. Injectable, with a fake for tests.
class Shell {
public:
    virtual ~Shell() = default;
    // Opens an http, https or mailto address, or a page shipped with the game, in the system's
    // browser; false (logged) otherwise.
    virtual bool OpenUrl(std::string_view url) = 0;
    virtual std::string GetClipboardText() = 0;
    virtual bool SetClipboardText(std::string_view text) = 0;

    // The folder of the pages shipped with the game: file addresses of regular files inside it open
    // too. None by default.
    void AllowLocalPages(std::filesystem::path folder) { localPages = std::move(folder); }
    const std::filesystem::path& LocalPages() const { return localPages; }

private:
    std::filesystem::path localPages;
};

// Web and mail addresses leave the game, never ones with control characters; so do file addresses
// of regular files inside `localPages` (symbolic links resolved), when a folder is given, and no
// other file address.
bool IsOpenableUrl(std::string_view url, const std::filesystem::path& localPages = {});
// The file address of a path ("file:///..."), absolute.
std::string FileUrl(const std::filesystem::path& path);

// Through SDL (SDL_OpenURL, the SDL clipboard). Without SDL video the clipboard stays in-process.
class SdlShell : public Shell {
public:
    bool OpenUrl(std::string_view url) override;
    std::string GetClipboardText() override;
    bool SetClipboardText(std::string_view text) override;

private:
    std::string localClipboard;
};

// Records what would have been opened; holds the clipboard in memory.
class FakeShell : public Shell {
public:
    bool OpenUrl(std::string_view url) override;
    std::string GetClipboardText() override { return clipboard; }
    bool SetClipboardText(std::string_view text) override {
        clipboard = std::string(text);
        return true;
    }

    std::vector<std::string> opened;
    std::string clipboard;
};

}  // namespace eng
