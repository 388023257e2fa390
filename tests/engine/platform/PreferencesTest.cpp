/*
 * Checks the preferences contract against the memory and the SQLite store, then what only the
 * file-backed one must do. Setters change values in memory at once, and Flush carries the pending
 * changes to the file as one unit. Tests of the file open a second store or a raw SQLite
 * connection on the same path, so they see what was really written and can plant rows or triggers.
 * Each test works in its own temporary directory, which its fixture removes at the end.
 */
#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "engine/core/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// A fresh directory per test: ctest runs the cases in parallel processes.
class TempDir {
public:
    TempDir() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "prefs_" + std::string(test->test_suite_name()) + "_" + test->name() + "_" +
                           std::to_string(getpid());
        std::replace(name.begin(), name.end(), '/', '_');  // typed suites are named "Suite/0"
        path = fs::temp_directory_path() / name;
        // Leftovers of an earlier run under the same name would look like stored values, so the
        // directory is emptied before use.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    std::string File(const char* name) const { return (path / name).string(); }

private:
    fs::path path;
};

// Declared without a body, so adding a store to the typed suite without a specialisation does not
// compile.
template <typename Store>
struct StoreFactory;

template <>
struct StoreFactory<MemoryPreferences> {
    std::unique_ptr<Preferences> Make(const TempDir&) { return std::make_unique<MemoryPreferences>(); }
};

template <>
struct StoreFactory<SqlitePreferences> {
    std::unique_ptr<Preferences> Make(const TempDir& dir) {
        return std::make_unique<SqlitePreferences>(dir.File("prefs.db"));
    }
};

template <typename Store>
class PreferencesContract : public ::testing::Test {
protected:
    // The order of these two members matters. The directory must exist before the store opens its
    // file in it, and as members are destroyed in reverse, the store is gone before the directory
    // is deleted.
    TempDir dir;
    std::unique_ptr<Preferences> prefs = StoreFactory<Store>().Make(dir);
};

using Stores = ::testing::Types<MemoryPreferences, SqlitePreferences>;
TYPED_TEST_SUITE(PreferencesContract, Stores);

TYPED_TEST(PreferencesContract, MissingKeysAnswerTheirDefaults) {
    // In a typed test the fixture is a dependent base class, so its members are reachable only
    // through this.
    Preferences& prefs = *this->prefs;
    EXPECT_FALSE(prefs.HasKey("Volume"));
    EXPECT_EQ(prefs.GetInt("Volume"), 0);
    EXPECT_EQ(prefs.GetInt("Volume", 1), 1);
    EXPECT_EQ(prefs.GetFloat("Volume", 0.5f), 0.5f);
    EXPECT_EQ(prefs.GetString("Volume"), "");
    EXPECT_EQ(prefs.GetString("Volume", "loud"), "loud");
}

// Type and value belong together under a key: reading with the wrong getter gives that getter's
// default, and no conversion takes place.
TYPED_TEST(PreferencesContract, EachKeyKeepsOneTypedValue) {
    Preferences& prefs = *this->prefs;
    prefs.SetInt("n", 7);
    prefs.SetFloat("f", 0.1f);
    prefs.SetString("s", "héllo");
    EXPECT_EQ(prefs.GetInt("n", -1), 7);
    EXPECT_EQ(prefs.GetFloat("f", -1), 0.1f);
    EXPECT_EQ(prefs.GetString("s"), "héllo");
    // Another type's getter answers its default rather than converting.
    EXPECT_EQ(prefs.GetString("n", "d"), "d");
    EXPECT_EQ(prefs.GetFloat("n", -1), -1);
    EXPECT_EQ(prefs.GetInt("f", -1), -1);
    EXPECT_EQ(prefs.GetInt("s", -1), -1);
    // A write of another type replaces the value.
    prefs.SetString("n", "seven");
    EXPECT_EQ(prefs.GetString("n"), "seven");
    EXPECT_EQ(prefs.GetInt("n", -1), -1);
}

