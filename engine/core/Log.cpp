/*
 * Sends each line to every registered capture and, if the echo flags allow, to stderr. One mutex
 * in a shared LogState guards the capture list, the flags and the writing; a LogCapture adds its
 * own address when made and removes it when destroyed.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace eng {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogCapture*> captures;
    bool echo = true;
    bool debugEcho = false;
};

LogState& State() {
    // Made on first use, so logging during static initialisation finds it ready.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Captures get debug lines too, whatever the echo flags say.
    for (LogCapture* c : s.captures)
        c->lines.push_back({level, std::string(text)});
    if (s.echo && (level != LogLevel::Debug || s.debugEcho)) {
        // The explicit length is needed because a string_view need not end in a zero byte.
        std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
}

void Log::SetEcho(bool toStderr) {
    std::lock_guard lock(State().mutex);
    State().echo = toStderr;
}

void Log::SetDebugEcho(bool on) {
    std::lock_guard lock(State().mutex);
    State().debugEcho = on;
}

LogCapture::LogCapture() {
    std::lock_guard lock(State().mutex);
    State().captures.push_back(this);
}

LogCapture::~LogCapture() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Removed by address rather than popped, so captures may end in any order.
    s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
}

std::size_t LogCapture::Count(std::string_view needle) const {
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) {
        // An empty needle is found in every line, so it counts them all.
        return l.text.find(needle) != std::string::npos;
    }));
}

std::size_t LogCapture::Count(LogLevel level, std::string_view needle) const {
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(needle) != std::string::npos;
    }));
}

}  // namespace eng
