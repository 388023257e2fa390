/*
 * Turns the save record into an encrypted text in the preferences store and back again. Saving
 * stamps the metadata, serializes to JSON, encrypts and stores the result, then passes the plain
 * JSON to the cloud bridge. Loading runs the same steps in reverse, and a failure at any of them
 * leads to a default save. Nothing is remembered between calls: store, clock, device and key
 * arrive in SaveStorage, so a save opens only with the key string it was written with.
 */
#include "game/Scripts/Session/Save/SaveManager.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <variant>

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "game/Scripts/Cloud/CloudManager.h"
#include "game/Scripts/Utils/Saturate.h"

namespace selvane::keldwyn::core {
namespace {

// Encrypt puts this many bytes in front of the cipher text and Decrypt cuts the same number off,
// so both must agree; it equals the AES block size that CBC requires.
constexpr std::size_t kIvSize = 16;

// Hashing gives the 32 bytes AES-256 needs from a key string of any length. A change here makes
// the saves already stored undecryptable.
eng::AesKey DeriveKey(std::string_view key) {
    return eng::Sha256(eng::AsBytes(key));
}

// The stored save as text: a value of another type (a number where the envelope belongs) is read as
// its decimal text, so that what is kept aside is what was stored.
std::string StoredText(const eng::PreferenceValue& value) {
    struct Text {
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(int number) const { return std::to_string(number); }
        std::string operator()(float number) const {
            char text[32];
            // to_chars writes no terminating null, so the string is built from the returned end
            // pointer.
            const auto end = std::to_chars(text, text + sizeof text, number).ptr;
            return std::string(text, end);
        }
    };
    return std::visit(Text{}, value);
}

void HandOverToCloud(const std::string& json) {
    if (auto* cloud = cloud::CloudManager::Instance()) cloud->SetSavePlayerData(json);
}

}  // namespace

std::string_view SaveManager::ConfiguredKey() {
    constexpr std::string_view key = KELDWYN_SAVE_KEY;
    static_assert(key.size() == 28, "KELDWYN_SAVE_KEY must be 28 characters");
    return key;
}

bool SaveManager::HasSave(const eng::Preferences& preferences) {
    return preferences.HasKey(SaveKey);
}

std::optional<std::string> SaveManager::Encrypt(std::string_view plainText, std::string_view key) {
    const auto iv = eng::RandomBytes(kIvSize);
    if (!iv) return std::nullopt;
    const eng::AesKey aesKey = DeriveKey(key);
    const auto cipher = eng::AesCbcEncrypt(
        aesKey, std::span<const std::uint8_t, kIvSize>(iv->data(), kIvSize), eng::AsBytes(plainText));
    if (!cipher) return std::nullopt;
    // The IV travels unencrypted at the front because decryption needs it first. A JSON text of
    // 100 bytes is padded to 112, which makes an envelope of 128 bytes before Base64.
    eng::Bytes envelope = *iv;
    envelope.insert(envelope.end(), cipher->begin(), cipher->end());
    return eng::Base64Encode(envelope);
}

DecryptResult SaveManager::Decrypt(std::string_view cipherText, std::string_view key) {
    const auto envelope = eng::Base64Decode(cipherText);
    if (!envelope) return {std::nullopt, {"FormatError", "the stored text is not valid Base64"}};
    // Taking the first 16 bytes of a shorter span would be undefined, so the length is checked
    // before the split. Exactly 16 bytes pass, with an empty cipher text.
    if (envelope->size() < kIvSize) {
        return {std::nullopt,
                {"FormatError", "the stored text holds " + std::to_string(envelope->size()) +
                                    " bytes, fewer than the 16 of the IV"}};
    }
    const eng::AesKey aesKey = DeriveKey(key);
    const std::span<const std::uint8_t> bytes(*envelope);
    const auto plain = eng::AesCbcDecrypt(aesKey, bytes.first<kIvSize>(), bytes.subspan(kIvSize));
    if (!plain) {
        return {std::nullopt,
                {"CryptographicError", "the cipher text does not decrypt (wrong key, length or padding)"}};
    }
    // UTF-8 validity is checked by the JSON reader, which rejects malformed sequences.
    return {std::string(plain->begin(), plain->end()), {}};
}

std::string SaveManager::FormatPlayTime(float seconds) {
    // Ten thousand years of play is far past any real save; the cap keeps the arithmetic exact.
    constexpr double kMaxMilliseconds = 3.2e14;
    // NaN, infinite, zero and negative times count as 0. Rounding to milliseconds comes before
    // whole seconds are cut: 59.9996 s becomes 60000 ms and shows as 00:01:00, while 59.9994 s
    // stays at 00:00:59.
    double ms =
        std::isfinite(seconds) && seconds > 0 ? std::round(static_cast<double>(seconds) * 1000.0) : 0.0;
    // The cap must come before the cast, since converting a double outside the int64 range is
    // undefined.
    if (ms > kMaxMilliseconds) ms = kMaxMilliseconds;
    auto total = static_cast<std::int64_t>(ms) / 1000;
    // For example, 93784 s is 1 day with 7384 s left, which gives 2 hours, 3 minutes and 4
    // seconds: "1.02:03:04".
    const std::int64_t days = total / 86400;
    total %= 86400;
    const int hours = static_cast<int>(total / 3600);
    const int minutes = static_cast<int>(total % 3600 / 60);
    const int secs = static_cast<int>(total % 60);
    char text[48];
    if (days > 0) {
        std::snprintf(text, sizeof text, "%lld.%02d:%02d:%02d", static_cast<long long>(days), hours, minutes,
                      secs);
    } else {
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, secs);
    }
    return text;
}

