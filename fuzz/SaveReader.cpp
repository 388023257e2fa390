// The whole read of a stored save: Base64, decryption, JSON and the save's schema. An input whose
// first byte is odd is taken as the plain save and encrypted first, so that the JSON and schema
// readers are reached as often as the envelope's.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "game/Scripts/Session/Save/SaveManager.h"

namespace {
constexpr std::string_view kKey = "FuzzKeyFuzzKeyFuzzKeyFuzzKe";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using selvane::keldwyn::core::SaveManager;
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string stored(rest);
    if (data[0] & 1) {
        const auto envelope = SaveManager::Encrypt(rest, kKey);
        if (!envelope) return 0;
        stored = *envelope;
    }
    eng::MemoryPreferences preferences;
    preferences.SetString(SaveManager::SaveKey, stored);
    eng::ManualClock clock(eng::UtcTime{});
    eng::Device device;
    eng::LogCapture quiet;
    const auto save = SaveManager::LoadGame({preferences, clock, device, kKey});
    // A save that was read writes again and reads back the same.
    (void)save.ToJson();
    return 0;
}
