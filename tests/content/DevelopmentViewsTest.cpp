#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "content/Setup.h"
#include "engine/core/Engine.h"
#include "tests/support/Frames.h"

namespace {

// A battle set up as the game does, with the development overlays asked for or not (one at a time:
// the scenes' managers are single instances).
struct GameRun {
    explicit GameRun(bool developmentViews) {
        content::EngineOptions options;
        options.developmentViews = developmentViews;
        content::InstallEngineServices(world, std::move(options));
        EXPECT_TRUE(content::RegisterScenes(world));
        EXPECT_TRUE(content::StartBattle(world, 1));
        test_support::StepFrames(world, 3, 1.0f / 30);
    }
    bool Has(const char* name) const { return world.FindObject(name) != nullptr; }

    eng::LogCapture log;
    eng::World world;
};

TEST(DevelopmentViews, ShowOnlyInADevelopmentBuildRunWithThemAskedFor) {
    {
        const GameRun plain(false);
        EXPECT_FALSE(plain.Has("DevelopmentCanvas"));
        EXPECT_FALSE(plain.Has("DebugVibration"));
    }
    const GameRun asked(true);
#if KELDWYN_DEVELOPMENT
    EXPECT_TRUE(asked.Has("DevelopmentCanvas"));
    EXPECT_TRUE(asked.Has("FPS"));
    EXPECT_TRUE(asked.Has("DebugVibration"));
#else
    // A release build has no overlay to show and no button that could start the save again.
    EXPECT_FALSE(asked.Has("DevelopmentCanvas"));
    EXPECT_FALSE(asked.Has("DebugVibration"));
    EXPECT_TRUE(asked.log.Contains("This build has no development overlays"));
#endif
}

}  // namespace
