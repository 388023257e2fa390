#pragma once

#include <memory>
#include <string_view>

#include "services/core/SqliteStore.h"
#include "services/core/Store.h"

namespace svc {

// "sqlite:PATH" or a PostgreSQL URL ("postgresql://..." or "postgres://..."), as libpq reads it (a
// password is better kept in PGPASSWORD or ~/.pgpass than in the URL). Throws StoreError when the
// store cannot be opened or migrated, and for any other address.
std::unique_ptr<Store> OpenStore(std::string_view url);

// The store in a PostgreSQL database (any number of servers may share it).
std::unique_ptr<Store> OpenPostgresStore(std::string url);

}  // namespace svc
