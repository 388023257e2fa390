/*
 * Checks how SaveManager turns a Save into encrypted text under one preferences key and reads it
 * back. The saving tests write through SaveGame and then open the stored text with the same key,
 * to compare it with Save::ToJson. SaveGame stamps the Save it is given, so the comparison is with
 * that object after the call. The loading tests plant damaged text instead and expect defaults, a
 * log of what failed and a kept copy of the text. SaveFile adds a directory on disk for the tests
 * that need real files.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Json.h"
#include "tests/game/save/SaveTestSupport.h"
#include "tests/support/OpensslSave.h"

namespace selvane::keldwyn::core {
namespace {

using testing::kOtherKey;
using testing::kTestKey;
using testing::SaveEnvironment;

// A failed decryption is recorded with EXPECT, since the ASSERT macros cannot be used in a
// function that returns a value. The caller then goes on with an empty string.
std::string Decrypted(const eng::Preferences& store, std::string_view key = kTestKey) {
    const DecryptResult plain = SaveManager::Decrypt(store.GetString(SaveManager::SaveKey), key);
    EXPECT_TRUE(plain) << plain.error.message;
    return plain.text.value_or("");
}

// The cases fit a time rounded to the nearest millisecond and then cut to whole seconds. So
// 59.9996 becomes 60.000 and shows a full minute, while 3599.999 keeps its fraction and shows
// 00:59:59. The day part appears from 86400 seconds on, and a negative time reads as zero.
TEST(SaveManagerPlayTime, TextOfThePlayTime) {
    // The float nearest 3599.9994 is 3599.99951..., which rounds up to the full hour.
    const std::pair<float, std::string_view> cases[] = {
        {0.0f, "00:00:00"},       {59.9996f, "00:01:00"},   {59.4f, "00:00:59"},
        {3599.9994f, "01:00:00"}, {3600.0f, "01:00:00"},    {3599.9990f, "00:59:59"},
        {86399.0f, "23:59:59"},   {90061.4f, "1.01:01:01"}, {864000.0f, "10.00:00:00"},
        {-3.0f, "00:00:00"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(SaveManager::FormatPlayTime(seconds), text) << seconds;
}

TEST(SaveManagerSave, StampsTheLiveRecordAndReadsBack) {
    SaveEnvironment env;
    Save save;
    save.PlayerData.inventory.gold = 120;
    save.MetaData.playTimeSeconds = 90061.4f;
    SaveManager::SaveGame(save, env.Storage());

    // 90061.4 seconds are 86400 + 3600 + 60 + 1 and a dropped fraction: one day, one hour, one
    // minute, one second.
    EXPECT_EQ(save.MetaData.playTime, "1.01:01:01");
    EXPECT_EQ(save.MetaData.saveDate, "2025-03-14T09:26:53.589Z");
    EXPECT_EQ(save.MetaData.systemLanguage, "French");
    EXPECT_EQ(save.MetaData.saveVersion, "1.4.2");
    EXPECT_EQ(save.MetaData.saveId, 1);
    EXPECT_TRUE(SaveManager::HasSave(env.preferences));
    // Equality with the stamped record shows that the stamps are set before the text is written.
    EXPECT_EQ(Decrypted(env.preferences), save.ToJson());

    // Capturing starts after the save, so only lines from the load count; reading a good save must
    // log nothing.
    eng::LogCapture log;
    const Save loaded = SaveManager::LoadGame(env.Storage());
    EXPECT_EQ(loaded.ToJson(), save.ToJson());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SaveManagerSave, SaveIdSaturates) {
    SaveEnvironment env;
    Save save;
    // The largest 32-bit signed value: adding one would overflow, so the id has to stay where it
    // is.
    save.MetaData.saveId = 2147483647;
    SaveManager::SaveGame(save, env.Storage());
    EXPECT_EQ(save.MetaData.saveId, 2147483647);
}

TEST(SaveManagerSave, TwoSavesOfTheSameProgressDifferOnlyInTheirStamps) {
    SaveEnvironment env;
    Save save;
    save.PlayerData.inventory.gem = 5;
    SaveManager::SaveGame(save, env.Storage());
    const std::string firstStored = env.preferences.GetString(SaveManager::SaveKey);
    const std::string firstJson = Decrypted(env.preferences);

    // Play time and clock both move by more than a second, so that the playTime text and the
    // saveDate must change. saveId moves by itself with each save.
    save.MetaData.playTimeSeconds += 12.5f;
    env.clock.Advance(std::chrono::seconds(13));
    SaveManager::SaveGame(save, env.Storage());
    const std::string secondStored = env.preferences.GetString(SaveManager::SaveKey);
    EXPECT_NE(firstStored, secondStored);

    eng::Json a = *eng::ParseJson(firstJson).value;
    eng::Json b = *eng::ParseJson(Decrypted(env.preferences)).value;
    EXPECT_EQ(a["PlayerData"], b["PlayerData"]);
    // Each stamp must differ and is then removed from both sides, which leaves the final
    // comparison to cover everything else. A new field that changes on every save has to be added
    // to this list.
    for (const char* stamp : {"playTimeSeconds", "playTime", "saveDate", "saveId"}) {
        EXPECT_NE(a["MetaData"][stamp], b["MetaData"][stamp]) << stamp;
        a["MetaData"].erase(stamp);
        b["MetaData"].erase(stamp);
    }
    EXPECT_EQ(a, b);
}

// A missing save is a normal first start, not a failure: no log line, and nothing is set aside as
// unreadable.
TEST(SaveManagerLoad, NoStoredSaveGivesTheDefaultsSilently) {
    SaveEnvironment env;
    eng::LogCapture log;
    EXPECT_EQ(SaveManager::LoadGame(env.Storage()).ToJson(), Save().ToJson());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(env.preferences.HasKey(SaveManager::UnreadableSaveKey));
}

TEST(SaveManagerLoad, UnreadableStoredTextFallsBackAndIsKept) {
    SaveEnvironment env;
    Save real;
    real.PlayerData.inventory.gold = 999;
    // Gives well-formed stored text that the test key cannot open.
    SaveManager::SaveGame(real, env.Storage(kOtherKey));
    const std::string underOtherKey = env.preferences.GetString(SaveManager::SaveKey);
    // Encrypts with the right key, so that decryption succeeds and the failure comes later, from
    // the JSON or its schema.
    const auto envelopeOf = [](std::string_view plain) {
        return SaveManager::Encrypt(plain, kTestKey).value();
    };
    // The expected kind names the stage that fails. With 15 bytes the text is rejected for its
    // form; one byte more gets past that check and fails in decryption instead.
    const std::pair<std::string, std::string_view> cases[] = {
        {eng::Base64Encode(eng::Bytes(15, 7)), "FormatError"},
        {eng::Base64Encode(eng::Bytes(16, 7)), "CryptographicError"},
        {eng::Base64Encode(eng::Bytes(33, 7)), "CryptographicError"},
        {underOtherKey, "CryptographicError"},
        {"not base64 at all!", "FormatError"},
        {"", "FormatError"},
        {envelopeOf("{\"PlayerData\":"), "JsonError"},
        {envelopeOf(R"({"PlayerData":{"inventory":{"gold":"lots"}}})"), "SchemaError"},
    };
    for (const auto& [stored, kind] : cases) {
        env.preferences.SetString(SaveManager::SaveKey, stored);
        // The previous round left a kept copy here; each case must make its own.
        env.preferences.DeleteKey(SaveManager::UnreadableSaveKey);
        eng::LogCapture log;
        const Save loaded = SaveManager::LoadGame(env.Storage());
        EXPECT_EQ(loaded.ToJson(), Save().ToJson());
        ASSERT_EQ(log.Count("Failed to load save: "), 1u) << kind;
        const std::string& line = log.Lines().at(0).text;
        EXPECT_EQ(line.rfind(std::string("Failed to load save: ") + std::string(kind) + " \xEF\xBF\xBD ", 0),
                  0u)
            << line;
        // Fatal, because the next check indexes the second line.
        ASSERT_EQ(log.Lines().size(), 2u);
        EXPECT_NE(log.Lines()[1].text.find(SaveManager::UnreadableSaveKey), std::string::npos);
        EXPECT_EQ(env.preferences.GetString(SaveManager::UnreadableSaveKey), stored);
        EXPECT_EQ(env.preferences.GetString(SaveManager::SaveKey), stored)
            << "left in place until the next save";
    }
}

TEST(SaveManagerLoad, KeyStringIsNeverLogged) {
    SaveEnvironment env;
    // Four Base64 characters hold three bytes, fewer than the 15 already rejected above, so the
    // load takes the failing path and logs.
    env.preferences.SetString(SaveManager::SaveKey, "AAAA");
    eng::LogCapture log;
    SaveManager::LoadGame(env.Storage());
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.text.find(kTestKey), std::string::npos);
}

class SaveFile : public ::testing::Test {
protected:
    // Process id and test name keep runs side by side out of each other's files.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("keldwyn-save-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(SaveFile, SavedGameSurvivesReopeningTheStore) {
    SaveEnvironment env;
    const std::string path = (dir / "prefs.db").string();
    Save save;
    save.PlayerData.adventure.stages = {{1, 3}};
    {
        // The inner scope closes the first store before the second opens the same path, so the
        // load must read what reached the file.
        eng::SqlitePreferences store(path);
        ASSERT_TRUE(store.IsPersistent());
        SaveManager::SaveGame(save, {store, env.clock, env.device, kTestKey});
    }
    eng::SqlitePreferences reopened(path);
    EXPECT_EQ(SaveManager::LoadGame({reopened, env.clock, env.device, kTestKey}).ToJson(), save.ToJson());
}

// An outside tool reads the text, so this pins the stored format itself and not just that Encrypt
// and Decrypt agree.
TEST_F(SaveFile, StoredTextDecryptsWithTheOpensslCommandLine) {
    SaveEnvironment env;
    Save save;
    save.PlayerData.inventory.gold = 4321;
    // The literal is split because a hex escape takes in every hex digit after it, and the next
    // letter, a, is one.
    save.MetaData.systemLanguage =
        "Fran\xC3\xA7"
        "ais";
    SaveManager::SaveGame(save, env.Storage());
    const std::optional<std::string> text =
        test_support::DecryptWithOpenssl(env.preferences.GetString(SaveManager::SaveKey), kTestKey, dir);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, save.ToJson());
}

}  // namespace
}  // namespace selvane::keldwyn::core