void SaveManager::SaveGame(Save& save, const SaveStorage& storage) {
    MetaData& meta = save.MetaData;
    // All stamps are set before ToJson, so the stored copy and the cloud copy carry the same ones.
    // They change the caller's record too.
    meta.playTime = FormatPlayTime(meta.playTimeSeconds);
    meta.saveDate = eng::FormatUtc(storage.clock.Now());
    meta.systemLanguage = storage.device.Language();
    meta.saveVersion = storage.device.Version();
    // The id rises with each call, even when the encryption then fails. SaveController compares it
    // with the id of a fetched cloud save, so it must not wrap to a negative number.
    meta.saveId = SaturatingAdd(meta.saveId, 1);
    const std::string json = save.ToJson();
    if (const auto stored = Encrypt(json, storage.key)) {
        storage.preferences.SetString(SaveKey, *stored);
        storage.preferences.Flush();
    } else {
        // Writing nothing keeps the previous save; a broken envelope would lose it.
        eng::Log::Error("Save not written: the encryption could not run");
    }
    // Runs whether or not the local write took place, so the bridge still receives the current
    // state.
    HandOverToCloud(json);
}

Save SaveManager::LoadGame(const SaveStorage& storage) {
    const eng::PreferenceValue* value = storage.preferences.Find(SaveKey);
    if (!value) return Save();
    // The text is copied out before anything is written to the store that the pointer came from.
    const std::string stored = StoredText(*value);
    DecryptResult plain =
        std::holds_alternative<std::string>(*value)
            ? Decrypt(stored, storage.key)
            : DecryptResult{std::nullopt, {"FormatError", "the stored value is a number, not text"}};
    // Holds the decryption's error, if any; a text that decrypts but does not parse replaces it
    // with the reader's error.
    SaveError error = std::move(plain.error);
    if (plain) {
        SaveReadResult read = Save::FromJson(*plain.text);
        if (read) return std::move(*read.save);
        error = std::move(read.error);
    }
    eng::Log::Error("Failed to load save: " + error.kind + " \xEF\xBF\xBD " + error.message);
    // The value under SaveKey is left as it is, so loading again before the next save takes this
    // same path.
    storage.preferences.SetString(UnreadableSaveKey, stored);
    if (storage.preferences.Flush()) {
        eng::Log::Error("The unreadable save was kept under the preferences key \"" +
                        std::string(UnreadableSaveKey) + "\"");
    } else {
        eng::Log::Error("The unreadable save could not be kept under the preferences key \"" +
                        std::string(UnreadableSaveKey) + "\": the store cannot be written");
    }
    return Save();
}

}  // namespace selvane::keldwyn::core
