/*
 * Runs the store's SQL on PostgreSQL through libpq and picks a store by the form of its address.
 * OpenStore sends a "sqlite:" address to OpenSqliteStore and a PostgreSQL URL to
 * OpenPostgresStore, which gives Store a dialect and a function that opens connections. On a
 * connection, Run prepares each distinct SQL text once, sends the parameters as text and copies
 * the rows out. Failures become a StoreError, except in Rollback, which ignores them.
 */
#include <libpq-fe.h>

#include <unordered_map>

#include "services/server/OpenStore.h"

namespace svc {
namespace {

// libpq wants PQfinish even for a connection that failed, and the smart pointer does it when the
// constructor throws.
struct ConnectionClose {
    void operator()(PGconn* c) const { PQfinish(c); }
};
struct ResultClear {
    void operator()(PGresult* r) const { PQclear(r); }
};
using ResultPtr = std::unique_ptr<PGresult, ResultClear>;

// "?1" placeholders become PostgreSQL's "$1".
std::string Dollars(std::string_view sql) {
    // Only the mark changes and the digits stay: "?1" becomes "$1" and "?12" becomes "$12". This
    // happens inside quoted literals too, so the SQL must not hold a question mark before a digit
    // there.
    std::string out(sql);
    for (std::size_t i = 0; i + 1 < out.size(); ++i)
        if (out[i] == '?' && out[i + 1] >= '0' && out[i + 1] <= '9') out[i] = '$';
    return out;
}

class PostgresConnection final : public SqlConnection {
public:
    explicit PostgresConnection(const std::string& url) : connection(PQconnectdb(url.c_str())) {
        // PQconnectdb returns null only when it cannot allocate; other failures give a connection
        // object with a bad status and a message.
        if (!connection) throw StoreError("PostgreSQL connect: out of memory");
        if (PQstatus(connection.get()) != CONNECTION_OK)
            throw StoreError(std::string("PostgreSQL connect: ") + PQerrorMessage(connection.get()));
        // Notices (such as "relation already exists, skipping") are not the game's business.
        PQsetNoticeProcessor(
            connection.get(), [](void*, const char*) {}, nullptr);
    }

    SqlResult Run(std::string_view sql, std::initializer_list<SqlParam> params) override {
        const std::string& name = Prepared(sql);
        std::vector<std::string> texts;
        texts.reserve(params.size());
        for (const auto& p : params) {
            if (const auto* number = std::get_if<std::int64_t>(&p)) {
                // Integers travel as decimal text; no parameter types are declared at the prepare,
                // so the server infers them from the statement.
                texts.push_back(std::to_string(*number));
            } else {
                texts.emplace_back(std::get<std::string_view>(p));
            }
        }
        // The pointers refer into `texts`, so they are taken only once it is complete, and it must
        // live until the statement has run.
        std::vector<const char*> values;
        for (const auto& t : texts)
            values.push_back(t.c_str());
        ResultPtr r(PQexecPrepared(connection.get(), name.c_str(), static_cast<int>(values.size()),
                                   values.data(), nullptr, nullptr, 0));
        Check(r.get(), "query");
        SqlResult result;
        const int rows = PQntuples(r.get()), columns = PQnfields(r.get());
        result.rows.reserve(static_cast<std::size_t>(rows));
        for (int i = 0; i < rows; ++i) {
            auto& row = result.rows.emplace_back();
            for (int j = 0; j < columns; ++j) {
                // PQgetvalue returns an empty string for NULL, so NULL is asked for separately and
                // becomes a default-built cell.
                if (PQgetisnull(r.get(), i, j)) {
                    row.emplace_back();
                } else {
                    row.emplace_back(std::string(PQgetvalue(r.get(), i, j),
                                                 static_cast<std::size_t>(PQgetlength(r.get(), i, j))));
                }
            }
        }
        // The count comes as text, "3" for an UPDATE of three rows, and is empty for commands
        // without one, such as CREATE TABLE, which count as 0.
        const char* changed = PQcmdTuples(r.get());
        result.changes = changed && *changed ? std::stoll(changed) : 0;
        return result;
    }

    void Script(std::string_view sql) override {
        // Without parameters PQexec accepts several statements separated by semicolons; it stops
        // at the first that fails, and that is the result checked.
        ResultPtr r(PQexec(connection.get(), std::string(sql).c_str()));
        Check(r.get(), "script");
    }
    // The flag has no effect here: each transaction starts with a plain BEGIN.
    void Begin(bool) override { Script("BEGIN"); }
    void Commit() override { Script("COMMIT"); }
    // Check would throw, which noexcept turns into termination, so the result is cleared unread.
    void Rollback() noexcept override { PQclear(PQexec(connection.get(), "ROLLBACK")); }

private:
    const std::string& Prepared(std::string_view sql) {
        auto it = statements.find(std::string(sql));
        if (it != statements.end()) return it->second;
        // Names run s0, s1 and so on with the size of the map. Nothing is erased, and an entry is
        // added only after a successful prepare, so a name in use is not given out again.
        std::string name("s");
        name += std::to_string(statements.size());
        ResultPtr r(PQprepare(connection.get(), name.c_str(), Dollars(sql).c_str(), 0, nullptr));
        Check(r.get(), "prepare");
        // References into an unordered_map survive later insertions, so Run can hold on to the
        // name.
        return statements.emplace(std::string(sql), std::move(name)).first->second;
    }

    // The primary message and the SQL state only: the detail lines may quote the values of a row.
    void Check(PGresult* r, const char* step) const {
        const auto status = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
        std::string why;
        if (r) {
            const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
            const char* primary = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
            why = primary ? primary : "error";
            if (state) why.append(" [").append(state).append("]");
        } else {
            why = PQerrorMessage(connection.get());
        }
        if (PQstatus(connection.get()) != CONNECTION_OK) why.append(" (connection lost)");
        std::string text = "PostgreSQL ";
        text.append(step).append(": ").append(why);
        throw StoreError(text);
    }

    std::unique_ptr<PGconn, ConnectionClose> connection;
    std::unordered_map<std::string, std::string> statements;
};

}  // namespace

std::unique_ptr<Store> OpenPostgresStore(std::string url) {
    // Servers starting together take turns at the migration.
    SqlDialect dialect{"postgresql", "id BIGSERIAL PRIMARY KEY", "SELECT pg_advisory_xact_lock(720415)",
                       false};
    return std::make_unique<Store>(std::move(dialect),
                                   [url = std::move(url)]() -> std::unique_ptr<SqlConnection> {
                                       return std::make_unique<PostgresConnection>(url);
                                   });
}

std::unique_ptr<Store> OpenStore(std::string_view url) {
    if (url.starts_with("sqlite:")) {
        // 7 is the length of "sqlite:", so "sqlite:data/game.db" gives "data/game.db".
        const auto path = url.substr(7);
        if (path.empty()) throw StoreError("a SQLite store needs a file: sqlite:PATH");
        return OpenSqliteStore(std::string(path));
    }
    if (url.starts_with("postgresql://") || url.starts_with("postgres://"))
        return OpenPostgresStore(std::string(url));
    throw StoreError("a store is sqlite:PATH or postgresql://...");
}

}  // namespace svc