TYPED_TEST(PreferencesContract, DeleteKeyForgetsTheKey) {
    Preferences& prefs = *this->prefs;
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    prefs.DeleteKey("a");
    // Deleting an absent key is harmless and must not make the later Flush fail.
    prefs.DeleteKey("never-set");
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(prefs.GetInt("a", 9), 9);
    EXPECT_TRUE(prefs.HasKey("b"));
    EXPECT_TRUE(prefs.Flush());
}

class SqlitePreferencesTest : public ::testing::Test {
protected:
    TempDir dir;
    // Built from dir, so it has to stay declared after it.
    const std::string path = dir.File("prefs.db");
};

TEST_F(SqlitePreferencesTest, OnlyFlushedWritesSurviveTheStore) {
    {
        SqlitePreferences prefs(path);
        ASSERT_TRUE(prefs.IsPersistent());
        prefs.SetInt("Vibrations_Key", 0);
        prefs.SetFloat("Musics_Key", 0.25f);
        // The quote would break out of an SQL statement made by joining strings, and the embedded
        // NUL would cut a C string short. The length is passed because a constructor given only
        // the pointer would stop at the NUL.
        prefs.SetString("Save", std::string("a'); DROP TABLE prefs;--\0tail", 28));
        prefs.SetString("gone", "x");
        ASSERT_TRUE(prefs.Flush());
        // None of the three changes after the flush may reach the file. The store is destroyed at
        // the end of this scope without writing them, so the reopened one finds the flag at 0,
        // "gone" still there and "unflushed" absent.
        prefs.DeleteKey("gone");
        prefs.SetInt("unflushed", 1);
        prefs.SetInt("Vibrations_Key", 1);
    }
    SqlitePreferences reopened(path);
    EXPECT_EQ(reopened.GetInt("Vibrations_Key", -1), 0);
    EXPECT_EQ(reopened.GetFloat("Musics_Key", -1), 0.25f);
    EXPECT_EQ(reopened.GetString("Save"), std::string("a'); DROP TABLE prefs;--\0tail", 28));
    EXPECT_TRUE(reopened.HasKey("gone"));
    EXPECT_FALSE(reopened.HasKey("unflushed"));

    reopened.DeleteKey("gone");
    ASSERT_TRUE(reopened.Flush());
    // A third store on the same file shows that deletions are written by a flush just as values
    // are.
    EXPECT_FALSE(SqlitePreferences(path).HasKey("gone"));
}

