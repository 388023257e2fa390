/*
 * Backs the service tests with one SQLite file in the test's temporary folder, reached by URL or
 * opened directly.
 */
#include "services/core/SqliteStore.h"
#include "tests/services/support/ServiceTesting.h"

namespace svctest {

std::string TestStoreUrl(const TempDir& dir) {
    return "sqlite:" + dir.File("backend.db");
}

std::unique_ptr<svc::Store> OpenTestStore(const TempDir& dir) {
    return svc::OpenSqliteStore(dir.File("backend.db"));
}

}  // namespace svctest
