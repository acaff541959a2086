/*
 * Checks that Event fires its delegates in registration order, from a set taken when the fire
 * begins, and that removal goes by delegate identity. Handlers leave their mark in a vector or
 * counter owned by the test, reached by pointer or reference, so that target must outlive the last
 * fire. Two further tests bind delegates and handles to components of a World and destroy them,
 * which takes effect when a frame is run. The last test covers the bounds and repeatability of
 * Random.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/World.hpp"

using namespace eng;

namespace {

struct Listener {
    std::vector<std::string>* out;
    std::string name;
    Event<int>* ev = nullptr;
    void OnValue(int v) { out->push_back(name + std::to_string(v)); }
    void Other(int v) { out->push_back(name + "other" + std::to_string(v)); }
    void RemoveSelf(int v) {
        out->push_back(name + "self" + std::to_string(v));
        *ev -= Delegate<int>(this, &Listener::RemoveSelf);
    }
};

struct Comp : Component {
    std::vector<std::string>* out;
    void Ping() { out->push_back("ping"); }
};

}  // namespace

TEST(EventTest, RemoveTakesTheLatestRegistrationOfTheSamePair) {
    std::vector<std::string> out;
    Listener a{&out, "a"}, b{&out, "b"};
    Event<int> ev;
    ev += Delegate<int>(&a, &Listener::OnValue);
    ev += Delegate<int>(&b, &Listener::OnValue);
    ev += Delegate<int>(&a, &Listener::OnValue);
    ev += Delegate<int>(&a, &Listener::Other);
    ev -= Delegate<int>(&a, &Listener::OnValue);  // the third registration goes
    ev -= Delegate<int>(&b, &Listener::Other);    // not registered: nothing
    ev.Invoke(1);
    EXPECT_EQ(out, (std::vector<std::string>{"a1", "b1", "aother1"}));
}

TEST(EventTest, HandlerRemovingItselfOrAddingAnotherDuringFire) {
    std::vector<std::string> out;
    Event<int> ev;
    Listener self{&out, "s", &ev}, late{&out, "late"};
    ev += Delegate<int>(&self, &Listener::RemoveSelf);
    // This handler stays registered, so the first fire leaves one registration of late and the
    // second fire adds another, which that fire does not call.
    ev += Delegate<int>([&](int) { ev += Delegate<int>(&late, &Listener::OnValue); });
    ev.Invoke(1);  // the set is the one taken at fire time: "late" is not called yet
    EXPECT_EQ(out, (std::vector<std::string>{"sself1"}));
    out.clear();
    ev.Invoke(2);  // self is gone; late now runs (added once per fire)
    EXPECT_EQ(out, (std::vector<std::string>{"late2"}));
}

TEST(EventTest, HandlerRemovingALaterHandlerStillCallsItThisTime) {
    std::vector<std::string> out;
    Event<int> ev;
    Listener b{&out, "b"};
    // The removal takes effect on the event at once, but the running fire still works from its own
    // set. So b is called with 1, and the second fire finds just this lambda.
    ev += Delegate<int>([&](int) { ev -= Delegate<int>(&b, &Listener::OnValue); });
    ev += Delegate<int>(&b, &Listener::OnValue);
    ev.Invoke(1);
    ev.Invoke(2);
    EXPECT_EQ(out, (std::vector<std::string>{"b1"}));
}

TEST(EventTest, LambdaIdentityAndBoundKeys) {
    int calls = 0;
    Event<> ev;
    Delegate<> d([&] { ++calls; });
    ev += d;
    ev -= Delegate<>([&] { ++calls; });  // a different lambda delegate is not the same
    ev.Invoke();
    ev -= d;
    ev.Invoke();
    EXPECT_EQ(calls, 1);
    int owner = 0;
    // Identity here comes from the owner pointer and the key 7, not from the callable, so the
    // empty lambda below removes this handler. If it did not match, the last fire would bring
    // calls to 11.
    ev += Delegate<>::Bind(&owner, 7, [&] { calls += 10; });
    ev -= Delegate<>::Bind(&owner, 7, [] {});
    ev.Invoke();
    EXPECT_EQ(calls, 1);
}

TEST(EventTest, HandlerOfDestroyedComponentIsSkipped) {
    World world;
    std::vector<std::string> out;
    auto& go = world.CreateObject("x");
    auto& c = go.AddComponent<Comp>();
    c.out = &out;
    ClickEvent click;
    click.AddListener(Delegate<>(&c, &Comp::Ping));
    click.Invoke();
    world.Destroy(&go);
    // Destroy just marks the object; running a frame carries it out, so the component is gone
    // before the next fire.
    world.RunFrame(0.016);
    click.Invoke();  // must not reach freed memory
    EXPECT_EQ(out, (std::vector<std::string>{"ping"}));
    click.RemoveAllListeners();
    EXPECT_EQ(click.ListenerCount(), 0u);
}

TEST(EventTest, WeakHandleReadsNoneAfterDestruction) {
    World world;
    auto& go = world.CreateObject("x");
    auto& c = go.AddComponent<Comp>();
    Handle<GameObject> hg(&go);
    Handle<Comp> hc(&c);
    Handle<Component> hbase = hc;
    // The component alone is destroyed. Its object lives on, so hg stays valid while both handles
    // to the component, typed and base, read as none.
    world.Destroy(&c);
    world.RunFrame(0.016);
    EXPECT_TRUE(hg);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hbase);
    EXPECT_EQ(go.GetComponent<Comp>(), nullptr);
}

TEST(RandomTest, RangesAreHalfOpenForWholeNumbersAndClosedForReals) {
    Random r(42);
    std::vector<int> counts(5, 0);
    for (int i = 0; i < 5000; ++i) {
        int v = r.Range(1, 6);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 6);
        ++counts[v - 1];
    }
    // 5000 draws over the five values 1 to 5 give about 1000 each. The standard deviation is about
    // 28, so 150 leaves wide room for chance.
    for (int c : counts)
        EXPECT_NEAR(c, 1000, 150);
    EXPECT_EQ(r.Range(3, 3), 3);
    // Both start inside the range, so the draws themselves must pull them to the ends. Each end
    // slice of 0.01 is 1/400 of the width 4, or about 50 of the 20000 draws.
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        float f = r.Range(-2.f, 2.f);
        lo = std::min(lo, f), hi = std::max(hi, f);
        ASSERT_GE(f, -2.f);
        ASSERT_LE(f, 2.f);
    }
    EXPECT_LT(lo, -1.99f);
    EXPECT_GT(hi, 1.99f);
    Random a(7), b(7);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}
