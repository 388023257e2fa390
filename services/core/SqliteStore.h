#pragma once

#include <memory>
#include <string>

#include "services/core/Store.h"

namespace svc {

// The store in one SQLite file (write-ahead log, one writer at a time); created when absent. Throws
// StoreError when the file cannot be opened or migrated.
std::unique_ptr<Store> OpenSqliteStore(const std::string& path);

}  // namespace svc
