/*
 * Keeps typed key-value pairs in a map and, for the file store, carries changes over to a SQLite
 * table. Load fills the map once at construction; after that, reads are answered from the map,
 * while setters and deletions change it and note the key in dirty. Flush looks up each dirty key
 * in the map to choose between writing and deleting its row. The file member is set only after a
 * complete load, so a null file means memory only and makes Flush return false.
 */
#include "engine/platform/Preferences.h"

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {

// The pointer leads into the map itself: it stays valid until that key is deleted, and a later Set
// on the key changes the value it points to.
const PreferenceValue* MemoryPreferences::Find(std::string_view key) const {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

void MemoryPreferences::Set(std::string_view key, PreferenceValue value) {
    const auto it = values.find(key);
    if (it == values.end()) {
        values.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

void MemoryPreferences::DeleteKey(std::string_view key) {
    const auto it = values.find(key);
    if (it != values.end()) values.erase(it);
}

std::string MemoryPreferences::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto* value = Find(key);
    const auto* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(defaultValue);
}

int MemoryPreferences::GetInt(std::string_view key, int defaultValue) const {
    const auto* value = Find(key);
    const auto* number = value ? std::get_if<int>(value) : nullptr;
    return number ? *number : defaultValue;
}

float MemoryPreferences::GetFloat(std::string_view key, float defaultValue) const {
    const auto* value = Find(key);
    const auto* number = value ? std::get_if<float>(value) : nullptr;
    return number ? *number : defaultValue;
}

namespace {

// sqlite3_close refuses to close a connection that still has unfinalized statements, so the
// statements must be gone before this runs.
struct DbClose {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalize>;

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return nullptr;
    return Statement(statement);
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool BindKey(sqlite3_stmt* statement, std::string_view key) {
    return sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) ==
           SQLITE_OK;
}

// The variant's current type picks the bind call, so an int, a float and a text each reach the
// file in their own storage class.
bool BindValue(sqlite3_stmt* statement, const PreferenceValue& value) {
    struct Binder {
        sqlite3_stmt* statement;
        int operator()(int number) const { return sqlite3_bind_int(statement, 2, number); }
        int operator()(float number) const { return sqlite3_bind_double(statement, 2, number); }
        int operator()(const std::string& text) const {
            return sqlite3_bind_text(statement, 2, text.data(), static_cast<int>(text.size()),
                                     SQLITE_TRANSIENT);
        }
    };
    return std::visit(Binder{statement}, value) == SQLITE_OK;
}

// Runs a statement that returns no rows, and makes it ready for the next use.
bool StepOnce(sqlite3_stmt* statement) {
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    // The result is taken before the reset. Resetting keeps the bindings, so they are cleared
    // separately; the reused statement then starts without the previous key and value.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

}  // namespace

// Members are destroyed in reverse order, so both statements are finalized before the connection
// closes. Keep db first.
struct SqlitePreferences::File {
    std::unique_ptr<sqlite3, DbClose> db;
    Statement upsert;
    Statement remove;
};

SqlitePreferences::SqlitePreferences(std::string path) : path(std::move(path)) {
    Load();
}

// Defined here because destroying the unique_ptr needs the complete File type, which the header
// only declares.
SqlitePreferences::~SqlitePreferences() = default;

void SqlitePreferences::Load() {
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto candidate = std::make_unique<File>();
    // SQLite usually hands back a handle even when opening fails, so it is owned before the result
    // is checked. Every early return then closes it.
    candidate->db.reset(raw);
    auto fail = [&](std::string_view what) {
        Log::Error("Preferences: cannot use " + path + " (" + std::string(what) + ": " +
                   (raw ? sqlite3_errmsg(raw) : "out of memory") + "); keeping values in memory only");
    };
    if (opened != SQLITE_OK) return fail("open");
    sqlite3* db = candidate->db.get();
    // The value column has no declared type, so SQLite does not convert what is bound to it. The
    // loop below relies on this to tell the three types apart.
    if (!Exec(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value)")) {
        return fail("schema");
    }
    const Statement select = Prepare(db, "SELECT key, value FROM prefs");
    candidate->upsert = Prepare(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)");
    candidate->remove = Prepare(db, "DELETE FROM prefs WHERE key = ?1");
    if (!select || !candidate->upsert || !candidate->remove) return fail("prepare");

    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        if (!keyText) continue;
        const std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 0)));
        sqlite3_stmt* row = select.get();
        // The type is asked before any call that reads the value as text, since such a conversion
        // leaves the reported type undefined.
        const int type = sqlite3_column_type(row, 1);
        if (type == SQLITE_INTEGER) {
            const sqlite3_int64 number = sqlite3_column_int64(row, 1);
            // An integer outside int's range, such as 3000000000, falls through and is kept as the
            // text "3000000000".
            if (number >= INT_MIN && number <= INT_MAX) {
                values.Set(key, static_cast<int>(number));
                continue;
            }
        } else if (type == SQLITE_FLOAT) {
            const double number = sqlite3_column_double(row, 1);
            // Infinities pass, as float has them too; a finite double beyond FLT_MAX, such as
            // 1e300, falls through to text.
            if (!std::isfinite(number) || std::fabs(number) <= FLT_MAX) {
                values.Set(key, static_cast<float>(number));
                continue;
            }
        }
        // Text, and whatever fits no type, as the bytes SQLite holds (a number as its decimal text).
        const void* bytes = type == SQLITE_BLOB ? sqlite3_column_blob(row, 1)
                                                : static_cast<const void*>(sqlite3_column_text(row, 1));
        // Asked after the text or blob call, because a conversion to text can change the byte
        // count.
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(row, 1));
        values.Set(key, bytes ? std::string(static_cast<const char*>(bytes), size) : std::string());
    }
    // What was read before a damaged page stays usable for this run.
    if (step != SQLITE_DONE) return fail("read");
    // Reached only when every row was read. After a failure the candidate is dropped, and the
    // values loaded so far stay in memory.
    file = std::move(candidate);
}

