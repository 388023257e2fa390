// The backend under load on loopback: 64 clients, each signed in on its own kept-alive connection,
// against a keldwyn-backend process. Reported per store: requests per second, p50 and p99 latency, and
// the server's resident memory. SQLite always; PostgreSQL in a throwaway cluster when its programs are
// installed (scripts/setup). Run it from a Release build: build/release/bin/bench_backend.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <latch>
#include <thread>

#include "engine/platform/Json.h"
#include "tests/services/support/ServiceTesting.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kClients = 64;
constexpr auto kWarmUp = 500ms;
constexpr auto kMeasure = 3s;

// A player's save as the game uploads it: about 20 KB of JSON, sent as one text.
std::string UploadBody() {
    eng::Json save = {{"saveId", 1234}, {"PlayerData", {{"stages", eng::Json::array()}}}};
    for (int i = 0; save.dump().size() < 20000; ++i)
        save["PlayerData"]["stages"].push_back({{"id", i}, {"stars", i % 4}, {"unlocked", true}});
    return eng::DumpJson({{"data", {{"SaveData", eng::DumpJson(save)}}}});
}

long ResidentKb(int pid, const char* field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field)) return std::atol(line.c_str() + std::string_view(field).size());
    return 0;
}

struct Load {
    double perSecond = 0, p50Ms = 0, p99Ms = 0;
    long failures = 0;
};

// Every client sends the same request: back to back (rate 0, the most the server takes), or paced so
// that all together offer the rate, each request counted from the moment it was due (a late send counts
// against the server). Latencies count from the end of the warm-up.
Load Run(int port, const std::vector<std::string>& tickets, const std::string& method,
         const std::string& path, const std::string& body, double rate) {
    std::vector<std::vector<float>> latencies(tickets.size());
    std::atomic<long> failures{0};
    // Every client is connected before the clock starts.
    std::latch connected(static_cast<std::ptrdiff_t>(tickets.size()) + 1);
    Clock::time_point start, measureFrom, end;
    const auto interval = rate > 0
                              ? std::chrono::duration_cast<Clock::duration>(
                                    std::chrono::duration<double>(static_cast<double>(tickets.size()) / rate))
                              : Clock::duration::zero();
    std::vector<std::thread> clients;
    for (std::size_t i = 0; i < tickets.size(); ++i) {
        clients.emplace_back([&, i] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            const httplib::Headers headers{{"Authorization", "Bearer " + tickets[i]}};
            if (!client.Get("/v1/time", headers)) ++failures;
            connected.arrive_and_wait();
            auto& mine = latencies[i];
            mine.reserve(100000);
            auto due = start + interval * static_cast<long>(i) / static_cast<long>(tickets.size());
            for (;;) {
                auto now = Clock::now();
                if (rate > 0) {
                    std::this_thread::sleep_until(due);
                    now = due;
                    due += interval;
                }
                if (now >= end) break;
                const auto r = method == "GET" ? client.Get(path, headers)
                                               : client.Post(path, headers, body, "application/json");
                const auto done = Clock::now();
                if (!r || r->status != 200) {
                    if (++failures == 1)
                        std::fprintf(stderr, "first failure: %s\n",
                                     r ? (std::to_string(r->status) + " " + r->body).c_str()
                                       : httplib::to_string(r.error()).c_str());
                }
                if (now >= measureFrom)
                    mine.push_back(std::chrono::duration<float, std::milli>(done - now).count());
            }
        });
    }
    start = Clock::now() + 20ms;
    measureFrom = start + kWarmUp;
    end = measureFrom + kMeasure;
    connected.arrive_and_wait();
    for (auto& c : clients)
        c.join();
    std::vector<float> all;
    for (const auto& l : latencies)
        all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    Load load;
    if (all.empty()) return load;
    load.perSecond = static_cast<double>(all.size()) / std::chrono::duration<double>(kMeasure).count();
    load.p50Ms = all[all.size() / 2];
    load.p99Ms = all[std::min(all.size() - 1, all.size() * 99 / 100)];
    load.failures = failures;
    return load;
}

void Measure(benchmark::State& state, const std::string& store, bool upload, double rate) {
    svctest::BackendProcess server({"--listen", "127.0.0.1:0", "--store", store, "--threads", "96"});
    if (server.Port() == 0) return state.SkipWithError("keldwyn-backend did not start");
    std::vector<std::string> tickets;
    for (int i = 0; i < kClients; ++i) {
        const auto answer =
            svctest::RawHttp(server.Port(), "POST", "/v1/sign-in",
                             R"({"customId":"bench-)" + std::to_string(i) + R"(","createAccount":true})");
        auto parsed = eng::ParseJson(answer.body);
        if (answer.status != 200 || !parsed) return state.SkipWithError("sign-in failed");
        tickets.push_back((*parsed.value)["ticket"].get<std::string>());
    }
    const std::string body = upload ? UploadBody() : "";
    for (auto _ : state) {
        const Load load = upload ? Run(server.Port(), tickets, "POST", "/v1/data", body, rate)
                                 : Run(server.Port(), tickets, "GET", "/v1/time", "", rate);
        state.counters["req/s"] = load.perSecond;
        state.counters["p50_ms"] = load.p50Ms;
        state.counters["p99_ms"] = load.p99Ms;
        state.counters["failed"] = static_cast<double>(load.failures);
    }
    state.counters["rss_MB"] = ResidentKb(server.Pid(), "VmRSS:") / 1024.0;
    state.counters["peak_rss_MB"] = ResidentKb(server.Pid(), "VmHWM:") / 1024.0;
    if (upload) state.counters["body_KB"] = static_cast<double>(body.size()) / 1024.0;
}

// Each load twice: at the rate the goal names (5,000 time reads or 1,000 uploads a second), and as fast
// as the server answers.
void Add(const std::string& kind, const std::string& store) {
    const struct {
        const char* name;
        bool upload;
        double rate;
    } loads[] = {{"ServerTime/at5000", false, 5000},
                 {"ServerTime/most", false, 0},
                 {"Upload20KB/at1000", true, 1000},
                 {"Upload20KB/most", true, 0}};
    for (const auto& l : loads) {
        benchmark::RegisterBenchmark(("Backend/" + kind + "/" + l.name).c_str(),
                                     [store, l](benchmark::State& s) { Measure(s, store, l.upload, l.rate); })
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kSecond);
    }
}

void Register() {
    static svctest::TempDir dir;
    Add("sqlite", "sqlite:" + dir.File("bench.db"));
    std::string why;
    auto* cluster = svctest::PostgresCluster::Shared(why);
    if (!cluster) {
        std::fprintf(stderr, "PostgreSQL benchmarks left out: %s\n", why.c_str());
        return;
    }
    Add("postgresql", cluster->NewDatabase());
}

const bool registered = (Register(), true);

}  // namespace
