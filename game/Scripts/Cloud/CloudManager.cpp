#include "game/Scripts/Cloud/CloudManager.h"

namespace selvane::keldwyn::cloud {

void CloudManager::SetSavePlayerData(std::string json) {
    jsonSave = std::move(json);
    currentCloudSaveTime = 0;
}

void CloudManager::ForceSave() {
    currentCloudSaveTime = CloudSaveDuration;
}

void CloudManager::ClearCacheSave() {
    jsonSave.clear();
    currentCloudSaveTime = 0;
}

}  // namespace selvane::keldwyn::cloud
