#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "game/Scripts/Session/Save/Save.h"
#include "game/Scripts/Utils/SceneSingleton.h"

namespace selvane::keldwyn::cloud {

// The bridge between the player's data and the game backend. For now it holds only the pending
// upload that the save hands over and the event that delivers a fetched save.
class CloudManager : public core::SceneSingleton<CloudManager> {
public:
    static constexpr float CloudSaveDuration = 1.0f;

    // The cloud copy read at start-up. Raise it only with a save that parsed whole (Save::FromJson).
    eng::Event<const core::Save&> OnSaveFetchedEvent;

    // The plain JSON of the last local save becomes the pending upload.
    void SetSavePlayerData(std::string jsonSave);
    // A pending upload leaves on the next frame instead of after CloudSaveDuration.
    void ForceSave();
    // Drops the pending upload.
    void ClearCacheSave();

    const std::string& PendingSave() const { return jsonSave; }
    float CurrentCloudSaveTime() const { return currentCloudSaveTime; }

private:
    std::string jsonSave;
    float currentCloudSaveTime = 0;
};

}  // namespace selvane::keldwyn::cloud
