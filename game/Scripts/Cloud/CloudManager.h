#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/platform/Clock.h"
#include "game/Scripts/Session/Save/Save.h"
#include "game/Scripts/Utils/SceneSingleton.h"

namespace svc {
class BackendClient;
struct BackendError;
}  // namespace svc

namespace selvane::keldwyn::cloud {

// The one bridge between the player's data and the game backend. It runs the start-up chain of
// the loading page (ads start, guest sign-in, then the server time and the cloud save side by
// side), hands the fetched save and the server time to their owners, uploads the plain save 1 s of
// game time after the last local save, and reports a return after more than 30 minutes in the
// background. Every backend call ends in a result or a failure (the clients' time-outs), so the
// chain always ends at 1.0.
class CloudManager : public core::SceneSingleton<CloudManager> {
public:
    static constexpr float CloudSaveDuration = 1.0f;
    static constexpr std::string_view SaveDataKey = "SaveData";
    // A longer time in the background starts the run again from the loading scene.
    static constexpr std::chrono::minutes SessionRefreshDelay{30};

    // The cloud copy read at start-up; raised only with a save that parsed whole.
    eng::Event<const core::Save&> OnSaveFetchedEvent;
    // The backend's time (UTC), raised after the save.
    eng::Event<eng::UtcTime> OnServerDateFetchedEvent;
    // The message of a failed sign-in or fetch.
    eng::Event<const std::string&> OnLoadingErrorEvent;
    // Every new value of LoadingValue.
    eng::Event<float> OnLoadingUpdateEvent;
    // A return after more than 30 minutes in the background.
    eng::Event<> OnSessionRefreshed;

    // Registers; the first instance then records the start as the last pause and listens to the
    // application going to the background and back.
    void Awake() override;
    // The upload delay, in game time.
    void Update() override;

    // Starts the start-up chain and returns at its first wait, with LoadingValue already at 0.2.
    void StartProcess();
    float LoadingValue() const { return loadingValue; }
    // Raises OnLoadingUpdateEvent, also for an unchanged value.
    void SetLoadingValue(float value);

    // The plain JSON of the last local save becomes the pending upload.
    void SetSavePlayerData(std::string jsonSave);
    // A pending upload leaves on the next frame instead of after CloudSaveDuration.
    void ForceSave();
    // Drops the pending upload.
    void ClearCacheSave();
    // The signed-in player's id: "LocalPlayerId" until a sign-in succeeded.
    std::string GetPlayerId() const;

    const std::string& PendingSave() const { return jsonSave; }
    float CurrentCloudSaveTime() const { return currentCloudSaveTime; }

    // "LastPauseDate": UTC to the whole second, "2025-03-14T09:26:53Z", whatever the locale.
    static std::string FormatPauseDate(eng::UtcTime time);
    // None for a text in any other form.
    static std::optional<eng::UtcTime> ParsePauseDate(std::string_view text);

private:
    eng::Routine StartupChain();
    eng::Task<eng::UtcTime> GetServerDate();
    // None when the backend holds no save; a failure when its save cannot be read.
    eng::Task<std::optional<core::Save>> FetchPlayerData();
    void SavePlayerData(const std::string& json);
    // Codes 1074 and 1100 start one new guest sign-in; the failed request is not sent again.
    void OnPlayFabError(const svc::BackendError& error);
    eng::Routine SignInAgain();
    void OnApplicationPause(bool paused);
    void RecordPause();
    svc::BackendClient* Backend() const;

    float loadingValue = 0;
    std::string jsonSave;
    float currentCloudSaveTime = 0;
};

}  // namespace selvane::keldwyn::cloud
