/*
 * Checks how a locale string becomes an English language name and how a Device takes its fields
 * from the system or from setters. The environment test builds up its variables with ScopedEnv
 * guards, whose nested scopes put back the outer values before the next check.
 */
#include "engine/platform/Device.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace eng {
namespace {

TEST(Device, LocaleNamesTheLanguageInEnglish) {
    // Only the part before the first separator counts, whether that is an underscore, dot, at sign
    // or hyphen. Empty, unknown and malformed locales fall back to English.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"en_US.UTF-8", "English"},
        {"fr_FR.UTF-8", "French"},
        {"de_DE@euro", "German"},
        {"pt_BR", "Portuguese"},
        {"zh_CN.GB18030", "Chinese"},
        {"ja", "Japanese"},
        {"es-419", "Spanish"},
        {"", "English"},
        {"C", "English"},
        {"C.UTF-8", "English"},
        {"POSIX", "English"},
        {"qq_ZZ", "English"},
        {"!!", "English"},
    };
    for (const auto& [locale, name] : cases) {
        SCOPED_TRACE(locale);
        EXPECT_EQ(LanguageName(locale), name);
    }
}

// Restores an environment variable after the test changed it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        // The old value is copied before setenv, which may invalidate the pointer from getenv. An
        // empty optional means the variable was unset, which differs from set but empty.
        if (const char* old = std::getenv(name)) saved = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { saved ? setenv(name, saved->c_str(), 1) : unsetenv(name); }

private:
    // Not copied, so the name must outlive the guard; the tests pass literals.
    const char* name;
    std::optional<std::string> saved;
};

TEST(Device, FromSystemReadsTheEnvironmentInPosixOrder) {
    // LC_ALL outranks the other two, so one inherited from the caller's environment has to go
    // first.
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv messages("LC_MESSAGES", "de_DE.UTF-8");
    ScopedEnv lang("LANG", "fr_FR.UTF-8");
    EXPECT_EQ(Device::FromSystem().Language(), "German");
    {
        ScopedEnv override("LC_ALL", "it_IT.UTF-8");
        EXPECT_EQ(Device::FromSystem().Language(), "Italian");
    }
    {
        // An empty variable counts as unset, so the lookup moves on to LANG.
        ScopedEnv emptyMessages("LC_MESSAGES", "");
        EXPECT_EQ(Device::FromSystem().Language(), "French");
    }
    const Device device = Device::FromSystem();
    EXPECT_EQ(device.Version(), AppVersion());
    EXPECT_FALSE(AppVersion().empty());
    EXPECT_EQ(device.Screen(), ScreenSize{});
}

TEST(Device, FieldsAreSettableForTests) {
    Device device;
    EXPECT_EQ(device.Language(), "English");
    device.SetLanguage("French");
    device.SetVersion("1.2.3");
    device.SetScreen({1920, 1080});
    EXPECT_EQ(device.Language(), "French");
    EXPECT_EQ(device.Version(), "1.2.3");
    EXPECT_EQ(device.Screen(), (ScreenSize{1920, 1080}));
}

}  // namespace
}  // namespace eng
