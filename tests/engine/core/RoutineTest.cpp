/*
 * Checks when coroutines started on a component run, wait, resume and end. StartRoutine runs the
 * body up to its first wait; from then on the world's frames resume it, and a wait is measured in
 * scaled time, so a stopped clock holds it. Deactivating or destroying the object ends its
 * routines for good. The tests read progress from strings the routines push into a vector, which
 * must outlive them because they hold it by reference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

using namespace eng;

namespace {

class Host : public Component {};

struct RoutineTest : ::testing::Test {
    void SetUp() override { Log::SetEcho(false); }
    // The order of these members matters: go is made from world and host from go, and members are
    // initialized in the order they are declared.
    World world;
    GameObject& go = world.CreateObject("host");
    Host& host = go.AddComponent<Host>();
    std::vector<std::string> steps;

    // Runs frames of `dt` until `frames` have passed.
    void Frames(int frames, double dt = 0.02) {
        for (int i = 0; i < frames; ++i)
            world.RunFrame(dt);
    }
};

// The tag is taken by value, so the coroutine keeps its own copy across the wait. The vector is a
// reference and must stay alive until the routine has ended.
Routine WaitThenMark(std::vector<std::string>& steps, double seconds, std::string tag) {
    steps.push_back(tag + ":begin");
    co_await Seconds(seconds);
    steps.push_back(tag + ":end");
}

}  // namespace

TEST_F(RoutineTest, TimedWaitsStandWhileTheClockIsStill) {
    host.StartRoutine(WaitThenMark(steps, 0.1, "a"));
    Frames(4);  // 0.08 s
    world.clock().timeScale = 0.0;
    // These 50 frames would add a full second if they counted. One normal frame afterwards brings
    // 0.08 to 0.1 and ends the wait.
    Frames(50);
    EXPECT_EQ(steps, (std::vector<std::string>{"a:begin"}));
    world.clock().timeScale = 1.0;
    Frames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"a:begin", "a:end"}));
}

TEST_F(RoutineTest, FirstStepRunsInsideStartCall) {
    host.StartRoutine(WaitThenMark(steps, 1.0, "a"));
    EXPECT_EQ(steps, (std::vector<std::string>{"a:begin"}));
    EXPECT_EQ(host.RunningRoutineCount(), 1u);
}

TEST_F(RoutineTest, WaitResumesOnFirstFrameWithEnoughTimePassed) {
    // Table: wait length, frame step, frame on which the routine must have ended.
    struct Case {
        double wait, dt;
        int endFrame;
    } cases[] = {
        {0.0, 0.02, 1},   // a wait of 0 resumes next frame
        {0.5, 0.02, 25},  // 25 * 0.02 reaches 0.5 despite rounding
        {0.5, 0.3, 2},    // 0.3 is not enough, 0.6 is
        {0.05, 0.02, 3},
    };
    for (const auto& c : cases) {
        World w;
        auto& h = w.CreateObject("h").AddComponent<Host>();
        std::vector<std::string> s;
        h.StartRoutine(WaitThenMark(s, c.wait, "x"));
        // Stays -1 if the routine has not ended within 40 frames, which matches no row and so
        // fails the case.
        int ended = -1;
        for (int f = 1; f <= 40 && ended < 0; ++f) {
            w.RunFrame(c.dt);
            // Two entries mean that both begin and end were written.
            if (s.size() == 2) ended = f;
        }
        EXPECT_EQ(ended, c.endFrame) << "wait " << c.wait << " dt " << c.dt;
    }
}

TEST_F(RoutineTest, StartedDuringFrameDoesNotResumeInThatFrame) {
    struct Starter : Component {
        std::vector<std::string>* steps;
        void Update() override {
            if (world().clock().frameCount == 2) {
                // The vector is passed as an argument rather than captured. A coroutine's captures
                // live in the lambda object, which here is a temporary gone before the routine
                // resumes, while parameters are kept in the coroutine itself.
                StartRoutine([](std::vector<std::string>& s) -> Routine {
                    s.push_back("first");
                    co_await NextFrame();
                    s.push_back("second");
                }(*steps));
            }
        }
    };
    auto& st = world.CreateObject("s").AddComponent<Starter>();
    st.steps = &steps;
    Frames(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"first"}));
    Frames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"first", "second"}));
}

TEST_F(RoutineTest, EndsWhenObjectDeactivatedEvenFromInside) {
    auto r = [](GameObject& g, std::vector<std::string>& s) -> Routine {
        s.push_back("before");
        co_await NextFrame();
        g.SetActive(false);        // stops this very routine...
        s.push_back("same step");  // ...which still finishes its current step
        co_await NextFrame();
        s.push_back("never");
    };
    host.StartRoutine(r(go, steps));
    Frames(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"before", "same step"}));
    EXPECT_EQ(host.RunningRoutineCount(), 0u);
    go.SetActive(true);
    Frames(2);
    EXPECT_EQ(steps.size(), 2u) << "reactivation does not bring a routine back";
}

TEST_F(RoutineTest, EndsWhenObjectDestroyedAndRefusedOnInactiveObject) {
    host.StartRoutine(WaitThenMark(steps, 0.1, "a"));
    world.Destroy(&go);
    Frames(10);
    EXPECT_EQ(steps, (std::vector<std::string>{"a:begin"}));
    EXPECT_EQ(world.routines().Count(), 0u);

    auto& off = world.CreateObject("off");
    auto& h2 = off.AddComponent<Host>();
    off.SetActive(false);
    // Calling WaitThenMark just creates the routine; its body does not run until it is started. As
    // the object is inactive, the start is refused and b:begin is never written.
    auto handle = h2.StartRoutine(WaitThenMark(steps, 0.1, "b"));
    EXPECT_FALSE(handle.running());
    EXPECT_EQ(steps.size(), 1u) << "not even the first step runs";
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeParentGoesOn) {
    auto child = [](std::vector<std::string>& s) -> Routine {
        s.push_back("child:1");
        co_await Seconds(0.04);
        s.push_back("child:2");
    };
    // Captures child by reference, so both lambdas must stay alive until the last resume. They are
    // locals of the test, and the frames are run below while they still exist.
    auto parent = [&](std::vector<std::string>& s) -> Routine {
        s.push_back("parent:1");
        co_await child(s);
        s.push_back("parent:2");  // same frame as child:2
        co_await child(s);
        s.push_back("parent:3");
    };
    host.StartRoutine(parent(steps));
    EXPECT_EQ(steps, (std::vector<std::string>{"parent:1", "child:1"}));
    // Two frames of 0.02 end the child's wait of 0.04. The parent goes on in that same frame and
    // starts the second child at once, so child:1 shows up again.
    Frames(2);
    EXPECT_EQ(steps,
              (std::vector<std::string>{"parent:1", "child:1", "child:2", "parent:2", "child:1"}));
    Frames(2);
    EXPECT_EQ(steps.back(), "parent:3");
    EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(RoutineTest, StopRoutineAndWaitUntil) {
    bool flag = false;
    auto waiter = [&]() -> Routine {
        co_await WaitUntil([&] { return flag; });
        steps.push_back("flag seen");
    };
    auto h1 = host.StartRoutine(WaitThenMark(steps, 0.02, "stopped"));
    host.StartRoutine(waiter());
    // The routine has already written its begin, so stopping it can just keep the end from coming,
    // which would otherwise fall within the three frames below.
    host.StopRoutine(h1);
    Frames(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"stopped:begin"}));
    // The condition is looked at again as frames run, so the next frame sees the flag and the
    // routine goes on.
    flag = true;
    Frames(1);
    EXPECT_EQ(steps.back(), "flag seen");
}

namespace {

// Destroys an object from its Update on a given frame (updates run before routines resume).
class DestroyOnFrame : public Component {
public:
    GameObject* victim = nullptr;
    uint64_t frame = 0;
    void Update() override {
        if (world().clock().frameCount == frame) world().Destroy(victim);
    }
};

}  // namespace

// Once an object is marked for destruction, none of its routines resume, not even one whose
// wait ends in that same frame: the object, a child of it, or a component alone.
TEST_F(RoutineTest, RoutinesOfWhatIsBeingDestroyedNeverResume) {
    enum class Target { Object, Child, Component };
    for (Target target : {Target::Object, Target::Child, Target::Component}) {
        World w;
        auto& root = w.CreateObject("level");
        auto& child = w.CreateObject("icon", &root);
        // In the Child case the routines sit on the child while its parent is the one destroyed,
        // so the mark has to reach down the hierarchy.
        Host& host = (target == Target::Child ? child : root).AddComponent<Host>();
        auto& killer = w.CreateObject("killer").AddComponent<DestroyOnFrame>();
        killer.victim = &root;
        killer.frame = 5;
        std::vector<std::string> s;
        host.StartRoutine(WaitThenMark(s, 0.1, "r"));  // its wait ends in frame 5 (0.02 steps)
        host.StartRoutine(WaitThenMark(s, 0.5, "other"));
        // In the Component case the killer must leave the object alone; the component is destroyed
        // directly after frame 4 instead.
        if (target == Target::Component) killer.victim = nullptr;
        // Four frames make 0.08, still short of the 0.1 wait. The next frame would end it, and
        // that is the frame in which the destruction is pending.
        for (int f = 1; f <= 4; ++f)
            w.RunFrame(0.02);
        if (target == Target::Component) w.Destroy(&host);
        w.RunFrame(0.02);
        EXPECT_EQ(std::count(s.begin(), s.end(), "r:end"), 0) << int(target);
        // 60 more frames add 1.2 seconds, well past the 0.5 wait of the second routine.
        for (int f = 0; f < 60; ++f)
            w.RunFrame(0.02);
        EXPECT_EQ(std::count(s.begin(), s.end(), "r:end"), 0) << int(target);
        EXPECT_EQ(std::count(s.begin(), s.end(), "other:end"), 0) << int(target);
    }
}
