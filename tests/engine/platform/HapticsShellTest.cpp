/*
 * Checks that haptic presets are found by name and recorded when played, and that a shell opens
 * only the addresses it should. FakeShell keeps the opened addresses in a list and refusals are
 * counted in the captured log, so each shell test can check both sides. The local page test works
 * on a real folder tree, because its cases depend on what the file system holds.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Shell.h"

namespace {

using eng::HapticPreset;

TEST(Haptics, PresetsPlayByNameWhenOnAndNothingIsFeltWhenOff) {
    eng::Haptics h;
    // "LightImpact" is the full name while "soft" leaves out the suffix; both must resolve to an
    // impact preset.
    EXPECT_TRUE(h.Play("LightImpact"));
    EXPECT_TRUE(h.Play("soft"));
    EXPECT_TRUE(h.Play(HapticPreset::Success));
    EXPECT_EQ(h.Played(), (std::vector<HapticPreset>{HapticPreset::LightImpact, HapticPreset::SoftImpact,
                                                     HapticPreset::Success}));

    h.SetEnabled(false);
    // A disabled call returns false and leaves the record as it was, so the count stays at three.
    EXPECT_FALSE(h.Play("heavy"));
    EXPECT_EQ(h.Played().size(), 3u);

    h.SetEnabled(true);
    eng::LogCapture log;
    // With haptics on again, the refusal can only come from the unknown name, which must also
    // appear in the log.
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
    // The suffix alone does not say which impact is meant, so it gives no preset.
    EXPECT_FALSE(eng::ParseHapticPreset("impact").has_value());
}

TEST(Shell, OnlyWebAndMailAddressesOpen) {
    eng::FakeShell shell;
    eng::LogCapture log;
    EXPECT_TRUE(shell.OpenUrl("https://example.org/privacy"));
    EXPECT_TRUE(shell.OpenUrl("mailto:support@example.org"));
    // Besides the foreign schemes, the list holds a web address with no host, one with a line
    // break and a bare path. Each must log one error, hence the count of five.
    for (const char* bad :
         {"file:///etc/passwd", "javascript:alert(1)", "https://", "https://a\nb", "/usr/bin/xterm"}) {
        EXPECT_FALSE(shell.OpenUrl(bad)) << bad;
    }
    EXPECT_EQ(shell.opened,
              (std::vector<std::string>{"https://example.org/privacy", "mailto:support@example.org"}));
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "not opening"), 5u);
}

// The game's own pages open as file addresses, but only regular files inside their folder.
TEST(Shell, LocalPagesOpenOnlyInsideTheirFolder) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run side by side out of each other's folder.
    // Whatever an earlier run with the same id left behind is cleared first.
    const fs::path root = fs::temp_directory_path() / ("keldwyn-shell-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "pages" / "help");
    std::ofstream(root / "pages" / "privacy.html") << "<p>ok</p>";
    std::ofstream(root / "pages" / "help" / "faq.html") << "<p>ok</p>";
    std::ofstream(root / "secret.txt") << "no";
    // The link lies inside the allowed folder but its target does not, so comparing the path text
    // alone would let it through.
    fs::create_symlink(root / "secret.txt", root / "pages" / "link.html");
    eng::FakeShell shell;
    eng::LogCapture log;
    // This refusal comes before any folder is allowed. It is the extra one in the final log count,
    // 10 bad addresses + 1 = 11, so the capture must already exist here.
    EXPECT_FALSE(shell.OpenUrl(eng::FileUrl(root / "pages" / "privacy.html"))) << "no folder allowed yet";
    // From here on the same privacy page that was just refused must open.
    shell.AllowLocalPages(root / "pages");
    const std::string base = eng::FileUrl(root / "pages");
    for (const std::string& good : {base + "/privacy.html", base + "/help/faq.html"})
        EXPECT_TRUE(shell.OpenUrl(good)) << good;
    const std::string bad[] = {
        base,                               // the folder itself
        base + "/help",                     // a folder inside
        base + "/missing.html",             // nothing there
        base + "/../secret.txt",            // out through ..
        base + "/link.html",                // out through a link
        base + "/privacy.html?x=1",         // a query
        base + "/privacy%2ehtml",           // an escape
        "file://pages/privacy.html",        // not absolute
        eng::FileUrl(root / "secret.txt"),  // beside the folder
        "file:///etc/passwd",
    };
    for (const std::string& url : bad)
        EXPECT_FALSE(shell.OpenUrl(url)) << url;
    EXPECT_EQ(shell.opened.size(), 2u);
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "not opening"), std::size(bad) + 1);
    fs::remove_all(root);
}

TEST(Shell, ClipboardWithoutVideoStaysInProcess) {
    eng::SdlShell shell;
    // The test starts no video, so the text has to be held by the shell itself to be read back.
    EXPECT_TRUE(shell.SetClipboardText("ABC-123"));
    EXPECT_EQ(shell.GetClipboardText(), "ABC-123");
}

}  // namespace
