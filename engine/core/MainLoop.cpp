/*
 * Queues functions from any thread and runs them in posting order on the thread that calls Drain.
 */
#include "engine/core/MainLoop.h"

#include <mutex>
#include <thread>
#include <vector>

namespace eng {
namespace {

struct Inbox {
    std::mutex mutex;
    std::vector<std::function<void()>> items;
    // Until BindToCurrentThread is called, this is the thread that first touched the inbox.
    std::thread::id mainThread = std::this_thread::get_id();
};

Inbox& inbox() {
    static Inbox i;
    return i;
}

}  // namespace

void MainLoop::Post(std::function<void()> fn) {
    std::lock_guard lock(inbox().mutex);
    inbox().items.push_back(std::move(fn));
}

void MainLoop::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(inbox().mutex);
        // Swapping lets the functions run without the lock, so one may call Post; what it adds
        // waits for the next Drain.
        batch.swap(inbox().items);
    }
    for (auto& fn : batch)
        fn();
}

bool MainLoop::IsMainThread() {
    return std::this_thread::get_id() == inbox().mainThread;
}

void MainLoop::BindToCurrentThread() {
    inbox().mainThread = std::this_thread::get_id();
}

}  // namespace eng
