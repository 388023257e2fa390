#pragma once

#include <string>
#include <string_view>

namespace eng {

struct ScreenSize {
    int width = 0;
    int height = 0;

    bool operator==(const ScreenSize&) const = default;
};

// What the game asks of the device. FromSystem reads the real values; tests build one and set its fields.
class Device {
public:
    // Language from the environment (LC_ALL, LC_MESSAGES, LANG), the build's version, no screen yet.
    static Device FromSystem();

    // The device language's English name, e.g. "English" or "French".
    const std::string& Language() const { return language; }
    void SetLanguage(std::string name) { language = std::move(name); }
    // The application version text, e.g. "0.1.0".
    const std::string& Version() const { return version; }
    void SetVersion(std::string text) { version = std::move(text); }
    // In pixels; the window sets it when it opens or resizes.
    ScreenSize Screen() const { return screen; }
    void SetScreen(ScreenSize size) { screen = size; }

private:
    std::string language = "English";
    std::string version = "0.0.0";
    ScreenSize screen;
};

// The English name of a locale's language: "fr_FR.UTF-8" -> "French". "English" for an empty,
// "C" or "POSIX" locale and for a language that has no English name.
std::string LanguageName(std::string_view locale);

// The application version this build was made from.
std::string_view AppVersion();

}  // namespace eng
