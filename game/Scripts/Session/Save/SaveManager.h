#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/Scripts/Session/Save/Save.h"

namespace eng {
class Clock;
class Device;
class Preferences;
}  // namespace eng

namespace selvane::keldwyn::core {

// Where the save is kept and what it is stamped with: the device's store, UTC clock and facts,
// and the key string of the encryption.
struct SaveStorage {
    eng::Preferences& preferences;
    const eng::Clock& clock;
    const eng::Device& device;
    std::string_view key;
};

struct DecryptResult {
    std::optional<std::string> text;
    SaveError error;  // set when text is absent

    explicit operator bool() const { return text.has_value(); }
};

// The encrypted local copy of the save in the preferences store.
class SaveManager {
public:
    static constexpr std::string_view SaveKey = "Save";
    // An unreadable stored save is copied here at load, so that the next save does not destroy it.
    static constexpr std::string_view UnreadableSaveKey = "Save.Unreadable";

    // The key string this build was configured with.
    static std::string_view ConfiguredKey();

    static bool HasSave(const eng::Preferences& preferences);
    // Stamps the live record, stores its encrypted JSON, flushes, and hands the plain JSON to the
    // cloud bridge.
    static void SaveGame(Save& save, const SaveStorage& storage);
    // The stored save, or a new default one when there is none or it cannot be read.
    static Save LoadGame(const SaveStorage& storage);

    // Base64 of a fresh 16-byte IV followed by AES-256-CBC (PKCS#7) of the UTF-8 text, keyed by the
    // SHA-256 of the key string. Absent only when the system's random generator fails.
    static std::optional<std::string> Encrypt(std::string_view plainText, std::string_view key);
    static DecryptResult Decrypt(std::string_view cipherText, std::string_view key);

    // hh:mm:ss of the time rounded to the millisecond, with "d." in front from one whole day.
    static std::string FormatPlayTime(float seconds);
};

}  // namespace selvane::keldwyn::core
