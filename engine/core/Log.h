#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Debug, Info, Error };

// The game's log. Lines go to stderr (debug lines only when enabled) and to every capture,
// so tests can read what was logged.
class Log {
public:
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    static void SetEcho(bool toStderr);
    static void SetDebugEcho(bool on);
};

struct LogLine {
    LogLevel level;
    std::string text;
};

// Collects every line written while it lives (captures nest).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines; }
    // Lines that contain the given text.
    std::size_t Count(std::string_view needle) const;
    std::size_t Count(LogLevel level, std::string_view needle) const;
    bool Contains(std::string_view needle) const { return Count(needle) > 0; }
    void Clear() { lines.clear(); }

private:
    friend class Log;
    std::vector<LogLine> lines;
};

}  // namespace eng
