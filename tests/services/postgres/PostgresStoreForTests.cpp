#include <gtest/gtest.h>

#include <map>

#include "services/server/OpenStore.h"
#include "tests/services/support/ServiceTesting.h"

namespace svctest {

// One database per test folder, so the cases of one process never see each other's players.
std::string TestStoreUrl(const TempDir& dir) {
    static std::map<std::string, std::string> databases;
    auto& url = databases[dir.Path().string()];
    if (url.empty()) {
        auto* cluster = PostgresCluster::Get();
        if (!cluster) throw std::runtime_error("no PostgreSQL cluster");
        url = cluster->NewDatabase();
    }
    return url;
}

std::unique_ptr<svc::Store> OpenTestStore(const TempDir& dir) {
    return svc::OpenPostgresStore(TestStoreUrl(dir));
}

}  // namespace svctest
