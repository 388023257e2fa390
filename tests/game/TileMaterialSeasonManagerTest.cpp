/*
 * Checks that a tile swaps its material for the one the level has published for its kind. The
 * level's materials are static fields, so each case sets them before the tile's first frame, where
 * the swap takes place.
 */
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "game/Scripts/Game/GameManager/LevelManager.h"
#include "game/Scripts/Game/GameManager/TileMaterialSeasonManager.h"

namespace selvane::keldwyn::core {
namespace {

TEST(TileMaterialSeasonManagerTest, ATileTakesTheLevelsMaterialOfItsKindAtItsFirstFrame) {
    const eng::MaterialRef own = eng::MakeMaterial("Own"), ground = eng::MakeMaterial("Ground"),
                           water = eng::MakeMaterial("Water");
    struct Case {
        TileMaterialSeasonManager::EType type;
        bool renderer;
        bool published;
        const char* expected;
    };
    // The tile keeps its own material when its kind is unknown, as with 7, or when nothing is
    // published. The last case has no renderer: it passes if the step gets through without one.
    const Case cases[] = {
        {TileMaterialSeasonManager::EType::Environement, true, true, "Ground"},
        {TileMaterialSeasonManager::EType::Water, true, true, "Water"},
        {static_cast<TileMaterialSeasonManager::EType>(7), true, true, "Own"},
        {TileMaterialSeasonManager::EType::Water, true, false, "Own"},
        {TileMaterialSeasonManager::EType::Water, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        LevelManager::EnvironmentMaterial = c.published ? ground : nullptr;
        LevelManager::WaterMaterial = c.published ? water : nullptr;
        eng::World world;
        eng::Object& tile = world.Create("Tile");
        if (c.renderer) tile.Add<eng::MeshRenderer>(eng::Mesh::Shared(eng::PrimitiveType::Plane), own);
        tile.Add<TileMaterialSeasonManager>().type = c.type;
        world.Step(0.1f);
        if (c.renderer) {
            EXPECT_EQ(tile.Get<eng::MeshRenderer>()->SharedMaterial()->Name(), c.expected);
        }
    }
    // Static fields outlast the test, so they are cleared to keep these materials out of later
    // ones.
    LevelManager::EnvironmentMaterial = LevelManager::WaterMaterial = nullptr;
}

}  // namespace
}  // namespace selvane::keldwyn::core
