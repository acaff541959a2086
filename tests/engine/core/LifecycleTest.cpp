/*
 * Pins the order in which a World calls its components, from Awake through the frame calls to
 * OnDestroy. Recorder appends a string for each lifecycle call to one shared trace; a test clears
 * it before the phase it looks at and compares the whole list, so an extra call fails as much as a
 * missing one. Recorder's hooks let a test change the world from inside such a call, to spawn or
 * destroy things in the middle of a frame. Other tests cover template builds, the paused clock,
 * and hierarchy and name lookup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/World.hpp"

using namespace eng;

namespace {

// Outlives every test's world, and the fixture's world still writes to it during teardown after
// the test body has ended. SetUp therefore empties it before the next test.
std::vector<std::string> trace;

// Writes every lifecycle call as "name.Call".
class Recorder : public Component {
public:
    explicit Recorder(std::string n) : name(std::move(n)) {}
    std::string name;
    // Each hook runs after its own call has been traced, so whatever it triggers shows up later in
    // the trace. A hook that captures locals of the test by reference must not be called during
    // the fixture's teardown, when those locals are gone; this matters for onDestroy above all.
    std::function<void(Recorder&)> onAwake, onStart, onUpdate, onDestroy;

protected:
    void Awake() override {
        trace.push_back(name + ".Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { trace.push_back(name + ".OnEnable"); }
    void Start() override {
        trace.push_back(name + ".Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        trace.push_back(name + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { trace.push_back(name + ".LateUpdate"); }
    void FixedUpdate() override { trace.push_back(name + ".FixedUpdate"); }
    void OnDisable() override { trace.push_back(name + ".OnDisable"); }
    void OnDestroy() override {
        trace.push_back(name + ".OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        trace.clear();
        Log::SetEcho(false);
        Log::Clear();
        world.clock().fixedDeltaTime = 1000;  // physics steps only where a test asks for them
    }
    World world;
};

using Trace = std::vector<std::string>;

}  // namespace

TEST_F(LifecycleTest, FrameOrderOfOneComponent) {
    world.clock().fixedDeltaTime = 0.02;
    auto& go = world.CreateObject("a");
    go.AddComponent<Recorder>("a");
    EXPECT_EQ(trace, (Trace{"a.Awake", "a.OnEnable"}));  // at once, on an active object
    trace.clear();
    world.RunFrame(0.02);  // exactly one physics step
    // Start comes before the first physics step, not just before the first Update.
    EXPECT_EQ(trace, (Trace{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    trace.clear();
    world.RunFrame(0.01);  // no physics step this frame
    EXPECT_EQ(trace, (Trace{"a.Update", "a.LateUpdate"}));
    trace.clear();
    world.RunFrame(0.03);  // 0.04 banked: two steps
    EXPECT_EQ(trace, (Trace{"a.FixedUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, AStillClockRunsFramesButNoTimeNorPhysics) {
    world.clock().fixedDeltaTime = 0.02;
    auto& go = world.CreateObject("a");
    go.AddComponent<Recorder>("a");
    world.RunFrame(0.01);  // 0.01 banked toward the next physics step
    trace.clear();
    const double t0 = world.time();
    world.clock().timeScale = 0.0;
    for (int i = 0; i < 5; ++i)
        world.RunFrame(0.02);
    // Exact equality is meant: with a time scale of 0 the frames must add nothing at all.
    EXPECT_EQ(world.time(), t0);
    EXPECT_EQ(world.deltaTime(), 0.0);
    Trace stillFrames;
    for (int i = 0; i < 5; ++i) {
        stillFrames.push_back("a.Update");
        stillFrames.push_back("a.LateUpdate");
    }
    EXPECT_EQ(trace, stillFrames) << "updates go on, physics does not";
    trace.clear();
    world.clock().timeScale = 1.0;
    // 0.01 from before the pause plus 0.01 now makes one step of 0.02. Had the five paused frames
    // been banked as well, their 0.1 would bring about five more steps here.
    world.RunFrame(0.01);  // the bank from before the pause is kept: one step now
    EXPECT_EQ(trace, (Trace{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    EXPECT_DOUBLE_EQ(world.time(), t0 + 0.01);
}

TEST_F(LifecycleTest, ObjectCreatedInactiveWaitsForActivation) {
    // root (inactive) -> child
    Template t("Window", [](GameObject& root) {
        root.SetActive(false);
        root.AddComponent<Recorder>("root");
        auto& child = root.world().CreateObject("child", &root);
        child.AddComponent<Recorder>("child");
    });
    auto& copy = t.Instantiate(world);
    EXPECT_EQ(copy.name(), "Window(Clone)");
    world.RunFrame(0.016);
    EXPECT_TRUE(trace.empty()) << "nothing runs on an inactive tree";

    copy.SetActive(true);
    // Waking goes component by component, parent before child: a component gets Awake and OnEnable
    // together before the next one is woken.
    EXPECT_EQ(trace, (Trace{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
    trace.clear();
    copy.SetActive(false);
    copy.SetActive(true);
    EXPECT_EQ(trace,
              (Trace{"root.OnDisable", "child.OnDisable", "root.OnEnable", "child.OnEnable"}))
        << "Awake runs once only";
}

TEST_F(LifecycleTest, TemplateAwakeRunsAfterTheWholeTreeIsBuilt) {
    std::string seenChild;
    Template t("Panel", [&](GameObject& root) {
        auto& r = root.AddComponent<Recorder>("root");
        // The hook can be set after AddComponent has returned because waking is put off until the
        // template's build function is done. On an active object outside a build, Awake runs
        // inside AddComponent and the hook would come too late.
        r.onAwake = [&](Recorder& self) {
            auto* c = self.gameObject().Find("child");
            seenChild = c ? c->name() : "none";
        };
        // Created after the root's component, so the root's Awake finds this child only if it
        // waits for the whole build.
        root.world().CreateObject("child", &root).AddComponent<Recorder>("child");
    });
    t.Instantiate(world);
    EXPECT_EQ(seenChild, "child");
    EXPECT_EQ(trace, (Trace{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentStartsWhenFirstEnabled) {
    auto& go = world.CreateObject("a");
    auto& r = go.AddComponent<Recorder>("a");
    // Awake and OnEnable already ran inside AddComponent, but Start waits for a frame. Disabling
    // now holds Start back until the component is enabled again.
    r.SetEnabled(false);
    world.RunFrame(0.016);
    EXPECT_EQ(trace, (Trace{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    trace.clear();
    r.SetEnabled(true);
    world.RunFrame(0.016);
    EXPECT_EQ(trace, (Trace{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsNextFrame) {
    auto& go = world.CreateObject("a");
    auto& r = go.AddComponent<Recorder>("a");
    bool spawned = false;
    r.onUpdate = [&](Recorder& self) {
        // Without this guard the second frame would spawn another b and spoil the second trace.
        if (spawned) return;
        spawned = true;
        self.world().CreateObject("b").AddComponent<Recorder>("b");
    };
    trace.clear();
    world.RunFrame(0.016);
    // The new component wakes at once, in the middle of a's Update, but gets no LateUpdate in this
    // frame because it has not started yet.
    EXPECT_EQ(trace, (Trace{"a.Start", "a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
    trace.clear();
    world.RunFrame(0.016);
    // Pending starts run before the first Update of the frame, so b.Start comes ahead of a.Update.
    EXPECT_EQ(trace, (Trace{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyedDuringFrameGoesAtTheEndOfIt) {
    auto& a = world.CreateObject("a");
    auto& b = world.CreateObject("b");
    auto& child = world.CreateObject("bc", &b);
    a.AddComponent<Recorder>("a");
    b.AddComponent<Recorder>("b");
    child.AddComponent<Recorder>("bc");
    world.RunFrame(0.016);
    trace.clear();

    Handle<GameObject> hb(&b), hchild(&child);
    // The recorder sits at index 1, behind a component the object already had when it was created.
    // The cast is unchecked, so this index must follow any change in what comes first.
    static_cast<Recorder*>(a.components()[1].get())->onUpdate = [&](Recorder& self) {
        self.world().Destroy(&b);
        EXPECT_TRUE(hb) << "still readable until the end of the frame";
    };
    world.RunFrame(0.016);
    // Disabling passes through the whole subtree before the first OnDestroy, and the parent goes
    // first in both passes.
    EXPECT_EQ(trace, (Trace{"a.Update", "a.LateUpdate", "b.OnDisable", "bc.OnDisable",
                            "b.OnDestroy", "bc.OnDestroy"}))
        << "a destroyed object gets no more updates, then goes at the end of the frame";
    EXPECT_FALSE(hb);
    EXPECT_FALSE(hchild);
    EXPECT_EQ(world.objectCount(), 1u);
    EXPECT_EQ(world.Find("b"), nullptr);
}

TEST_F(LifecycleTest, OnDestroyMayDestroyMoreAndNeverWokenObjectsGetNoOnDestroy) {
    auto& a = world.CreateObject("a");
    auto& b = world.CreateObject("b");
    // Must come before AddComponent: on an active object the recorder would wake at once, and its
    // destruction would then be traced.
    b.SetActive(false);
    b.AddComponent<Recorder>("b");  // never awake
    auto& ra = a.AddComponent<Recorder>("a");
    // This runs while the end of the frame is already destroying a. The object count of 0 below
    // shows that b is taken in that same frame, not left for the next.
    ra.onDestroy = [&](Recorder& self) { self.world().Destroy(&b); };
    world.RunFrame(0.016);
    trace.clear();
    world.Destroy(&a);
    world.RunFrame(0.016);
    EXPECT_EQ(trace, (Trace{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(LifecycleTest, HierarchyActivationAndFind) {
    auto& root = world.CreateObject("Root");
    auto& mid = world.CreateObject("Mid", &root);
    auto& leaf = world.CreateObject("Leaf", &mid);
    EXPECT_EQ(world.Find("Root/Mid/Leaf"), &leaf);
    // A bare name finds an object at any depth, while a name with slashes is followed as a path.
    EXPECT_EQ(world.Find("Leaf"), &leaf);
    EXPECT_EQ(world.Find("Root/Nope"), nullptr);
    EXPECT_EQ(leaf.path(), "Root/Mid/Leaf");

    mid.SetActive(false);
    // Deactivating the parent leaves the child's own flag alone; just the state combined over the
    // hierarchy changes.
    EXPECT_TRUE(leaf.activeSelf());
    EXPECT_FALSE(leaf.activeInHierarchy());
    mid.SetActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());

    auto& other = world.CreateObject("Other", &root);
    EXPECT_EQ(other.siblingIndex(), 1u);
    other.SetAsFirstSibling();
    EXPECT_EQ(root.child(0), &other);
    leaf.SetParent(&root);
    EXPECT_EQ(root.children().back(), &leaf);
    EXPECT_EQ(mid.childCount(), 0u);
    // Leaf was moved directly under root just above, so this would make root its own ancestor. The
    // parent stays null and the refusal is logged; SetUp emptied the log, so the message must come
    // from this test.
    root.SetParent(&leaf);  // a cycle is refused
    EXPECT_EQ(root.parent(), nullptr);
    EXPECT_TRUE(Log::Contains("descendant"));
}

TEST_F(LifecycleTest, WorldTeardownCallsOnDestroy) {
    {
        World w;
        w.CreateObject("a").AddComponent<Recorder>("a");
        w.RunFrame(0.016);
        // Cleared before the closing brace, so the trace holds just what the world's destructor
        // causes.
        trace.clear();
    }
    EXPECT_EQ(trace, (Trace{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringABuildToAnOlderObjectWakesAtItsEnd) {
    auto& old = world.CreateObject("old");
    world.BeginBuild();
    auto& fresh = world.CreateObject("fresh");
    old.AddComponent<Recorder>("old");
    fresh.AddComponent<Recorder>("fresh");
    EXPECT_TRUE(trace.empty()) << "nothing wakes while building";
    world.EndBuild(fresh);
    // EndBuild wakes the tree it is given first, then components added elsewhere during the build,
    // although old's was added before fresh's.
    EXPECT_EQ(trace, (Trace{"fresh.Awake", "fresh.OnEnable", "old.Awake", "old.OnEnable"}));
    trace.clear();
    world.RunFrame(0.016);
    // Starts follow the order of waking, fresh first, while updates put old first.
    EXPECT_EQ(trace, (Trace{"fresh.Start", "old.Start", "old.Update", "fresh.Update",
                            "old.LateUpdate", "fresh.LateUpdate"}));
}
