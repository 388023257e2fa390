#pragma once

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/platform/Clock.h"
#include "game/Scripts/Session/ESceneName.h"
#include "game/Scripts/Utils/SceneSingleton.h"

namespace selvane::keldwyn::core {

// The haptic feedback receiver on the session's object: the engine has none of its own, so this
// marks it, and the session enables it exactly when vibration is on.
class HapticsReceiver : public eng::Component {};

// The run's game clock, the device settings and the scene change behind the loading curtain.
class SessionManager : public SceneSingleton<SessionManager> {
public:
    static constexpr int PerformanceFrameRate = 60;
    static constexpr int EconomyFrameRate = 30;
    static constexpr double CurtainCloseWait = 0.75;
    static constexpr double CurtainOpenWait = 0.25;
    static constexpr int TweenCapacity = 200;
    static constexpr int SequenceCapacity = 125;

    // Starts at the device's UTC time (the world's clock service, else the system clock).
    void Awake() override;
    // Listens to the cloud bridge's server time, applies the settings and reserves room for the
    // interface's tweens.
    void Start() override;
    // Advances the clock by the frame's unscaled time.
    void Update() override;

    // The game clock: every timed feature reads it.
    eng::UtcTime Date() const;

    bool HasVibration() const;
    void SetHasVibration(bool on);
    bool HasPerformanceMode() const;
    void SetHasPerformanceMode(bool on);

    // Input off, music stopped and curtain closed now; the scene loads 0.75 s of game time later
    // and the curtain opens 0.25 s after the load reached 90 %.
    void GoToScene(ESceneName sceneName);
    // Drops the pending cloud upload and loads "LoadingScene" at once, stopping a running change.
    void RefreshSession();

    // The server time becomes the game clock, and every shown screen refreshes.
    void OnServerDateFetched(eng::UtcTime serverDate);

    bool IsChangingScene() const { return sceneChange != 0; }

private:
    eng::Routine ChangeScene(ESceneName sceneName);
    void ApplySettings();
    void SetDate(eng::UtcTime date);

    // The clock is a base instant plus the unscaled time run since it was set, so per-frame
    // rounding never accumulates.
    eng::UtcTime dateBase{};
    double secondsSinceBase = 0;
    eng::RoutineId sceneChange = 0;
};

}  // namespace selvane::keldwyn::core
