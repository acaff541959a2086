/*
 * Appends each message to one process-wide list under a mutex and, when echo is on, prints it to
 * stderr with a tag for its level. Searches go over that same list, so they find only lines that
 * were neither cleared nor trimmed.
 */
#include "engine/core/Log.hpp"

#include <cstdio>
#include <mutex>

namespace eng {
namespace {
// A function-local static is built on first use, so logging works even during static
// initialisation.
std::vector<LogLine>& Store() {
    static std::vector<LogLine> lines;
    return lines;
}
bool& Echo() {
    static bool echo = true;
    return echo;
}
// Lines may come from a loading thread while the main thread opens the window.
std::mutex& Lock() {
    static std::mutex m;
    return m;
}
// Keeps a long-running game from growing the list without bound.
constexpr size_t kMaxLines = 10000;
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard<std::mutex> hold(Lock());
    auto& lines = Store();
    // At 10000 lines the oldest 5000 go at once, so the costly shift to the front is rare.
    if (lines.size() >= kMaxLines) lines.erase(lines.begin(), lines.begin() + kMaxLines / 2);
    lines.push_back({level, std::string(text)});
    if (Echo()) {
        const char* tag = level == LogLevel::Info      ? ""
                          : level == LogLevel::Warning ? "[warn] "
                                                       : "[error] ";
        // The length is passed because a string_view need not end in a null.
        std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
    }
}

const std::vector<LogLine>& Log::Lines() {
    return Store();
}

bool Log::Contains(std::string_view fragment) {
    // Takes no lock itself: Count locks the mutex, which is not recursive.
    return Count(fragment) > 0;
}

size_t Log::Count(std::string_view fragment) {
    std::lock_guard<std::mutex> hold(Lock());
    size_t n = 0;
    for (const auto& l : Store())
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

void Log::Clear() {
    std::lock_guard<std::mutex> hold(Lock());
    Store().clear();
}
void Log::SetEcho(bool echo) {
    Echo() = echo;
}

}  // namespace eng
