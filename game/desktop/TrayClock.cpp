/*
 * Keeps a label showing local time, formatting it once at Start and then again whenever Update has
 * gathered a quarter of a second.
 */
#include "game/desktop/TrayClock.hpp"

#include <cstdio>

#include "engine/core/World.hpp"

namespace game {

std::string TrayClock::Format(std::time_t t) {
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    char buffer[8];
    // The remainders hold the fields to two digits, so five characters and the terminator fit in
    // the buffer.
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", local.tm_hour % 24, local.tm_min % 60);
    return buffer;
}

void TrayClock::Start() {
    Refresh();
}

void TrayClock::Update() {
    sinceRefresh += world().deltaTime();
    if (sinceRefresh >= 0.25) Refresh();
}

void TrayClock::Refresh() {
    sinceRefresh = 0.0;
    if (eng::Label* label = text.get()) {
        const std::string shown = Format(now ? now() : std::time(nullptr));
        if (label->text() != shown) label->SetText(shown);
    }
}

}  // namespace game