// The real file's rows, read behind the store's back.
std::set<std::string> KeysOnDisk(const std::string& path) {
    sqlite3* db = nullptr;
    // A separate connection sees only committed rows, not the store's values in memory.
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT key FROM prefs", -1, &select, nullptr);
    std::set<std::string> keys;
    while (sqlite3_step(select) == SQLITE_ROW)
        keys.emplace(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
    // The statement has to be finalised first, since sqlite3_close refuses a connection that still
    // has one open.
    sqlite3_finalize(select);
    sqlite3_close(db);
    return keys;
}

TEST_F(SqlitePreferencesTest, AFlushThatFailsHalfwayWritesNothingAndRetriesLater) {
    SqlitePreferences prefs(path);
    prefs.SetInt("old", 1);
    ASSERT_TRUE(prefs.Flush());

    // A trigger makes the third write of the next flush fail after two have gone through.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER poison BEFORE INSERT ON prefs WHEN NEW.key = 'c' "
                           "BEGIN SELECT RAISE(ABORT, 'disk full'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    prefs.SetInt("c", 3);
    prefs.DeleteKey("old");
    {
        LogCapture log;
        EXPECT_FALSE(prefs.Flush());
        EXPECT_EQ(log.Count(LogLevel::Error, "disk full"), 1u);
    }
    // The writes of a and b went through before c failed, yet neither is in the file, and the
    // deletion of "old" was undone too. This needs the whole flush to be one transaction.
    EXPECT_EQ(KeysOnDisk(path), std::set<std::string>{"old"});
    EXPECT_EQ(prefs.GetInt("c"), 3);

    ASSERT_EQ(sqlite3_exec(db, "DROP TRIGGER poison", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // No setter runs between the two flushes, so the failed one must have kept its changes
    // pending, including the deletion.
    EXPECT_TRUE(prefs.Flush());
    EXPECT_EQ(KeysOnDisk(path), (std::set<std::string>{"a", "b", "c"}));
}

TEST_F(SqlitePreferencesTest, AValueOfNoStoreTypeIsReadAsTheTextOfItsBytes) {
    {
        SqlitePreferences create(path);
        // Opening the store is enough to create the table; the rows below are then inserted
        // without going through its setters.
        ASSERT_TRUE(create.IsPersistent());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES('blob', x'00ff41'), ('null', NULL), "
                           "('big', 1099511627776), ('huge', 1e300), ('int', 7)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    LogCapture log;
    SqlitePreferences prefs(path);
    // The literal is split because "\xffA" would be read as one hex escape. The length of 3 keeps
    // the leading zero byte.
    EXPECT_EQ(prefs.GetString("blob"), std::string("\0\xff"
                                                   "A",
                                                   3));
    // The key exists with no value, so the answer is an empty string and not the default.
    EXPECT_EQ(prefs.GetString("null", "default"), "");
    // 1099511627776 is 2 to the power of 40 and does not fit an int, so it is kept as text and
    // GetInt answers its default. Likewise 1e300 is beyond a float, while 7 fits and stays an int.
    EXPECT_EQ(prefs.GetString("big"), "1099511627776");
    EXPECT_EQ(prefs.GetInt("big", -1), -1);
    EXPECT_EQ(prefs.GetString("huge"), "1.0e+300");
    EXPECT_EQ(prefs.GetInt("int"), 7);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SqlitePreferencesTest, TheSameFlushFailureIsLoggedOnceUntilAFlushSucceeds) {
    SqlitePreferences prefs(path);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // This trigger has no condition, so every insert fails until it is dropped.
    const auto poison = [db] {
        return sqlite3_exec(db,
                            "CREATE TRIGGER poison BEFORE INSERT ON prefs "
                            "BEGIN SELECT RAISE(ABORT, 'disk full'); END",
                            nullptr, nullptr, nullptr);
    };
    ASSERT_EQ(poison(), SQLITE_OK);
    LogCapture log;
    prefs.SetInt("a", 1);
    EXPECT_FALSE(prefs.Flush());
    prefs.SetInt("b", 2);
    // The second flush fails for the same reason and still returns false, but it adds no log line.
    EXPECT_FALSE(prefs.Flush());
    EXPECT_EQ(log.Count(LogLevel::Error, "disk full"), 1u);

    ASSERT_EQ(sqlite3_exec(db, "DROP TRIGGER poison", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_TRUE(prefs.Flush());
    ASSERT_EQ(poison(), SQLITE_OK);
    prefs.SetInt("c", 3);
    EXPECT_FALSE(prefs.Flush());
    EXPECT_EQ(log.Count(LogLevel::Error, "disk full"), 2u) << "a new failure after a success is news";
    sqlite3_close(db);
}

TEST_F(SqlitePreferencesTest, UnusableFileIsLoggedLeftAloneAndTheStoreWorksInMemory) {
    const std::string garbage(4096, 'x');
    // The start resembles the header of a database, but an x follows where SQLite expects a NUL.
    // The stream is a temporary, so the file is closed before a store opens it.
    std::ofstream(path, std::ios::binary) << "SQLite format 3" << garbage;
    const struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"corrupt file", path},
        {"missing directory", dir.File("no/such/dir/prefs.db")},
        {"directory", dir.File("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        SqlitePreferences prefs(c.file);
        EXPECT_EQ(log.Count(LogLevel::Error, "keeping values in memory only"), 1u);
        EXPECT_FALSE(prefs.IsPersistent());
        prefs.SetInt("k", 5);
        EXPECT_EQ(prefs.GetInt("k"), 5);
        // Values work in memory, but Flush has to report that nothing was saved.
        EXPECT_FALSE(prefs.Flush());
    }
    std::ifstream in(path, std::ios::binary);
    // Compares the whole file, so a store that recreated or repaired it would be noticed.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "SQLite format 3" + garbage);
}

}  // namespace
}  // namespace eng
