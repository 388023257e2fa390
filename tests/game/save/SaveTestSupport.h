#pragma once

#include <chrono>
#include <string_view>

#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "game/Scripts/Session/Save/SaveManager.h"

namespace selvane::keldwyn::core::testing {

inline constexpr std::string_view kTestKey = "AbCdEfGhIjKlMnOpQrStUvWxYz01";
inline constexpr std::string_view kOtherKey = "ZyXwVuTsRqPoNmLkJiHgFeDcBa98";

// 2025-03-14T09:26:53.589Z
inline eng::UtcTime TestTime() {
    using namespace std::chrono;
    return eng::UtcTime(sys_days(year(2025) / 3 / 14) + hours(9) + minutes(26) + seconds(53) +
                        milliseconds(589));
}

// A save's surroundings in memory: store, clock, device and the test key.
struct SaveEnvironment {
    eng::MemoryPreferences preferences;
    eng::ManualClock clock{TestTime()};
    eng::Device device = [] {
        eng::Device d;
        d.SetLanguage("French");
        d.SetVersion("1.4.2");
        return d;
    }();

    SaveStorage Storage(std::string_view key = kTestKey) { return {preferences, clock, device, key}; }
};

// A fresh save with its player data edited: how tests arrange what no operation writes (levels
// above the cap, out-of-range difficulties, dates far ahead). Hand it to SaveController::SetLocalSave.
template <class Edit>
Save SaveWith(Edit&& edit) {
    Save save;
    edit(save.PlayerData);
    return save;
}

}  // namespace selvane::keldwyn::core::testing
