#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/Json.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/Scripts/Canvas/GameScene/Game/GamePage.h"
#include "game/Scripts/Canvas/GameScene/Game/UnitCard.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Session/Save/SaveManager.h"
#include "game/Tuto/TutoClickPopup.h"
#include "game/Tuto/TutoInfoPopup.h"
#include "game/Tuto/TutorialSumoningStep.h"
#include "tests/e2e/OnScreenBattle.h"
#include "tests/support/OpensslSave.h"

namespace e2e {

namespace core = selvane::keldwyn::core;
namespace ui = selvane::keldwyn::ui;
using EState = GameManager::EState;

// A battle played in an offscreen window with taps pushed to SDL as a finger would make them, its
// save kept in a preferences file in a data folder of its own.
class PlayedOnScreen : public OnScreenBattle {
protected:
    static constexpr int kWidth = 1280, kHeight = 720;
    // A tenth of a second a frame: at double speed, the ten physics steps a frame may take.
    static constexpr float kStep = 0.1f;

    void Start(int stage) {
        // Of this process alone: other checkouts run the same tests at the same time.
        dataDir = std::filesystem::temp_directory_path() /
                  ("keldwyn-e2e-data-" + std::to_string(getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        eng::Random::Global().Seed(1);
        pastTheLessons = false;  // a newcomer, who meets each lesson where it comes
        Open("Keldwyn e2e", kWidth, kHeight,
             std::make_unique<eng::SqlitePreferences>((dataDir / "preferences.db").string()), stage);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    GameManager* Match() { return GameManager::Instance(); }
    ui::GamePage& Page() { return *world.FindObject("GamePage")->Get<ui::GamePage>(); }
    void Steps(int n) { test_support::StepFrames(world, n, kStep); }

    // A finger down on the element's centre in one frame and up in the next.
    void Tap(const eng::Object& element) {
        const eng::ui::Rect r = element.Get<eng::ui::RectTransform>()->ScreenRect();
        SDL_Event e{};
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 7;
        e.tfinger.x = (r.x + r.width / 2) / kWidth;
        e.tfinger.y = 1 - (r.y + r.height / 2) / kHeight;  // SDL's rows run from the top
        e.type = SDL_FINGERDOWN;
        SDL_PushEvent(&e);
        Steps(1);
        e.type = SDL_FINGERUP;
        SDL_PushEvent(&e);
        Steps(1);
    }
    eng::Object& Named(const std::string& name) {
        eng::Object* o = world.FindObject(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }

    // The lesson on screen, as a player meets it: the summoning lesson's card, the tap marker, or
    // the page's Continue once the page takes it. False when no lesson is shown.
    bool TapLesson() {
        for (core::TutorialSumoningStep* step : world.FindAll<core::TutorialSumoningStep>())
            if (step->IsActive() && step->card) {
                Tap(step->card->Owner());
                return true;
            }
        for (ui::TutoClickPopup* marker : world.FindAll<ui::TutoClickPopup>())
            if (marker->IsActive() && !marker->Owner().IsDestroying() && marker->clickTransform) {
                Tap(marker->clickTransform->Owner());
                return true;
            }
        for (core::TutoInfoPopup* page : world.FindAll<core::TutoInfoPopup>())
            if (page->IsActive() && !page->Owner().IsDestroying()) {
                if (page->canBeClosed) {
                    const auto* button = page->Owner().GetInChildren<eng::ui::Button>();
                    Tap(button ? button->Owner() : page->Owner());
                } else {
                    Steps(1);
                }
                return true;
            }
        return false;
    }

    // At double speed, while the match runs, for at most `seconds` and until `done` holds: every
    // second of game time, a tap on the dearest card the elixir pays for.
    void Play(
        float seconds, const std::function<bool()>& done = [] { return false; }) {
        for (int i = 0; i < 10 && Match()->CurrentState() <= EState::Starting; ++i)
            Steps(1);
        ASSERT_TRUE(Match()->IsRunning());
        if (Match()->TimeScaleLevel() != 2) Tap(Named("TimeScaleBtn"));
        ASSERT_EQ(Match()->TimeScaleLevel(), 2);
        const double end = world.GetTime().time + seconds;
        while (Match()->IsRunning() && world.GetTime().time < end && !done()) {
            if (TapLesson()) continue;
            const float elixir = Match()->HumanPlayer()->PlayerElixirModule()->CurrentValue();
            ui::UnitCard* dearest = nullptr;
            for (ui::UnitCard* card : Page().GetCards())
                if (card->GameElixirCost() <= elixir &&
                    (!dearest || card->GameElixirCost() > dearest->GameElixirCost()))
                    dearest = card;
            if (dearest) Tap(dearest->Owner());
            for (int i = dearest ? 2 : 0; i < 5 && !done(); ++i)
                Steps(1);
        }
    }

    // The save as stored in the data folder, decrypted by the openssl command line.
    eng::Json StoredSave() {
        eng::SqlitePreferences store((dataDir / "preferences.db").string());
        const auto text = test_support::DecryptWithOpenssl(store.GetString(core::SaveManager::SaveKey),
                                                           core::SaveManager::ConfiguredKey(), dataDir);
        EXPECT_TRUE(text.has_value());
        return text ? eng::Json::parse(*text) : eng::Json{};
    }

    static bool Gold(glm::ivec3 c) { return c.r > 200 && c.g > 150 && c.g < 225 && c.b < 110; }
    static bool Green(glm::ivec3 c) { return c.g > 130 && c.g > c.r + 50 && c.g > c.b + 50; }

    std::filesystem::path dataDir;
};

}  // namespace e2e
