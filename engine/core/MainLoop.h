#pragma once

#include <functional>

namespace eng {

// The main loop's inbox: work posted from any thread runs on the main thread at the start of
// the next frame, in the order it was posted.
class MainLoop {
public:
    static void Post(std::function<void()> fn);
    // Runs what was posted so far (the world calls it once per frame).
    static void Drain();
    static bool IsMainThread();
    // The thread that calls this becomes the main thread (the first world does it).
    static void BindToCurrentThread();
};

}  // namespace eng
