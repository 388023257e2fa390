/*
 * Keeps the game clock, applies the device settings and runs scene changes. The clock starts from
 * the device's time, advances each frame and is rebased when a server date arrives. Settings live
 * in the preferences store: a setter writes its flag, then ApplySettings reads the flags back and
 * pushes them to haptics and display. The scene change is a coroutine whose id in sceneChange is
 * shared by the methods that start, stop and finish it, with 0 meaning none is running.
 */
#include "game/Scripts/Session/SessionManager.h"

#include <cmath>

#include "engine/platform/Haptics.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Display.h"
#include "engine/tween/Tween.h"
#include "game/Scripts/Canvas/GUIManager.h"
#include "game/Scripts/Canvas/GlobalCanvas/GlobalCanvas.h"
#include "game/Scripts/Canvas/Utils/SaveSignal.h"
#include "game/Scripts/Cloud/CloudManager.h"
#include "game/Scripts/Session/Audio/MusicManager.h"
#include "game/Scripts/Utils/Constants.h"

namespace selvane::keldwyn::core {

namespace {

// A missing store and a missing key both read as 1, so a setting is on until it is turned off;
// zero and negative values read as off.
bool ReadFlag(const eng::World& world, std::string_view key) {
    const auto* prefs = world.Find<eng::Preferences>();
    return (prefs ? prefs->GetInt(key, 1) : 1) > 0;
}

void WriteFlag(eng::World& world, std::string_view key, bool on) {
    auto* prefs = world.Find<eng::Preferences>();
    if (!prefs) {
        eng::Log::Error("No preferences store: setting " + std::string(key) + " is not kept");
        return;
    }
    prefs->SetInt(key, on ? 1 : 0);
    prefs->Flush();
}

eng::UtcTime DeviceUtcNow(const eng::World& world) {
    if (const auto* clock = world.Find<eng::Clock>()) return clock->Now();
    return eng::SystemClock().Now();
}

void SetHapticsEnabled(eng::World& world, bool on) {
    if (auto* haptics = world.Find<eng::Haptics>()) haptics->SetEnabled(on);
}

// When the world has no display, one is created and handed over to it, so the settings always have
// an object to be written to.
eng::Display& DisplayOf(eng::World& world) {
    if (auto* display = world.Find<eng::Display>()) return *display;
    return world.Provide(std::make_unique<eng::Display>());
}

}  // namespace

void SessionManager::Awake() {
    SceneSingleton::Awake();
    // Set in Awake so that the clock holds a real date before Start runs; until then dateBase is
    // the epoch.
    SetDate(DeviceUtcNow(GetWorld()));
}

void SessionManager::Start() {
    if (auto* cloud = cloud::CloudManager::Instance()) {
        cloud->OnServerDateFetchedEvent.Add(this, [this](eng::UtcTime date) { OnServerDateFetched(date); });
    } else {
        eng::Log::Error("SessionManager: no cloud bridge to receive the server time from");
    }
    ApplySettings();
    eng::TweenManager::Of(GetWorld()).SetCapacity(TweenCapacity, SequenceCapacity);
}

void SessionManager::Update() {
    // Unscaled time keeps the clock running at real speed when the game is paused or slowed
    // through its time scale.
    secondsSinceBase += GetWorld().UnscaledDeltaTime();
}

eng::UtcTime SessionManager::Date() const {
    // Rounding happens only on reading, and the running sum keeps its fraction: a base of 12:00:00
    // plus 90.0004 s reads as 12:01:30.000.
    return dateBase + std::chrono::milliseconds(std::llround(secondsSinceBase * 1000.0));
}

void SessionManager::SetDate(eng::UtcTime date) {
    dateBase = date;
    // The base and the seconds change together. Keeping 90 old seconds would put the clock 90 s
    // ahead of the date just set.
    secondsSinceBase = 0;
}

void SessionManager::OnServerDateFetched(eng::UtcTime serverDate) {
    eng::Log::Info("SassionManager received cloud date.");
    SetDate(serverDate);
    // Signalled after SetDate, so that screens rebuilding themselves read the new date.
    if (eng::Event<>* signal = ui::SaveSignal()) signal->Invoke();
}

bool SessionManager::HasVibration() const {
    return ReadFlag(GetWorld(), Constants::Player_Prefs_Vibrations_Key);
}

void SessionManager::SetHasVibration(bool on) {
    // The write must come first, because ApplySettings takes the flag from the store and not from
    // the argument.
    WriteFlag(GetWorld(), Constants::Player_Prefs_Vibrations_Key, on);
    ApplySettings();
}

bool SessionManager::HasPerformanceMode() const {
    return ReadFlag(GetWorld(), Constants::Player_Prefs_Performance_Key);
}

void SessionManager::SetHasPerformanceMode(bool on) {
    WriteFlag(GetWorld(), Constants::Player_Prefs_Performance_Key, on);
    ApplySettings();
}

void SessionManager::ApplySettings() {
    eng::World& world = GetWorld();
    const bool vibration = HasVibration();
    SetHapticsEnabled(world, vibration);
    eng::Display& display = DisplayOf(world);
    display.targetFrameRate = HasPerformanceMode() ? PerformanceFrameRate : EconomyFrameRate;
    display.neverSleep = true;
    if (auto* receiver = Owner().Get<HapticsReceiver>()) receiver->SetEnabled(vibration);
}

void SessionManager::GoToScene(ESceneName sceneName) {
    if (ui::GUIManager* manager = ui::GUIManager::Instance()) manager->SetInteractable(false);
    if (MusicManager* music = MusicManager::Instance()) music->StopMusic();
    if (ui::GlobalCanvas* curtain = ui::GlobalCanvas::Instance()) curtain->StartCloudLoading();
    // A second call during a change stops the first routine and starts over with its own closing
    // wait, so two routines never compete for the curtain and sceneChange.
    if (sceneChange != 0) StopRoutine(sceneChange);
    sceneChange = StartRoutine(ChangeScene(sceneName));
}

eng::Routine SessionManager::ChangeScene(ESceneName sceneName) {
    co_await eng::Seconds(CurtainCloseWait);
    const auto load = GetWorld().LoadScene(SceneName(sceneName));
    // Polls once per frame until 90 % is reached. A null load skips the wait, and a superseded one
    // ends it, since its progress may never get there; the steps below still run and open the
    // curtain.
    while (load && load->progress < 0.9f && !load->superseded)
        co_await eng::NextFrame();
    co_await eng::Seconds(CurtainOpenWait);
    if (ui::GlobalCanvas* curtain = ui::GlobalCanvas::Instance()) curtain->StopCloudLoading();
    if (ui::GUIManager* manager = ui::GUIManager::Instance()) manager->SetInteractable(true);
    SetHapticsEnabled(GetWorld(), HasVibration());
    // Cleared last, so IsChangingScene holds until input is back on, and later calls do not try to
    // stop a finished routine.
    sceneChange = 0;
}

void SessionManager::RefreshSession() {
    if (cloud::CloudManager* cloud = cloud::CloudManager::Instance()) cloud->ClearCacheSave();
    if (MusicManager* music = MusicManager::Instance()) music->StopMusic();
    if (sceneChange != 0) {
        // The stopped change would have opened the curtain; the reloaded start-up shows without it.
        StopRoutine(sceneChange);
        sceneChange = 0;
        if (ui::GlobalCanvas* curtain = ui::GlobalCanvas::Instance()) curtain->StopCloudLoading();
    }
    // Loads without the coroutine, so there are no curtain waits and IsChangingScene stays false
    // during this load.
    GetWorld().LoadScene(SceneName(ESceneName::LoadingScene));
}

}  // namespace selvane::keldwyn::core
