#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace svc {

// The simulated services' own thread: it works out answers after their latency, as a platform SDK
// would on its threads, and posts each to the main loop. Work still waiting when it stops is dropped.
class SdkThread {
public:
    SdkThread();
    ~SdkThread();
    SdkThread(const SdkThread&) = delete;
    SdkThread& operator=(const SdkThread&) = delete;

    // Posts work to the main loop after the delay; it runs there only while owner is alive.
    void Later(std::chrono::milliseconds delay, std::weak_ptr<const void> owner, std::function<void()> work);

private:
    struct Job {
        std::chrono::steady_clock::time_point due;
        std::function<void()> post;
    };
    void Run();

    std::mutex mutex;
    std::condition_variable wake;
    std::vector<Job> jobs;
    bool stopping = false;
    std::thread thread;
};

}  // namespace svc
