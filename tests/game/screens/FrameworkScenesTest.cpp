#include <memory>

#include <gtest/gtest.h>

#include "content/scenes/Framework.h"
#include "engine/core/Engine.h"
#include "engine/platform/Preferences.h"
#include "game/Scripts/Canvas/GUIManager.h"
#include "game/Scripts/Canvas/GlobalCanvas/CurtainAnimator.h"
#include "game/Scripts/Canvas/GlobalCanvas/GlobalCanvas.h"
#include "game/Scripts/Session/SessionManager.h"

namespace selvane::keldwyn::core {
namespace {

TEST(FrameworkScenes, ChangeBehindTheCurtainWhilePagesArePlaceholders) {
    eng::World world;
    world.Provide<eng::Preferences>(std::make_unique<eng::MemoryPreferences>());
    for (ESceneName scene : {ESceneName::LoadingScene, ESceneName::MenuScene, ESceneName::GameScene})
        world.RegisterScene(std::string(SceneName(scene)),
                            [scene](eng::World& w) { content::BuildFramework(w, scene); });
    world.LoadSceneNow("LoadingScene");
    world.Step(0.016f);
    SessionManager* session = SessionManager::Instance();
    ASSERT_NE(session, nullptr);
    auto* curtain = ui::GlobalCanvas::Instance();
    auto* cover = curtain->laodingAnimator->cover.Get();

    for (ESceneName next : {ESceneName::MenuScene, ESceneName::GameScene, ESceneName::LoadingScene}) {
        session->GoToScene(next);
        for (int i = 0; i < 30; ++i)
            world.Step(0.016f);
        EXPECT_TRUE(cover->IsActive()) << "the curtain covers the change";
        for (int i = 0; i < 120; ++i)
            world.Step(0.016f);
        EXPECT_EQ(world.ActiveScene(), SceneName(next));
        ASSERT_NE(ui::GUIManager::Instance(), nullptr);
        ASSERT_NE(ui::GUIManager::Instance()->CurrentPage(), nullptr);
        EXPECT_EQ(ui::GUIManager::Instance()->CurrentPage()->Owner().Name(),
                  std::string(SceneName(next)) + "Page");
        EXPECT_TRUE(ui::GUIManager::Instance()->Interactable());
        EXPECT_FALSE(cover->IsActive());
        EXPECT_EQ(SessionManager::Instance(), session);
        EXPECT_EQ(ui::GlobalCanvas::Instance(), curtain);
    }
}

}  // namespace
}  // namespace selvane::keldwyn::core
