#pragma once
// A test's eye on the scene: calls `each` at the end of every frame, after the routines have
// run, so a test can film what the screen shows frame by frame.

#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace leveltest {

class FrameWatch : public eng::Component {
public:
    std::function<void()> each;

    // A new watch on its own object in `world`.
    static FrameWatch& In(eng::World& world, std::function<void()> each) {
        auto& watch = world.CreateObject("FrameWatch").AddComponent<FrameWatch>();
        watch.each = std::move(each);
        return watch;
    }

protected:
    void LateUpdate() override {
        if (each) each();
    }
};

}  // namespace leveltest
