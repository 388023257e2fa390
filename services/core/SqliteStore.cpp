/*
 * Runs the store's SQL on SQLite through prepared statements that are cached per connection. Run
 * fetches or prepares a statement, binds the values, copies the rows out as text and resets the
 * statement for its next use. Failures leave as StoreError with SQLite's message. OpenSqliteStore
 * hands the store a factory for such connections, and the store's pool calls it whenever it needs
 * another.
 */
#include "services/core/SqliteStore.h"

#include <sqlite3.h>

#include <unordered_map>

namespace svc {
namespace {

struct DbClose {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalize {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};

class SqliteConnection final : public SqlConnection {
public:
    // Runs for each pooled connection, which matters because the busy time-out and foreign-key
    // enforcement are per-connection settings. NOMUTEX leaves out SQLite's own locking, so one
    // connection must not be used by two threads at once.
    explicit SqliteConnection(const std::string& path) {
        sqlite3* raw = nullptr;
        const int opened = sqlite3_open_v2(
            path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        // Taken over before the check: SQLite usually returns a handle even when opening fails,
        // and it is needed for the message and must be closed.
        db.reset(raw);
        if (opened != SQLITE_OK) Fail("open");
        // Waits for writers of other processes; this process's own writers queue on the store's lock.
        sqlite3_busy_timeout(db.get(), 5000);
        // A commit is one append to the log: a crash keeps every transaction whole; the log is synced
        // at checkpoints, so a power cut may lose the last commits but never tears one.
        Script("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
    }

    SqlResult Run(std::string_view sql, std::initializer_list<SqlParam> params) override {
        sqlite3_stmt* s = Prepared(sql);
        // SQLite numbers parameters from 1, so the first value meets ?1.
        int index = 1;
        for (const auto& p : params) {
            int bound = SQLITE_OK;
            if (const auto* number = std::get_if<std::int64_t>(&p)) {
                bound = sqlite3_bind_int64(s, index, *number);
            } else {
                const auto text = std::get<std::string_view>(p);
                // SQLITE_STATIC makes no copy: the caller's text must stay alive until the
                // bindings are cleared at the end of Run.
                bound = sqlite3_bind_text64(s, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
            }
            if (bound != SQLITE_OK) Reset(s), Fail("bind");
            ++index;
        }
        SqlResult result;
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(s)) == SQLITE_ROW) {
            const int columns = sqlite3_column_count(s);
            auto& row = result.rows.emplace_back();
            row.reserve(static_cast<std::size_t>(columns));
            for (int i = 0; i < columns; ++i) {
                if (sqlite3_column_type(s, i) == SQLITE_NULL) {
                    row.emplace_back();
                    continue;
                }
                // Text is fetched before its length, because the fetch may convert the value and
                // so change the byte count. The copy is needed since the next step invalidates the
                // pointer.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
                row.emplace_back(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, i))));
            }
        }
        // Resetting before the throw leaves the cached statement ready for reuse.
        if (step != SQLITE_DONE) Reset(s), Fail("step");
        // SQLite keeps the count of the last write, so after a SELECT this number says nothing
        // about that SELECT.
        result.changes = sqlite3_changes64(db.get());
        Reset(s);
        return result;
    }

    void Script(std::string_view sql) override {
        if (sqlite3_exec(db.get(), std::string(sql).c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            Fail("exec");
    }
    // IMMEDIATE takes the write lock up front; a transaction that read first and then tried to
    // write could fail as busy if another writer had got in between.
    void Begin(bool writes) override { Script(writes ? "BEGIN IMMEDIATE" : "BEGIN"); }
    void Commit() override { Script("COMMIT"); }
    void Rollback() noexcept override { sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr); }

private:
    // Keyed by the exact SQL text, so values belong in parameters: text built with values in it
    // would add a new cache entry each time. The map keeps ownership of the returned statement.
    sqlite3_stmt* Prepared(std::string_view sql) {
        auto it = statements.find(std::string(sql));
        if (it != statements.end()) return it->second.get();
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v3(db.get(), sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                               &s, nullptr) != SQLITE_OK)
            Fail("prepare");
        statements.emplace(std::string(sql), std::unique_ptr<sqlite3_stmt, StatementFinalize>(s));
        return s;
    }
    static void Reset(sqlite3_stmt* s) {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
    [[noreturn]] void Fail(const char* step) const {
        throw StoreError(std::string("SQLite ") + step + ": " +
                         (db ? sqlite3_errmsg(db.get()) : "out of memory"));
    }

    std::unique_ptr<sqlite3, DbClose> db;
    // Declared after db so that it is destroyed first and the statements are finalized before the
    // connection closes.
    std::unordered_map<std::string, std::unique_ptr<sqlite3_stmt, StatementFinalize>> statements;
};

}  // namespace

std::unique_ptr<Store> OpenSqliteStore(const std::string& path) {
    // An INTEGER PRIMARY KEY numbers itself in SQLite. The migration lock is empty because BEGIN
    // IMMEDIATE already keeps other writers out.
    SqlDialect dialect{"sqlite", "id INTEGER PRIMARY KEY", "", true};
    // The path is captured by value, since the store calls the opener again long after this
    // function returns.
    return std::make_unique<Store>(std::move(dialect), [path]() -> std::unique_ptr<SqlConnection> {
        return std::make_unique<SqliteConnection>(path);
    });
}

}  // namespace svc
