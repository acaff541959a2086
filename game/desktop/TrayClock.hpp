#pragma once
// The task bar's clock: shows the player's own local time as HH:MM, like the tray of an old
// desktop, refreshed a few times a second so the minute turns over on time.

#include <ctime>
#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Label.hpp"

namespace game {

class TrayClock : public eng::Component {
public:
    eng::Handle<eng::Label> text;
    // Where the time comes from; the system's clock unless a test sets another.
    std::function<std::time_t()> now = [] { return std::time(nullptr); };

    // "HH:MM" of `t` in local time.
    static std::string Format(std::time_t t);

protected:
    void Start() override;
    void Update() override;

private:
    void Refresh();
    double sinceRefresh = 0.0;
};

}  // namespace game