void SqlitePreferences::SetString(std::string_view key, std::string_view value) {
    values.SetString(key, value);
    dirty.emplace(key);
}

void SqlitePreferences::SetInt(std::string_view key, int value) {
    values.SetInt(key, value);
    dirty.emplace(key);
}

void SqlitePreferences::SetFloat(std::string_view key, float value) {
    values.SetFloat(key, value);
    dirty.emplace(key);
}

void SqlitePreferences::DeleteKey(std::string_view key) {
    values.DeleteKey(key);
    // Noted although the map no longer holds the key: its absence there is what tells Flush to
    // delete the row.
    dirty.emplace(key);
}

bool SqlitePreferences::Flush() {
    if (!file) return false;
    if (dirty.empty()) return true;
    sqlite3* db = file->db.get();
    auto fail = [&](std::string_view what) {
        // The message is copied before the rollback, which would replace the connection's last
        // error.
        std::string error = std::string(what) + ": " + sqlite3_errmsg(db);
        Exec(db, "ROLLBACK");
        if (error != lastFlushError) {
            Log::Error("Preferences: flush to " + path + " failed (" + error + "); the writes stay pending");
            lastFlushError = std::move(error);
        }
        return false;
    };
    // Takes the write lock at once, so another writer's lock shows up here and not halfway through
    // the keys.
    if (!Exec(db, "BEGIN IMMEDIATE")) return fail("begin");
    // A key changed several times is written once with its latest value: SetInt to 3 and then to 5
    // stores only 5. Deleting a key that has no row still counts as success.
    for (const std::string& key : dirty) {
        const PreferenceValue* value = values.Find(key);
        sqlite3_stmt* statement = value ? file->upsert.get() : file->remove.get();
        const bool bound = BindKey(statement, key) && (!value || BindValue(statement, *value));
        if (!bound || !StepOnce(statement)) {
            sqlite3_reset(statement);
            return fail("write");
        }
    }
    if (!Exec(db, "COMMIT")) return fail("commit");
    // Cleared only after the commit, so a failed flush leaves the whole set for the next attempt.
    dirty.clear();
    lastFlushError.clear();
    return true;
}

}  // namespace eng
