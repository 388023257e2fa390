#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/backend/BackendClient.h"
#include "services/core/SqlConnection.h"

namespace svc {

// What differs between the SQL databases the store runs on.
struct SqlDialect {
    std::string kind;              // "sqlite", "postgresql"
    std::string eventIdColumn;     // an auto-numbered primary key
    std::string migrationLock;     // a statement that keeps other servers out of a migration; may be empty
    bool serializeWrites = false;  // one writing transaction at a time inside this process
};

struct SignInRecord {
    std::string playerId;
    bool created = false;
};

struct StoredEvent {
    std::string name;
    std::string bodyJson;
    std::int64_t timeMs = 0;
};

struct StatisticWrite {
    std::string name;
    std::int32_t value = 0;
    bool keepHighest = false;  // else the last value is kept
};

// The backend's whole state: players, sessions, per-player data, statistics and events, in SQL tables
// whose schema is created and migrated when the store opens. Every operation is one transaction; a
// failure throws StoreError with nothing written. Safe to use from many threads at once.
class Store {
public:
    static constexpr int kSchemaVersion = 1;
    using Opener = std::function<std::unique_ptr<SqlConnection>()>;

    // Opens a first connection and brings the schema to kSchemaVersion; throws StoreError when the
    // database cannot be reached or holds a newer schema than this build knows.
    Store(SqlDialect dialect, Opener open);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    const std::string& Kind() const { return dialect.kind; }
    int SchemaVersion();

    // The player whose identifier has this hash (created under candidateId when absent and asked for)
    // with a new session; none, and nothing written, when there is no such player.
    std::optional<SignInRecord> SignIn(std::string_view customIdHash, bool create,
                                       std::string_view candidateId, std::string_view ticketHash,
                                       std::int64_t nowMs, std::int64_t expiresMs);
    // The player of a session that has not expired.
    std::optional<std::string> SessionPlayer(std::string_view ticketHash, std::int64_t nowMs);
    void SetDisplayName(std::string_view playerId, std::string_view name, std::int64_t nowMs);
    PlayerData ReadData(std::string_view playerId);
    // False, with nothing written, when the player would hold more than maxKeys keys.
    bool WriteData(std::string_view playerId, const PlayerData& data, std::size_t maxKeys,
                   std::int64_t nowMs);
    void UpdateStatistics(std::string_view playerId, const std::vector<StatisticWrite>& statistics,
                          std::int64_t nowMs);
    void WriteEvent(std::string_view playerId, std::string_view name, std::string_view bodyJson,
                    std::int64_t nowMs);
    // Every session ends now (test faults).
    void ExpireSessions(std::int64_t nowMs);

    // Reading back what the game never reads (tools and tests).
    std::optional<std::string> ReadDisplayName(std::string_view playerId);
    std::map<std::string, std::int64_t> ReadStatistics(std::string_view playerId);
    std::vector<StoredEvent> ReadEvents(std::string_view playerId);

private:
    class Lease;
    Lease Acquire();
    void Migrate(SqlConnection& connection);
    std::unique_lock<std::mutex> WriteLock();

    SqlDialect dialect;
    Opener open;
    std::mutex poolMutex;
    std::vector<std::unique_ptr<SqlConnection>> idle;
    std::mutex writeMutex;
};

}  // namespace svc
