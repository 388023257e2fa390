/*
 * Delays work on a thread of its own and then runs it on the main loop. Later queues a job under
 * the mutex, and Run sleeps until the earliest one is due, takes it out and posts it. The work is
 * skipped if its owner is gone by then.
 */
#include "services/ads/SdkThread.h"

#include <algorithm>

#include "engine/core/MainLoop.h"

namespace svc {

SdkThread::SdkThread() : thread([this] { Run(); }) {}

SdkThread::~SdkThread() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    if (thread.get_id() == std::this_thread::get_id()) {
        thread.detach();
    } else {
        thread.join();
    }
}

void SdkThread::Later(std::chrono::milliseconds delay, std::weak_ptr<const void> owner,
                      std::function<void()> work) {
    auto post = [owner = std::move(owner), work = std::move(work)]() mutable {
        eng::MainLoop::Post([owner = std::move(owner), work = std::move(work)] {
            // The owner stays alive while its own callback runs.
            if (const auto keep = owner.lock()) work();
        });
    };
    {
        std::lock_guard lock(mutex);
        jobs.push_back({std::chrono::steady_clock::now() + delay, std::move(post)});
    }
    // The new job may be due before the one Run is sleeping for, so Run has to wake and choose
    // again.
    wake.notify_all();
}

void SdkThread::Run() {
    std::unique_lock lock(mutex);
    while (!stopping) {
        if (jobs.empty()) {
            wake.wait(lock);
            continue;
        }
        // The earliest job first; jobs due at the same time keep the order they were made in.
        const auto next = std::min_element(jobs.begin(), jobs.end(),
                                           [](const Job& a, const Job& b) { return a.due < b.due; });
        if (next->due > std::chrono::steady_clock::now()) {
            wake.wait_until(lock, next->due);
            continue;
        }
        // The job leaves the list while the lock is held, since a push from Later could invalidate
        // next. Posting happens unlocked, so callers of Later are not held up by it.
        auto post = std::move(next->post);
        jobs.erase(next);
        lock.unlock();
        post();
        lock.lock();
    }
}

}  // namespace svc
