/*
 * Checks who holds the single instance of a type when scenes are loaded and unloaded. An instance
 * kept across scenes has to win over a copy that a new scene brings along, while one tied to its
 * scene must disappear with it. Instance() can therefore return null between scenes, and callers
 * have to expect that.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/Scripts/Utils/KeepAcrossScenes.h"
#include "game/Scripts/Utils/SceneSingleton.h"

namespace {

using selvane::keldwyn::core::KeepAcrossScenes;
using selvane::keldwyn::core::SceneSingleton;

// The base is a template over the derived type, so these two types hold separate instances and
// cannot disturb each other.
struct SessionLike : SceneSingleton<SessionLike> {};
struct PerScene : SceneSingleton<PerScene> {};

TEST(SceneSingleton, ALaterDuplicateRemovesItselfAndTheFirstStays) {
    eng::World world;
    eng::Object& keeper = world.Create("Session");
    auto& first = keeper.Add<SessionLike>();
    keeper.Add<KeepAcrossScenes>();
    world.RegisterScene("A", [](eng::World& w) { w.Create("SessionAgain").Add<SessionLike>(); });
    world.Step(0.016f);  // KeepAcrossScenes marks at the first frame
    ASSERT_TRUE(world.LoadSceneNow("A"));
    EXPECT_EQ(SessionLike::Instance(), &first);
    world.Step(0.016f);
    EXPECT_EQ(SessionLike::Instance(), &first);
    EXPECT_EQ(world.FindObject("SessionAgain"), nullptr) << "the duplicate's whole object is gone";
    EXPECT_NE(world.FindObject("Session"), nullptr);
}

TEST(SceneSingleton, APerSceneManagerIsAbsentOnceItsSceneIsUnloadedUntilTheNextOneRegisters) {
    eng::World world;
    // A non-null marker that is never dereferenced: reading null afterwards proves that B's
    // builder ran and found no instance.
    PerScene* seenDuringBuild = reinterpret_cast<PerScene*>(1);
    world.RegisterScene("A", [](eng::World& w) { w.Create("Manager").Add<PerScene>(); });
    world.RegisterScene("B", [&](eng::World& w) {
        seenDuringBuild = PerScene::Instance();  // the old scene is gone, the new manager not yet created
        w.Create("Manager").Add<PerScene>();
    });
    EXPECT_EQ(PerScene::Instance(), nullptr);
    world.LoadSceneNow("A");
    PerScene* first = PerScene::Instance();
    ASSERT_NE(first, nullptr);
    world.LoadSceneNow("B");
    EXPECT_EQ(seenDuringBuild, nullptr);
    ASSERT_NE(PerScene::Instance(), nullptr);
    // Compared by owner, since the new manager may reuse the old one's address.
    EXPECT_EQ(&PerScene::Instance()->Owner(), world.FindObject("Manager"));
}

}  // namespace
