/*
 * Opens the menu scene by way of the loading scene and checks that its height tiles are still
 * climbing shortly afterwards and rest on their target heights seconds later.
 */
#include <gtest/gtest.h>

#include <vector>

#include "content/Scenes.h"
#include "content/Setup.h"
#include "engine/core/Engine.h"
#include "game/Scripts/Canvas/MenuScene/AdventurePage/AutoTileHeight.h"
#include "game/Scripts/Canvas/MenuScene/AdventurePage/TileHeightManager.h"
#include "tests/support/Frames.h"

namespace {

namespace core = selvane::keldwyn::core;

TEST(AdventureMapTiles, TheMapsHillsRiseFromBelowOntoTheirHeightsWhenTheHomeSceneOpens) {
    eng::World world;
    content::InstallEngineServices(world);
    ASSERT_TRUE(content::RegisterScenes(world));
    ASSERT_TRUE(world.LoadSceneNow("LoadingScene"));
    ASSERT_TRUE(world.LoadSceneNow("MenuScene"));
    EXPECT_NE(core::TileHeightManager::Instance(), nullptr);
    const std::vector<core::AutoTileHeight*> tiles = world.FindAll<core::AutoTileHeight>();
    // Guards the loops below, which would pass on an empty list.
    ASSERT_GT(tiles.size(), 20u);
    test_support::StepFrames(world, 6, 1.0f / 30);
    // Each tile strictly below its target adds 1, so the sum equals the list's size only when none
    // has arrived.
    int rising = 0;
    for (const core::AutoTileHeight* tile : tiles)
        rising += tile->Owner().Position().y < tile->targetHeight ? 1 : 0;
    EXPECT_EQ(rising, static_cast<int>(tiles.size())) << "a fifth of a second in, every tile is still rising";
    // The time adds to the 0.2 s already stepped, so the tiles are read about 3.2 s in.
    test_support::StepSeconds(world, 3, 1.0f / 30);
    for (const core::AutoTileHeight* tile : tiles) {
        EXPECT_FLOAT_EQ(tile->Owner().Position().y, tile->targetHeight) << tile->Owner().Position().x;
        EXPECT_FALSE(tile->goingToOvershoot);
    }
}

}  // namespace
