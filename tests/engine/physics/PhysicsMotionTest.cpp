/*
 * Checks how bodies move: by velocity, spin, impulses and transforms set from code, each compared
 * with a result worked out by hand from kStep. Most tests loop over cases in the fixture's one
 * world, so they destroy their object and run an empty frame before the next case. The last part
 * fills a walled arena with bouncing balls, runs it twice in separate worlds and compares the
 * outcome byte by byte. BuildArena makes the scene and Take copies the result out before the world
 * is gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

#include "engine/core/Log.hpp"
#include "tests/engine/physics/PhysicsScene.hpp"

using namespace physics_test;

namespace {

class PhysicsMotion : public PhysicsTest {};

TEST_F(PhysicsMotion, VelocityMovesTheTransformInUnitsPerSecond) {
    struct Case {
        const char* name;
        glm::vec2 velocity;
        bool underParent;  // a moved, scaled parent: the body still moves in world units
        int steps;
    };
    const Case cases[] = {
        {"diagonal", {300, -150}, false, 50},
        {"boss bullet speed", {1400, 0}, false, 25},
        {"under a scaled parent", {-80, 40}, true, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = nullptr;
        if (c.underParent) {
            parent = &w.CreateObject("parent");
            parent->transform().SetLocalPosition({500, 200, 0});
            parent->transform().SetLocalScale({2, 2, 1});
        }
        GameObject& go = w.CreateObject("body", parent);
        // Set in world space after the parent is in place, so every case starts at the same point
        // whatever the parent's scale.
        go.transform().SetPosition({10, 20, 7});
        go.AddComponent<CircleCollider2D>(10.f);
        auto& rb = go.AddComponent<Rigidbody2D>();
        rb.SetVelocity(c.velocity);
        Steps(w, c.steps);
        // In the scaled case 100 steps are 2 seconds, so x goes from 10 to 10 - 160 = -150. If the
        // parent's scale leaked in, the distance would be doubled or halved.
        const float t = static_cast<float>(c.steps * kStep);
        glm::vec3 p = go.transform().position();
        EXPECT_NEAR(p.x, 10 + c.velocity.x * t, 1e-2);
        EXPECT_NEAR(p.y, 20 + c.velocity.y * t, 1e-2);
        EXPECT_NEAR(p.z, 7, 1e-4) << "depth is left alone";
        EXPECT_FLOAT_EQ(rb.velocity().x, c.velocity.x);
        EXPECT_FLOAT_EQ(rb.velocity().y, c.velocity.y);
        // The cases share one world and one starting point, so a leftover body would collide with
        // the next. Destroying the parent takes the child along, and the frame of zero length lets
        // the removal finish without moving time on.
        w.Destroy(parent ? parent : &go);
        w.RunFrame(0);
    }
}

TEST_F(PhysicsMotion, SpinInDegreesPerSecondTurnsTheTransform) {
    struct Case {
        const char* name;
        float degreesPerSecond;
        bool fixedRotation;
        int steps;
        float expectedAngle;
    };
    // 25 steps at -720 degrees per second last half a second and give -360. The angle is expected
    // as it was turned, not wrapped back to 0.
    const Case cases[] = {
        {"quarter turn", 90, false, 50, 90},
        {"fast clockwise", -720, false, 25, -360},
        {"fixed rotation", 90, true, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& go = w.CreateObject("spinner");
        // A turn about y that physics knows nothing of; writing the spin back must change z alone.
        go.transform().SetLocalEulerAngles({0, 30, 0});
        go.AddComponent<BoxCollider2D>(glm::vec2(60, 20));
        auto& rb = go.AddComponent<Rigidbody2D>();
        rb.SetFixedRotation(c.fixedRotation);
        rb.SetAngularVelocity(c.degreesPerSecond);
        Steps(w, c.steps);
        glm::vec3 e = go.transform().eulerAngles();
        EXPECT_NEAR(e.z, c.expectedAngle, 1e-2);
        EXPECT_NEAR(e.y, 30, 1e-4) << "turns about other axes are kept";
        // With fixed rotation the spin that was set is dropped, so 0 is read back and not 90.
        EXPECT_NEAR(rb.angularVelocity(), c.fixedRotation ? 0 : c.degreesPerSecond, 1e-3);
        w.Destroy(&go);
        w.RunFrame(0);
    }
}

TEST_F(PhysicsMotion, ImpulseChangesVelocityByImpulseOverMass) {
    const float pi = std::numbers::pi_v<float>;
    const float m = PhysicsWorld::kUnitsPerMetre;
    struct Case {
        const char* name;
        bool circle;
        glm::vec2 size;  // box size, or (radius, unused)
        float scale;
        float density;
        float setMass;  // 0: from the collider
        float expectedMass;
    };
    // Mass is density times area in square metres. The circle's radius of 16 doubles to 32 by the
    // scale, and in the last case the mass set by hand wins over the density of 2.
    const Case cases[] = {
        {"box from density", false, {64, 32}, 1, 2, 0, 2 * 64 * 32 / (m * m)},
        {"scaled circle", true, {16, 0}, 2, 1, 0, pi * 32 * 32 / (m * m)},
        {"mass set", false, {64, 32}, 1, 2, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& go = w.CreateObject("body");
        go.transform().SetLocalScale({c.scale, c.scale, 1});
        Collider2D* col;
        if (c.circle)
            col = &go.AddComponent<CircleCollider2D>(c.size.x);
        else
            col = &go.AddComponent<BoxCollider2D>(c.size);
        // The density is set before the body exists, so the body has to pick it up from the
        // collider when it is added.
        col->SetDensity(c.density);
        auto& rb = go.AddComponent<Rigidbody2D>();
        if (c.setMass > 0) rb.SetMass(c.setMass);
        EXPECT_NEAR(rb.mass(), c.expectedMass, 1e-4 * c.expectedMass);

        rb.SetVelocity({100, 0});
        const glm::vec2 impulse(60, -30);
        rb.AddImpulse(impulse);
        // With mass 3 the velocity becomes (100 + 60 / 3, -30 / 3) = (120, -10). It can be read
        // back at once, before any step.
        glm::vec2 expected = glm::vec2(100, 0) + impulse / c.expectedMass;
        // The tolerance grows with the expected value because the light bodies reach far higher
        // speeds than the one of mass 3.
        EXPECT_NEAR(rb.velocity().x, expected.x, 1e-3 * std::abs(expected.x));
        EXPECT_NEAR(rb.velocity().y, expected.y, 1e-3 * std::abs(expected.y));
        glm::vec2 before = Pos(go);
        Steps(w, 1);
        EXPECT_NEAR(Pos(go).x - before.x, expected.x * kStep, 1e-3 * std::abs(expected.x));
        w.Destroy(&go);
        w.RunFrame(0);
    }
}

TEST_F(PhysicsMotion, TransformMovedByCodeTeleportsTheBody) {
    GameObject& go = w.CreateObject("body");
    go.AddComponent<CircleCollider2D>(10.f);
    auto& rb = go.AddComponent<Rigidbody2D>();
    rb.SetVelocity({100, 50});
    Steps(w, 10);
    // After ten steps the body is near (20, 10). The next step has to notice the changed transform
    // and start from it, ending at (-398, 301), instead of writing its old position back.
    go.transform().SetPosition({-400, 300, 0});
    go.transform().SetLocalEulerAngles({0, 0, 45});
    Steps(w, 1);
    EXPECT_NEAR(Pos(go).x, -400 + 100 * kStep, 1e-3);
    EXPECT_NEAR(Pos(go).y, 300 + 50 * kStep, 1e-3);
    EXPECT_NEAR(go.transform().eulerAngles().z, 45, 1e-3);
    EXPECT_FLOAT_EQ(rb.velocity().x, 100) << "a teleport keeps the velocity";
}

TEST_F(PhysicsMotion, WithoutAPhysicsWorldBodiesAreReportedNotSimulated) {
    World bare;
    GameObject& go = bare.CreateObject("crate");
    auto& col = go.AddComponent<BoxCollider2D>();
    auto& rb = go.AddComponent<Rigidbody2D>();
    // The warning has to name the object, so that whoever forgot the physics system can find it.
    EXPECT_TRUE(eng::Log::Contains("'crate'"));
    EXPECT_TRUE(eng::Log::Contains("no PhysicsWorld"));
    EXPECT_FALSE(rb.simulated());
    EXPECT_FALSE(col.simulated());
    // These calls must be harmless without a simulated body; the steps that follow leave the
    // object at the origin.
    rb.SetVelocity({10, 0});
    rb.AddImpulse({5, 5});
    Steps(bare, 3);
    EXPECT_EQ(Pos(go), glm::vec2(0, 0));
}

// A crowded box of bouncing, spinning balls, some pushed every step.
struct Pusher : Component {
    void FixedUpdate() override {
        // Not checked for null, so a Pusher belongs only on objects that have a Rigidbody2D, as
        // the balls in BuildArena do.
        auto* rb = GetComponent<Rigidbody2D>();
        glm::vec2 p = Pos(gameObject());
        // The push is at right angles to the line from the centre, counter-clockwise, and grows
        // with distance: at (250, 0) it is (0, 0.25).
        rb->AddImpulse({-p.y * 0.001f, p.x * 0.001f});
    }
};

// Uses no random numbers, only the index i, so two calls build the same scene in the same order.
// The comparison of two worlds rests on that.
void BuildArena(World& w) {
    w.AddSystem<PhysicsWorld>();
    const float half = 400;
    Wall(w, "Wall", {0, half}, {2 * half, 20});
    Wall(w, "Wall", {0, -half}, {2 * half, 20});
    Wall(w, "Wall", {half, 0}, {20, 2 * half});
    Wall(w, "Wall", {-half, 0}, {20, 2 * half});
    for (int i = 0; i < 16; ++i) {
        // Nine steps of 0.7 make 6.3, just over a full turn, so ball i + 9 starts about 4 units
        // from ball i. Those pairs overlap from the start and are pushed apart.
        float a = static_cast<float>(i) * 0.7f;
        GameObject& ball = Ball(w, "Ball", {std::cos(a) * 250, std::sin(a) * 250},
                                12.f + static_cast<float>(i % 4) * 9.f,
                                {std::sin(a * 3) * 900, std::cos(a * 2) * 700});
        ball.GetComponent<CircleCollider2D>()->SetBounciness(0.8f);
        ball.GetComponent<Rigidbody2D>()->SetAngularVelocity(static_cast<float>(i) * 40);
        if (i % 3 == 0) ball.AddComponent<Pusher>();
    }
}

struct Snapshot {
    std::vector<glm::vec3> positions, angles;
    size_t contacts = 0;
};

// Goes through the roots in the world's own order, which is how objects of two worlds are matched
// by index. Every root needs a ContactLog, since it is used without a check.
Snapshot Take(World& w) {
    Snapshot s;
    for (GameObject* o : w.roots()) {
        s.positions.push_back(o->transform().position());
        s.angles.push_back(o->transform().eulerAngles());
        s.contacts += o->GetComponent<ContactLog>()->events.size();
    }
    return s;
}

TEST(PhysicsDeterminism, TwoIdenticalWorldsAgreeBitForBitAfter200Steps) {
    Snapshot first, second;
    {
        World w;
        BuildArena(w);
        Steps(w, 200);
        first = Take(w);
    }
    // Other allocations in between put the second world's objects at other addresses.
    std::vector<std::unique_ptr<int[]>> clutter;
    for (int i = 0; i < 50; ++i)
        clutter.emplace_back(new int[37 * (i + 1)]);
    {
        World w;
        BuildArena(w);
        Steps(w, 200);
        second = Take(w);
    }
    EXPECT_GT(first.contacts, 20u) << "the balls must actually meet for this to mean anything";
    // Stops the test on a mismatch, because the loop uses the first size to index both lists.
    ASSERT_EQ(first.positions.size(), second.positions.size());
    for (size_t i = 0; i < first.positions.size(); ++i) {
        // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 are equal as numbers but
        // differ here, so even a changed sign of zero is noticed.
        EXPECT_EQ(std::memcmp(&first.positions[i], &second.positions[i], sizeof(glm::vec3)), 0)
            << "object " << i;
        EXPECT_EQ(std::memcmp(&first.angles[i], &second.angles[i], sizeof(glm::vec3)), 0)
            << "object " << i;
    }
}

}  // namespace
