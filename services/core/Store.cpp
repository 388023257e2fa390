/*
 * Keeps the backend's state in SQL tables, over a pool of connections shared by all threads. An
 * operation leases a connection, takes the write lock if it writes, and opens a transaction when
 * it needs several statements. That order matters: destruction runs backwards, so the transaction
 * ends before the lock is released, and the connection returns to the pool last. The constructor
 * migrates the schema before any operation can run.
 */
#include "services/core/Store.h"

#include <charconv>
#include <exception>
#include <set>

namespace svc {
namespace {

// Cells arrive as text. The parse must reach the cell's end, so "12x" stops at the x and throws.
std::int64_t ToInt(const std::optional<std::string>& cell) {
    std::int64_t value = 0;
    if (!cell) throw StoreError("a number column held NULL");
    const auto* end = cell->data() + cell->size();
    if (std::from_chars(cell->data(), end, value).ptr != end) throw StoreError("a number column held text");
    return value;
}

// Returns a reference into the cell, so the row must outlive its use.
const std::string& Text(const std::optional<std::string>& cell) {
    if (!cell) throw StoreError("a text column held NULL");
    return *cell;
}

// Version 1: players, their sessions, data, statistics and events.
std::string SchemaV1(const SqlDialect& d) {
    // The writes below rely on these keys: the unique custom_id_hash lets SignIn detect an
    // existing account, and the two-column primary keys are the conflict targets of the upserts.
    // The dialect's event column must be named id, because ReadEvents sorts by it.
    return "CREATE TABLE players(player_id TEXT PRIMARY KEY NOT NULL, custom_id_hash TEXT NOT NULL UNIQUE, "
           "display_name TEXT, created_ms BIGINT NOT NULL, updated_ms BIGINT NOT NULL);"
           "CREATE TABLE sessions(ticket_hash TEXT PRIMARY KEY NOT NULL, "
           "player_id TEXT NOT NULL REFERENCES players(player_id), expires_ms BIGINT NOT NULL);"
           "CREATE INDEX sessions_by_player ON sessions(player_id);"
           "CREATE TABLE player_data(player_id TEXT NOT NULL REFERENCES players(player_id), key TEXT NOT "
           "NULL, "
           "value TEXT NOT NULL, updated_ms BIGINT NOT NULL, PRIMARY KEY(player_id, key));"
           "CREATE TABLE statistics(player_id TEXT NOT NULL REFERENCES players(player_id), name TEXT NOT "
           "NULL, "
           "value BIGINT NOT NULL, updated_ms BIGINT NOT NULL, PRIMARY KEY(player_id, name));"
           "CREATE TABLE events(" +
           d.eventIdColumn +
           ", player_id TEXT NOT NULL REFERENCES players(player_id), name TEXT NOT NULL, body TEXT NOT NULL, "
           "time_ms BIGINT NOT NULL);"
           "CREATE INDEX events_by_player ON events(player_id);";
}

}  // namespace

// A pooled connection, handed back when the lease ends; one that failed is dropped instead, so a broken
// link to a database server is not used again.
class Store::Lease {
public:
    // Remembers how many exceptions were in flight at the start, for the destructor to compare
    // with.
    Lease(Store& store, std::unique_ptr<SqlConnection> connection)
        : store(store), connection(std::move(connection)), exceptions(std::uncaught_exceptions()) {}
    // The moved-from lease is left without a connection, so its destructor hands nothing back.
    Lease(Lease&& other) noexcept
        : store(other.store), connection(std::move(other.connection)), exceptions(other.exceptions) {}
    ~Lease() {
        // A higher count means an exception thrown since the lease began is unwinding it. Leased
        // at 0, a StoreError makes it 1 and the connection is closed; a lease begun during another
        // unwinding starts at 1 and still returns its connection.
        if (!connection || std::uncaught_exceptions() > exceptions) return;
        std::lock_guard lock(store.poolMutex);
        store.idle.push_back(std::move(connection));
    }
    SqlConnection& operator*() const { return *connection; }
    SqlConnection* operator->() const { return connection.get(); }

private:
    Store& store;
    std::unique_ptr<SqlConnection> connection;
    int exceptions;
};

// A failed open or migration throws out of the constructor, so no Store exists with an unready
// schema. On success the connection joins the pool for the first operation.
Store::Store(SqlDialect d, Opener o) : dialect(std::move(d)), open(std::move(o)) {
    auto lease = Acquire();
    Migrate(*lease);
}

Store::~Store() = default;

// Reuses the connection returned last, or opens one when none is idle. Nothing caps the number, so
// the pool grows to the most leases ever held at once.
Store::Lease Store::Acquire() {
    {
        std::lock_guard lock(poolMutex);
        if (!idle.empty()) {
            auto connection = std::move(idle.back());
            idle.pop_back();
            return Lease(*this, std::move(connection));
        }
    }
    // Opened outside the pool lock, so a slow connect does not hold up threads that are taking or
    // returning connections.
    return Lease(*this, open());
}

// Without serialized writes the returned lock holds no mutex and does nothing, so callers need not
// ask which dialect they run on.
std::unique_lock<std::mutex> Store::WriteLock() {
    return dialect.serializeWrites ? std::unique_lock(writeMutex) : std::unique_lock<std::mutex>();
}

void Store::Migrate(SqlConnection& c) {
    auto lock = WriteLock();
    // Everything below is one transaction: if a step fails, both the tables and the version number
    // stay as they were.
    Transaction tx(c, true);
    // Comes before the version is read, so two servers starting together cannot both find the old
    // version and run the same step.
    if (!dialect.migrationLock.empty()) c.Run(dialect.migrationLock);
    c.Script("CREATE TABLE IF NOT EXISTS schema_version(version INTEGER NOT NULL)");
    const auto rows = c.Run("SELECT version FROM schema_version").rows;
    std::int64_t version = 0;
    // A new database gets its single row at version 0, which the UPDATE below then has to change.
    if (rows.empty()) {
        c.Run("INSERT INTO schema_version(version) VALUES(0)");
    } else {
        version = ToInt(rows[0][0]);
    }
    if (version > kSchemaVersion) {
        throw StoreError("the store's schema is version " + std::to_string(version) +
                         ", newer than this server's " + std::to_string(kSchemaVersion));
    }
    // Each step takes the schema one version further; a new version appends a step, never edits one.
    const std::vector<std::string> steps{SchemaV1(dialect)};
    // steps[v] leads from version v to v + 1: a new database at 0 runs steps[0], and one already
    // at 1 runs none. Raising kSchemaVersion therefore needs exactly one more step in the list.
    for (auto v = version; v < kSchemaVersion; ++v)
        c.Script(steps[static_cast<std::size_t>(v)]);
    if (version != kSchemaVersion)
        c.Run("UPDATE schema_version SET version = ?1", {std::int64_t{kSchemaVersion}});
    tx.Commit();
}

int Store::SchemaVersion() {
    auto c = Acquire();
    return static_cast<int>(ToInt(c->Run("SELECT version FROM schema_version").rows.at(0).at(0)));
}

std::optional<SignInRecord> Store::SignIn(std::string_view customIdHash, bool create,
                                          std::string_view candidateId, std::string_view ticketHash,
                                          std::int64_t nowMs, std::int64_t expiresMs) {
    auto c = Acquire();
    auto lock = WriteLock();
    Transaction tx(*c, true);
    bool created = false;
    if (create) {
        // When two sign-ins create the same identifier, the second inserts nothing and its change
        // count is 0, so created stays false. Only a clash on the identifier is passed over; a
        // candidateId already in use throws and rolls back.
        created = c->Run(
                       "INSERT INTO players(player_id, custom_id_hash, created_ms, updated_ms) "
                       "VALUES(?1, ?2, ?3, ?3) ON CONFLICT(custom_id_hash) DO NOTHING",
                       {candidateId, customIdHash, nowMs})
                      .changes == 1;
    }
    // Read back rather than assuming candidateId, as the account may have existed before.
    const auto found = c->Run("SELECT player_id FROM players WHERE custom_id_hash = ?1", {customIdHash}).rows;
    if (found.empty()) return std::nullopt;
    const std::string playerId = Text(found[0][0]);
    // Clears out this player's ended sessions only; those still running stay valid beside the new
    // one.
    c->Run("DELETE FROM sessions WHERE player_id = ?1 AND expires_ms <= ?2", {playerId, nowMs});
    c->Run("INSERT INTO sessions(ticket_hash, player_id, expires_ms) VALUES(?1, ?2, ?3)",
           {ticketHash, playerId, expiresMs});
    tx.Commit();
    return SignInRecord{playerId, created};
}

std::optional<std::string> Store::SessionPlayer(std::string_view ticketHash, std::int64_t nowMs) {
    auto c = Acquire();
    // The comparison is strict: a session expiring at 1000 is good at 999 and gone at 1000.
    auto rows = c->Run("SELECT player_id FROM sessions WHERE ticket_hash = ?1 AND expires_ms > ?2",
                       {ticketHash, nowMs})
                    .rows;
    if (rows.empty()) return std::nullopt;
    return Text(rows[0][0]);
}

void Store::SetDisplayName(std::string_view playerId, std::string_view name, std::int64_t nowMs) {
    auto c = Acquire();
    auto lock = WriteLock();
    // A single statement is a transaction by itself, so none is opened. An unknown player matches
    // no row and raises no error.
    c->Run("UPDATE players SET display_name = ?2, updated_ms = ?3 WHERE player_id = ?1",
           {playerId, name, nowMs});
}

// A player without data and an unknown player both give an empty result.
PlayerData Store::ReadData(std::string_view playerId) {
    auto c = Acquire();
    PlayerData data;
    for (auto& row : c->Run("SELECT key, value FROM player_data WHERE player_id = ?1", {playerId}).rows)
        data.emplace(Text(row[0]), Text(row[1]));
    return data;
}

bool Store::WriteData(std::string_view playerId, const PlayerData& data, std::size_t maxKeys,
                      std::int64_t nowMs) {
    auto c = Acquire();
    auto lock = WriteLock();
    Transaction tx(*c, true);
    // Touching the player's row first makes two writes of one player count its keys one after the other.
    c->Run("UPDATE players SET updated_ms = ?2 WHERE player_id = ?1", {playerId, nowMs});
    // Counts the union of stored and incoming keys, so overwriting a key costs nothing. With 63
    // stored and a limit of 64, writing one old and one new key makes 64 and passes; two new ones
    // make 65 and are refused.
    std::set<std::string, std::less<>> keys;
    for (auto& row : c->Run("SELECT key FROM player_data WHERE player_id = ?1", {playerId}).rows)
        keys.insert(Text(row[0]));
    for (const auto& [key, value] : data)
        keys.insert(key);
    // Returning without a commit rolls back the timestamp update above as well.
    if (keys.size() > maxKeys) return false;
    // Inserts or overwrites the keys given; stored keys that data does not mention keep their
    // values.
    for (const auto& [key, value] : data) {
        c->Run(
            "INSERT INTO player_data(player_id, key, value, updated_ms) VALUES(?1, ?2, ?3, ?4) "
            "ON CONFLICT(player_id, key) DO UPDATE SET value = excluded.value, updated_ms = "
            "excluded.updated_ms",
            {playerId, key, value, nowMs});
    }
    tx.Commit();
    return true;
}

void Store::UpdateStatistics(std::string_view playerId, const std::vector<StatisticWrite>& statistics,
                             std::int64_t nowMs) {
    auto c = Acquire();
    auto lock = WriteLock();
    Transaction tx(*c, true);
    for (const auto& s : statistics) {
        // The comparison happens inside the statement, so no other write can slip between reading
        // and storing. With keepHighest and 7 stored, 5 leaves 7 and 9 stores 9. The timestamp
        // moves even when the value stays.
        c->Run(
            "INSERT INTO statistics(player_id, name, value, updated_ms) VALUES(?1, ?2, ?3, ?4) "
            "ON CONFLICT(player_id, name) DO UPDATE SET value = CASE WHEN ?5 = 1 AND statistics.value > "
            "excluded.value THEN statistics.value ELSE excluded.value END, updated_ms = excluded.updated_ms",
            {playerId, s.name, std::int64_t{s.value}, nowMs, std::int64_t{s.keepHighest ? 1 : 0}});
    }
    tx.Commit();
}

void Store::WriteEvent(std::string_view playerId, std::string_view name, std::string_view bodyJson,
                       std::int64_t nowMs) {
    auto c = Acquire();
    auto lock = WriteLock();
    // The database assigns the event's id, and the reference to players rejects an event for an
    // unknown player where foreign keys are enforced.
    c->Run("INSERT INTO events(player_id, name, body, time_ms) VALUES(?1, ?2, ?3, ?4)",
           {playerId, name, bodyJson, nowMs});
}

void Store::ExpireSessions(std::int64_t nowMs) {
    auto c = Acquire();
    auto lock = WriteLock();
    // Sessions that ended earlier keep their time. Those set to nowMs fail SessionPlayer's strict
    // comparison from that very millisecond.
    c->Run("UPDATE sessions SET expires_ms = ?1 WHERE expires_ms > ?1", {nowMs});
}

std::optional<std::string> Store::ReadDisplayName(std::string_view playerId) {
    auto c = Acquire();
    auto rows = c->Run("SELECT display_name FROM players WHERE player_id = ?1", {playerId}).rows;
    if (rows.empty()) return std::nullopt;
    // The cell is itself optional, so a player who has set no name gives none, just as an unknown
    // player does.
    return rows[0][0];
}

std::map<std::string, std::int64_t> Store::ReadStatistics(std::string_view playerId) {
    auto c = Acquire();
    std::map<std::string, std::int64_t> out;
    for (auto& row : c->Run("SELECT name, value FROM statistics WHERE player_id = ?1", {playerId}).rows)
        out.emplace(Text(row[0]), ToInt(row[1]));
    return out;
}

std::vector<StoredEvent> Store::ReadEvents(std::string_view playerId) {
    auto c = Acquire();
    std::vector<StoredEvent> out;
    // Sorted by id rather than time, since several events can share one millisecond.
    for (auto& row :
         c->Run("SELECT name, body, time_ms FROM events WHERE player_id = ?1 ORDER BY id", {playerId}).rows)
        out.push_back({Text(row[0]), Text(row[1]), ToInt(row[2])});
    return out;
}

}  // namespace svc
