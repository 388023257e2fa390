#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Shell.h"

namespace {

using eng::HapticPreset;

TEST(Haptics, PresetsPlayByNameWhenOnAndNothingIsFeltWhenOff) {
    eng::Haptics h;
    EXPECT_TRUE(h.Play("LightImpact"));
    EXPECT_TRUE(h.Play("soft"));
    EXPECT_TRUE(h.Play(HapticPreset::Success));
    EXPECT_EQ(h.Played(), (std::vector<HapticPreset>{HapticPreset::LightImpact, HapticPreset::SoftImpact,
                                                     HapticPreset::Success}));

    h.SetEnabled(false);
    EXPECT_FALSE(h.Play("heavy"));
    EXPECT_EQ(h.Played().size(), 3u);

    h.SetEnabled(true);
    eng::LogCapture log;
    EXPECT_FALSE(h.Play("thunder"));
    EXPECT_TRUE(log.Contains("thunder"));
    EXPECT_EQ(h.Played().size(), 3u);
}

TEST(Haptics, NamesParseInTheirCommonSpellings) {
    struct Case {
        const char* name;
        HapticPreset preset;
    };
    for (const Case c :
         {Case{"heavy_impact", HapticPreset::HeavyImpact}, Case{"Medium Impact", HapticPreset::MediumImpact},
          Case{"SELECTION", HapticPreset::Selection}, Case{"warning", HapticPreset::Warning}}) {
        EXPECT_EQ(eng::ParseHapticPreset(c.name), c.preset) << c.name;
    }
    EXPECT_FALSE(eng::ParseHapticPreset("impact").has_value());
}

TEST(Shell, OnlyWebAndMailAddressesOpen) {
    eng::FakeShell shell;
    eng::LogCapture log;
    EXPECT_TRUE(shell.OpenUrl("https://example.org/privacy"));
    EXPECT_TRUE(shell.OpenUrl("mailto:support@example.org"));
    for (const char* bad :
         {"file:///etc/passwd", "javascript:alert(1)", "https://", "https://a\nb", "/usr/bin/xterm"}) {
        EXPECT_FALSE(shell.OpenUrl(bad)) << bad;
    }
    EXPECT_EQ(shell.opened,
              (std::vector<std::string>{"https://example.org/privacy", "mailto:support@example.org"}));
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "not opening"), 5u);
}

TEST(Shell, ClipboardWithoutVideoStaysInProcess) {
    eng::SdlShell shell;
    EXPECT_TRUE(shell.SetClipboardText("ABC-123"));
    EXPECT_EQ(shell.GetClipboardText(), "ABC-123");
}

}  // namespace
