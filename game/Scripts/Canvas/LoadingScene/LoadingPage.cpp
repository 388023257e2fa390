/*
 * Takes the player from the first scene into the game, with the loading bar as the driver. Start
 * begins the Loading routine at once or when the legal popup closes; the routine only sets bar
 * targets, and the bar's maximum event triggers GoToFirstScene. Update counts the time on screen,
 * which the routine reads before it lets the bar fill.
 */
#include "game/Scripts/Canvas/LoadingScene/LoadingPage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/Preferences.h"
#include "game/Scripts/Cloud/CloudManager.h"
#include "game/Scripts/Game/GameManager/GameData.h"
#include "game/Scripts/Session/Save/SaveController.h"
#include "game/Scripts/Session/SessionManager.h"
#include "game/Scripts/Utils/Constants.h"

namespace selvane::keldwyn::core {

namespace {

// The chain's progress takes the first half of the bar.
constexpr float kChainShare = 0.5f;
constexpr float kChainEnded = 0.9f;

bool LegalAccepted(const eng::World& world) {
    const auto* preferences = world.Find<eng::Preferences>();
    // A missing store counts as not accepted, so the popup is shown.
    return preferences && preferences->GetInt(Constants::PlayerPrefLegalKey, 0) != 0;
}

}  // namespace

void LoadingPage::Start() {
    Page::Start();
    if (ui::SmoothSlider* bar = smoothSlider.Get()) bar->SetValue(0, false);
    if (eng::ui::Text* text = loadindValueText.Get()) text->text = "0%";
    if (LegalAccepted(GetWorld())) {
        StartLoading();
    } else if (ui::LegalPopup* popup = CreateNewPopup<ui::LegalPopup>(pfLegalPopup)) {
        // The action id is ignored: any close starts the loading, whether or not the terms were
        // accepted.
        popup->OnClose().Add(this, [this](int) { StartLoading(); });
    } else {
        StartLoading();  // no popup to ask with (logged): the game must still start
    }
    if (ui::SmoothSlider* bar = smoothSlider.Get()) bar->OnMaxEvent.Add(this, [this] { GoToFirstScene(); });
}

void LoadingPage::Update() {
    if (const ui::SmoothSlider* bar = smoothSlider.Get()) {
        if (eng::ui::Text* text = loadindValueText.Get()) {
            // Halves to the even neighbour; a full bar still reads 99.
            const double percent = std::min(99.0, std::nearbyint(bar->GetNormalizedValue() * 100.0));
            text->text = std::to_string(static_cast<int>(percent)) + "%";
        }
    }
    // Counts from the page's first update, so time spent on the legal popup is part of the minimum
    // duration.
    loadingDuration += GetWorld().DeltaTime();
}

void LoadingPage::StartLoading() {
    if (ui::SmoothSlider* bar = smoothSlider.Get()) bar->SetValue(0, false);
    // Kept equal to the bar's reset value, so that SetBarTarget compares against where the bar
    // really is.
    barTarget = 0;
    StartRoutine(Loading());
}

void LoadingPage::SetBarTarget(float value) {
    // Each new target restarts the bar's move and its start delay, so only a change is passed on.
    if (value == barTarget) return;
    barTarget = value;
    if (ui::SmoothSlider* bar = smoothSlider.Get()) bar->SetValue(value, true);
}

eng::Routine LoadingPage::Loading() {
    const eng::Ref<cloud::CloudManager> cloud = cloud::CloudManager::Instance();
    if (cloud && cloud->Enabled()) {
        cloud->StartProcess();
        // The manager is checked again after each frame because it may be gone by then, which also
        // ends the wait. A chain value of 0.4 puts the bar's target at 0.4 * 0.5 = 0.2.
        while (cloud && cloud->LoadingValue() != 1.0f) {
            SetBarTarget(cloud->LoadingValue() * kChainShare);
            co_await eng::NextFrame();
        }
    } else {
        SetBarTarget(kChainShare);
    }
    co_await eng::Seconds(PauseAfterChain);
    SetBarTarget(kChainEnded);
    // Holds the target at 0.9 until the minimum has passed; a slow chain has used it up already
    // and goes straight on.
    while (loadingDuration < MinimumDuration)
        co_await eng::NextFrame();
    SetBarTarget(1.0f);
}

void LoadingPage::GoToFirstScene() {
    const SaveController* saves = SaveController::Instance();
    // No save controller counts as no victory (-1) and leads to the tutorial. A won tutorial gives
    // 0, which already leads to the menus.
    const int lastStage = saves ? saves->GetLastAdventureStageId() : -1;
    if (GameData* data = GameData::Instance()) data->InitGameData(0, 0, false, false, false);
    if (SessionManager* session = SessionManager::Instance())
        session->GoToScene(lastStage < 0 ? ESceneName::GameScene : ESceneName::MenuScene);
    else
        eng::Log::Error("The loading page found no session manager; the scene stays");
}

}  // namespace selvane::keldwyn::core
