#include "engine/platform/Device.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cstdlib>

#ifndef KELDWYN_VERSION
#error "KELDWYN_VERSION comes from the CMake project version (engine/CMakeLists.txt)"
#endif

namespace eng {
namespace {

// POSIX order: the first of these that is set and not empty names the messages locale.
std::string EnvironmentLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return {};
}

}  // namespace

std::string LanguageName(std::string_view locale) {
    constexpr std::string_view fallback = "English";
    // "fr_FR.UTF-8@euro": the codeset and modifier say nothing about the language.
    const std::string id(locale.substr(0, locale.find_first_of(".@")));
    if (id.empty() || id == "C" || id == "POSIX") return std::string(fallback);
    const icu::Locale parsed(id.c_str());
    if (parsed.isBogus() || *parsed.getLanguage() == '\0') return std::string(fallback);
    icu::UnicodeString display;
    parsed.getDisplayLanguage(icu::Locale::getEnglish(), display);
    std::string name;
    display.toUTF8String(name);
    // ICU echoes the code back when it knows no name for it.
    return name.empty() || name == parsed.getLanguage() ? std::string(fallback) : name;
}

std::string_view AppVersion() {
    return KELDWYN_VERSION;
}

Device Device::FromSystem() {
    Device device;
    device.SetLanguage(LanguageName(EnvironmentLocale()));
    device.SetVersion(std::string(AppVersion()));
    return device;
}

}  // namespace eng
