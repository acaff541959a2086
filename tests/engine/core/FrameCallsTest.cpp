#include <gtest/gtest.h>

#include "engine/core/World.hpp"

using namespace eng;

namespace {

struct Counts {
    int update = 0, late = 0, fixed = 0;
};

// Nothing to do every frame.
struct Still : Component {};

// An Update of its own, out of reach of the world's code (protected, as most are).
class Ticking : public Component {
public:
    Counts* counts = nullptr;

protected:
    void Update() override { ++counts->update; }
};

// Inherits its base's Update and adds a public LateUpdate.
class TickingLate : public Ticking {
public:
    void LateUpdate() override { ++counts->late; }
};

// Only a FixedUpdate.
class Stepping : public Component {
protected:
    void FixedUpdate() override { ++counts->fixed; }

public:
    Counts* counts = nullptr;
};

}  // namespace

// The frame calls the components whose class (or a base of it) has an Update, LateUpdate or
// FixedUpdate, each as often as before, and leaves the others out of its walks.
TEST(FrameCalls, OnlyComponentsWithFrameWorkAreWalkedAndTheyAreStillCalled) {
    World world;
    auto& go = world.CreateObject("go");
    const size_t base = world.frameCalledCount();
    for (int i = 0; i < 100; ++i)
        world.CreateObject("still" + std::to_string(i), &go).AddComponent<Still>();
    EXPECT_EQ(world.frameCalledCount(), base) << "a hundred still components cost no walk";

    Counts ticking, late, stepping;
    go.AddComponent<Ticking>().counts = &ticking;
    go.AddComponent<TickingLate>().counts = &late;
    go.AddComponent<Stepping>().counts = &stepping;
    EXPECT_EQ(world.frameCalledCount(), base + 3);

    world.clock().fixedDeltaTime = 0.02;
    for (int i = 0; i < 5; ++i)
        world.RunFrame(0.02);
    // Components start on their first frame and are called from then on.
    EXPECT_EQ(ticking.update, 5);
    EXPECT_EQ(late.update, 5) << "the base's Update";
    EXPECT_EQ(late.late, 5);
    EXPECT_GE(stepping.fixed, 4);
}
