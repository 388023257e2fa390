/*
 * Builds the framework scenes in a World and steps them, to check that a scene change happens
 * behind the curtain and that the right texts end up on screen. Each scene is registered by name
 * with a builder; LoadSceneNow opens the first, and later changes go through
 * SessionManager::GoToScene and need frames to finish. The session manager and the global canvas
 * stay the same objects across changes, while the GUIManager is looked up again after each one.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "content/Setup.h"
#include "content/interface/Framework.h"
#include "engine/core/Engine.h"
#include "engine/loc/Localization.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/Scripts/Canvas/GUIManager.h"
#include "game/Scripts/Canvas/GlobalCanvas/CurtainAnimator.h"
#include "game/Scripts/Canvas/GlobalCanvas/GlobalCanvas.h"
#include "game/Scripts/Session/SessionManager.h"
#include "tests/support/Frames.h"

namespace selvane::keldwyn::core {
namespace {

TEST(FrameworkScenes, ChangeBehindTheCurtainWhilePagesArePlaceholders) {
    eng::World world;
    content::InstallEngineServices(world);
    // The builder runs later, when its scene is loaded, so it captures the loop variable by value.
    for (ESceneName scene : {ESceneName::LoadingScene, ESceneName::MenuScene, ESceneName::GameScene})
        world.RegisterScene(std::string(SceneName(scene)),
                            [scene](eng::World& w) { content::BuildFramework(w, scene); });
    world.LoadSceneNow("LoadingScene");
    world.Step(0.016f);
    SessionManager* session = SessionManager::Instance();
    ASSERT_NE(session, nullptr);
    auto* curtain = ui::GlobalCanvas::Instance();
    auto* cover = curtain->laodingAnimator->cover.Get();

    // Ends on the starting scene, so going back to a scene that was left is covered too.
    for (ESceneName next : {ESceneName::MenuScene, ESceneName::GameScene, ESceneName::LoadingScene}) {
        session->GoToScene(next);
        // 30 frames are 0.48 s, when the cover must be up. The next 120 bring the total to 2.4 s,
        // by when the new page is open and the cover gone.
        test_support::StepFrames(world, 30, 0.016f);
        EXPECT_TRUE(cover->IsActive()) << "the curtain covers the change";
        test_support::StepFrames(world, 120, 0.016f);
        EXPECT_EQ(world.ActiveScene(), SceneName(next));
        ASSERT_NE(ui::GUIManager::Instance(), nullptr);
        ASSERT_NE(ui::GUIManager::Instance()->CurrentPage(), nullptr);
        EXPECT_EQ(ui::GUIManager::Instance()->CurrentPage()->Owner().Name(),
                  std::string(SceneName(next)) + "Page");
        EXPECT_TRUE(ui::GUIManager::Instance()->Interactable());
        EXPECT_FALSE(cover->IsActive());
        // The same pointers as before the change: both outlive the scene that first made them.
        EXPECT_EQ(SessionManager::Instance(), session);
        EXPECT_EQ(ui::GlobalCanvas::Instance(), curtain);
    }
}

// The texts of the draw list, in draw order, with where they are drawn.
std::vector<std::pair<std::string, eng::ui::Rect>> DrawnTexts(eng::World& world) {
    auto& events = eng::ui::EventSystem::Of(world);
    events.Refresh();
    std::vector<std::pair<std::string, eng::ui::Rect>> out;
    // Texts with zero alpha are skipped, because they are listed but cannot be seen. The cast to
    // Text relies on the Kind check before it.
    for (const eng::ui::DrawItem& item : events.DrawList())
        if (item.graphic->Kind() == eng::ui::GraphicKind::Text && item.color.a > 0)
            out.emplace_back(static_cast<const eng::ui::Text*>(item.graphic)->DisplayedText(), item.bounds);
    return out;
}

TEST(FrameworkScenes, PagesAndCurtainDrawLocalisedTextsOnScreenWithTheCurtainOnTop) {
    eng::World world;
    content::InstallEngineServices(world);
    for (ESceneName scene : {ESceneName::LoadingScene, ESceneName::MenuScene})
        world.RegisterScene(std::string(SceneName(scene)),
                            [scene](eng::World& w) { content::BuildFramework(w, scene); });
    world.LoadSceneNow("LoadingScene");
    world.Step(0.016f);
    const eng::ui::Rect screen{0, 0, 1920, 1080};
    auto texts = DrawnTexts(world);
    // Exactly the title and the line under it: an open curtain must add no visible text. Fatal, as
    // both are indexed next.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].first, "Keldwyn");
    EXPECT_EQ(texts[1].first, "This screen is on its way.");
    for (const auto& [text, bounds] : texts) {
        // Cutting the bounds to the screen changes nothing only if they lie fully inside it.
        EXPECT_EQ(bounds.Intersect(screen), bounds) << text;
        EXPECT_NEAR(bounds.Center().x, 960, 1) << text;
    }
    // Y grows upwards, so the larger value is the higher line.
    EXPECT_GT(texts[0].second.y, texts[1].second.y) << "the title sits above the line under it";

    SessionManager::Instance()->GoToScene(ESceneName::MenuScene);
    test_support::StepFrames(world, 30, 0.016f);
    texts = DrawnTexts(world);
    ASSERT_FALSE(texts.empty());
    // The last text drawn lies on top, so the curtain's text covers those of the page.
    EXPECT_EQ(texts.back().first, "Loading...");

    // The language changes while the curtain is still up. After 150 frames, 2.4 s, the menu title
    // must be in French and the curtain's text gone.
    eng::loc::Localization::Of(world).SetSelectedLocale("fr");
    test_support::StepFrames(world, 150, 0.016f);
    texts = DrawnTexts(world);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].first, "Accueil");
}

}  // namespace
}  // namespace selvane::keldwyn::core
