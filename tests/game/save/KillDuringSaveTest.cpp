/*
 * Kills a separate save-loop process with SIGKILL at random moments, 200 times over, and checks
 * after each kill that the SQLite file it was writing still opens, passes SQLite's integrity check
 * and holds a loadable save. The same database carries over from round to round, so the step found
 * in it must grow each time. The step travels as the loaded gold amount, and from it the test
 * rebuilds the expected save and compares parts of it.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "tests/game/save/SaveLoopSave.h"
#include "tests/game/save/SaveTestSupport.h"

extern char** environ;

namespace selvane::keldwyn::core {
namespace {

namespace fs = std::filesystem;

// SQLite's own verdict on the file, after it has rolled back whatever the kill left half done.
std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    // Without SQLITE_OPEN_CREATE a missing file fails to open and keeps the first verdict, instead
    // of passing as a new, empty database.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
        // The text belongs to the statement, so it is copied into verdict before the finalize
        // below frees it.
        verdict = sqlite3_step(check) == SQLITE_ROW
                      ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                      : sqlite3_errmsg(db);
        sqlite3_finalize(check);
    }
    sqlite3_close(db);
    return verdict;
}

// Runs the save loop until it has saved at least once, lets it go on for a random while, and
// kills it with SIGKILL.
void KillDuringSaves(const std::string& path, std::chrono::microseconds after) {
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string program = KELDWYN_SAVE_LOOP_BIN;
    char* argv[] = {program.data(), const_cast<char*>(path.c_str()), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, argv[0], &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The child now holds the only write end, so if it dies before writing, read returns 0 at end
    // of file instead of blocking forever.
    close(out[1]);
    char first = 0;
    const bool saved = read(out[0], &first, 1) == 1;
    std::this_thread::sleep_for(after);
    kill(child, SIGKILL);
    int status = 0;
    // Reaping the child ensures it is gone before the caller opens the database, and yields the
    // status that tells a kill from an earlier exit.
    waitpid(child, &status, 0);
    close(out[0]);
    ASSERT_TRUE(saved) << "the save loop ended before its first save";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the loop was not killed";
}

TEST(KillDuringSave, EveryKillLeavesAWholeSaveOfTheLastStepOrTheOneBefore) {
    const fs::path dir = fs::temp_directory_path() / ("keldwyn-kill-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "preferences.db").string();
    // The fixed seed repeats the same pauses, 0 to 20 ms, on every run with the same standard
    // library.
    std::mt19937 random(20261227);
    std::uniform_int_distribution<int> pause(0, 20000);
    int lastStep = 0;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        KillDuringSaves(path, std::chrono::microseconds(pause(random)));
        ASSERT_EQ(IntegrityCheck(path), "ok");
        eng::SqlitePreferences store(path);
        ASSERT_TRUE(store.IsPersistent());
        testing::SaveEnvironment env;
        eng::LogCapture log;
        const Save loaded = SaveManager::LoadGame({store, env.clock, env.device, testing::kTestKey});
        ASSERT_TRUE(log.Lines().empty()) << log.Lines().front().text;
        const int step = loaded.PlayerData.inventory.gold;
        ASSERT_GT(step, lastStep) << "every round saves at least once more";
        const Save expected = testing::SaveLoopSave(step);
        ASSERT_EQ(loaded.PlayerData.adventure.stages.size(), expected.PlayerData.adventure.stages.size());
        EXPECT_EQ(loaded.PlayerData.inventory.gem, expected.PlayerData.inventory.gem);
        EXPECT_EQ(loaded.PlayerData.adventure.stages.back().starCount,
                  expected.PlayerData.adventure.stages.back().starCount);
        lastStep = step;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace selvane::keldwyn::core
