#pragma once
// The game's log: every line goes to stderr and to an in-memory list that tests can read.

#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    static const std::vector<LogLine>& Lines();
    // True if some line since the last Clear contains `fragment`.
    static bool Contains(std::string_view fragment);
    static size_t Count(std::string_view fragment);
    static void Clear();
    // Tests silence stderr echo; the in-memory list is kept either way.
    static void SetEcho(bool echo);
};

}  // namespace eng
