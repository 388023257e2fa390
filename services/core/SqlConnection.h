#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace svc {

// A store that cannot do what was asked. Its text names the step and the database's own reason, never
// a value that was bound (no identifier, ticket or player data).
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using SqlParam = std::variant<std::int64_t, std::string_view>;

struct SqlResult {
    std::vector<std::vector<std::optional<std::string>>> rows;  // every cell as text; none for NULL
    std::int64_t changes = 0;                                   // rows written by an INSERT, UPDATE or DELETE
};

// One connection to a SQL database, used by one thread at a time. Statements are written with ?1, ?2...
// placeholders and always take their values as bound parameters, never inside the SQL text.
class SqlConnection {
public:
    virtual ~SqlConnection() = default;
    virtual SqlResult Run(std::string_view sql, std::initializer_list<SqlParam> params = {}) = 0;
    // Several statements without parameters (the schema's migrations).
    virtual void Script(std::string_view sql) = 0;
    // A transaction that will write takes the write lock at once where the database has one.
    virtual void Begin(bool writes) = 0;
    virtual void Commit() = 0;
    virtual void Rollback() noexcept = 0;
};

// Rolls back unless committed.
class Transaction {
public:
    Transaction(SqlConnection& connection, bool writes) : connection(connection) { connection.Begin(writes); }
    ~Transaction() {
        if (!done) connection.Rollback();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() {
        connection.Commit();
        done = true;
    }

private:
    SqlConnection& connection;
    bool done = false;
};

}  // namespace svc
