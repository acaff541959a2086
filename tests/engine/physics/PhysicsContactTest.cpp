/*
 * Builds small scenes of balls, walls and areas, runs them for a number of fixed steps and checks
 * which contact events each object heard. A ContactLog on an object writes each event down as text
 * such as "hit Enemy" or "left Stander", and can also run a handler that changes the scene in the
 * middle of a step. Solid pairs give hit and parted, pairs with a trigger give entered and left.
 * Expected positions follow from speed times kStep times the number of steps. Tests that loop over
 * cases build a new World for each, so nothing carries over.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.hpp"
#include "tests/engine/physics/PhysicsScene.hpp"

using namespace physics_test;

namespace {

using List = std::vector<std::string>;

class PhysicsContact : public PhysicsTest {};

TEST_F(PhysicsContact, SolidCirclesCollideAndBothSidesSeeTheOther) {
    // The edges start 120 apart and close at 600 units per second, so they touch after 0.2 seconds
    // with the centres at 60 and 140. That puts the contact point near x = 100.
    GameObject& player = Ball(w, "Player", {0, 0}, 40, {300, 0});
    GameObject& enemy = Ball(w, "Enemy", {200, 0}, 40, {-300, 0});
    for (GameObject* go : {&player, &enemy})
        go->GetComponent<Collider2D>()->SetBounciness(1);

    Steps(w, 60);
    EXPECT_EQ(Events(player), (List{"hit Enemy", "parted Enemy"}));
    EXPECT_EQ(Events(enemy), (List{"hit Player", "parted Player"}));

    const Collision2D& seen = player.GetComponent<ContactLog>()->hits.at(0);
    // Each side gets its own view of the collision: rigidbody is the other object's, ownCollider
    // is the receiver's.
    EXPECT_EQ(seen.rigidbody, enemy.GetComponent<Rigidbody2D>());
    EXPECT_EQ(seen.ownCollider, player.GetComponent<Collider2D>());
    EXPECT_NE(seen.gameObject().GetComponent<ContactLog>(), nullptr);
    EXPECT_NEAR(seen.normal.x, 1, 1e-3) << "from the player toward the enemy";
    // This is the other's velocity minus one's own, -300 - 300, as it was before the bounce.
    EXPECT_NEAR(seen.relativeVelocity.x, -600, 1e-2);
    EXPECT_NEAR(seen.point.x, 100, 2);
    EXPECT_NEAR(enemy.GetComponent<ContactLog>()->hits.at(0).normal.x, -1, 1e-3);

    // An elastic head-on hit of equal masses swaps the velocities.
    EXPECT_NEAR(player.GetComponent<Rigidbody2D>()->velocity().x, -300, 1);
    EXPECT_NEAR(enemy.GetComponent<Rigidbody2D>()->velocity().x, 300, 1);
    // 80 is the sum of the two radii, so the balls are fully apart again.
    EXPECT_LT(Pos(player).x + 80, Pos(enemy).x);
}

TEST_F(PhysicsContact, TriggerAreaReportsEnterAndExitToBothSidesAndPushesNothing) {
    struct Case {
        const char* name;
        bool moverIsTrigger;   // else the standing collider is the trigger
        bool moveByTransform;  // a collider without rigid body, moved by code (a bullet)
    };
    const Case cases[] = {
        {"ball through an area", false, false},
        {"trigger ball through a wall", true, false},
        {"bullet moved by code through a resting body", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Hides the fixture's world on purpose within the loop, so objects and events of one case
        // cannot reach the next.
        World w;
        w.AddSystem<PhysicsWorld>();
        GameObject* mover;
        GameObject* stander;
        if (c.moveByTransform) {
            // There is no Rigidbody2D here, so nothing but the transform moves this object; the
            // resting ball supplies the body in the pair.
            mover = &Place(w, "Mover", {0, 0});
            mover->AddComponent<CircleCollider2D>(10.f);
            mover->AddComponent<ContactLog>();
            stander = &Ball(w, "Stander", {300, 0}, 50, {0, 0});
        } else {
            mover = &Ball(w, "Mover", {0, 0}, 10, {600, 0});
            stander = &Wall(w, "Stander", {300, 0}, {100, 100});
        }
        (c.moverIsTrigger ? mover : stander)->GetComponent<Collider2D>()->SetTrigger(true);

        for (int i = 1; i <= 60; ++i) {
            // The position is worked out from the step number, 12 units a step, and not added up,
            // so it ends at 720 like the ball with a velocity. It has to be set before the step
            // that is to see it.
            if (c.moveByTransform)
                mover->transform().SetPosition({600.f * static_cast<float>(i * kStep), 0, 0});
            Steps(w, 1);
        }
        // The overlap lasts about ten steps, yet each side hears one enter and one exit, not one
        // per step.
        EXPECT_EQ(Events(*mover), (List{"entered Stander", "left Stander"}));
        EXPECT_EQ(Events(*stander), (List{"entered Mover", "left Mover"}));
        for (GameObject* go : {mover, stander})
            if (auto* rb = go->GetComponent<Rigidbody2D>()) {
                // Exact equality is meant: even a tiny push from a trigger would change the
                // velocity.
                EXPECT_EQ(rb->velocity(), (c.moveByTransform ? glm::vec2(0) : glm::vec2(600, 0)));
            }
        EXPECT_NEAR(Pos(*mover).x, 720, 1e-2);
        EXPECT_NEAR(Pos(*stander).x, 300, 1e-4);
    }
}

// At 1400 units per second the bullet moves 28 units a step, more than the wall's 4 plus its own
// width of 8. It would be at 280 after ten steps and at 308 after eleven, clear of the wall both
// times, so checking only the end positions would miss the hit.
TEST_F(PhysicsContact, FastBulletDoesNotTunnelThroughAThinBox) {
    struct Case {
        const char* name;
        bool dynamicWall;
    };
    const Case cases[] = {{"static wall", false}, {"heavy moving wall", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        w.AddSystem<PhysicsWorld>();
        GameObject& wall = Wall(w, "Wall", {300, 0}, {4, 200});
        if (c.dynamicWall) {
            auto& rb = wall.AddComponent<Rigidbody2D>();
            // The large mass keeps the wall almost in place when hit, so comparing the two
            // positions still tells which side the bullet is on.
            rb.SetMass(1000);
            rb.SetVelocity({-1, 0});
        }
        GameObject& bullet = Ball(w, "Bullet", {0, 0}, 4, {1400, 0});
        bullet.GetComponent<Rigidbody2D>()->SetBullet(true);
        Steps(w, 30);  // 840 units of flight if nothing stops it
        EXPECT_LT(Pos(bullet).x, Pos(wall).x);
        EXPECT_EQ(Events(bullet).at(0), "hit Wall");
    }
}

TEST_F(PhysicsContact, DeactivatedObjectHasNoBodyAndReturnsAtItsTransform) {
    GameObject& crate = Ball(w, "Crate", {300, 0}, 30, {0, 0});
    GameObject& ball = Ball(w, "Ball", {0, 0}, 10, {600, 0});
    EXPECT_EQ(physics.bodyCount(), 2);

    crate.SetActive(false);
    // The body goes away during SetActive itself; no step is needed before the count drops.
    EXPECT_EQ(physics.bodyCount(), 1);
    EXPECT_FALSE(crate.GetComponent<Rigidbody2D>()->simulated());
    Steps(w, 60);
    EXPECT_TRUE(Events(ball).empty());
    EXPECT_TRUE(Events(crate).empty());
    EXPECT_NEAR(Pos(ball).x, 720, 1e-2) << "flew straight through where the crate was";

    // Moved and given a velocity while inactive (as a pooled object is before it comes back).
    crate.transform().SetPosition({-500, 40, 0});
    // There is no body to take this velocity yet. It has to be kept by the component and handed to
    // the body that SetActive(true) makes.
    crate.GetComponent<Rigidbody2D>()->SetVelocity({0, 100});
    crate.SetActive(true);
    EXPECT_EQ(physics.bodyCount(), 2);
    Steps(w, 10);
    EXPECT_NEAR(Pos(crate).x, -500, 1e-3);
    // Ten steps at 100 units per second add 20, so the crate ends at y = 60, counted from where it
    // was put while inactive.
    EXPECT_NEAR(Pos(crate).y, 40 + 100 * 10 * kStep, 1e-3);
}

TEST_F(PhysicsContact, CollidersOnChildrenBelongToTheNearestBody) {
    GameObject& ship = Place(w, "Ship", {0, 0});
    ship.AddComponent<ContactLog>();
    auto& rb = ship.AddComponent<Rigidbody2D>();
    GameObject& wing = Place(w, "Wing", {100, 0}, &ship);
    wing.transform().SetLocalScale({2, 2, 1});
    auto& wingCollider = wing.AddComponent<CircleCollider2D>(8.f);
    auto& hull = ship.AddComponent<BoxCollider2D>(glm::vec2(40, 40));
    const float m = PhysicsWorld::kUnitsPerMetre;
    const float pi = 3.14159265f;
    EXPECT_EQ(wingCollider.attachedRigidbody(), &rb);
    // With no density set, mass is area in square metres, hence the division by m squared. The
    // wing's radius of 8 counts as 16 because of its scale of 2, and both colliders add to the one
    // body.
    EXPECT_NEAR(rb.mass(), (40 * 40 + pi * 16 * 16) / (m * m), 1e-5);

    // A sensor where the wing is (not the hull) reports to the wing and to the ship's object.
    GameObject& gate = Wall(w, "Gate", {100, 0}, {10, 10});
    gate.GetComponent<Collider2D>()->SetTrigger(true);
    Steps(w, 1);
    EXPECT_EQ(Events(ship), (List{"entered Gate"}));
    // The gate is told the object that holds the collider, not the one that holds the body.
    EXPECT_EQ(Events(gate), (List{"entered Wing"}));

    // Without its body the colliders stay, static; the body takes them back when enabled.
    rb.SetEnabled(false);
    EXPECT_EQ(wingCollider.attachedRigidbody(), nullptr);
    EXPECT_TRUE(wingCollider.simulated());
    // Switching the body off ends the overlap at once, with no step in between.
    EXPECT_EQ(Events(gate), (List{"entered Wing", "left Wing"}));
    rb.SetEnabled(true);
    EXPECT_EQ(wingCollider.attachedRigidbody(), &rb);
    EXPECT_EQ(hull.attachedRigidbody(), &rb);
    EXPECT_EQ(physics.bodyCount(), 2);  // the ship, the gate
}

TEST_F(PhysicsContact, ColliderSwitchedOffInAHandlerEndsItsOtherContacts) {
    // A bullet that lands on two enemies at once, and leaves the game at its first hit.
    GameObject& e1 = Ball(w, "Enemy", {100, 35}, 30, {0, 0});
    GameObject& e2 = Ball(w, "Enemy", {100, -35}, 30, {0, 0});
    GameObject& bullet = Place(w, "Bullet", {-200, 0});
    bullet.AddComponent<CircleCollider2D>(10.f).SetTrigger(true);
    auto& log = bullet.AddComponent<ContactLog>();
    log.onTriggerEnter = [](ContactLog& self, Collider2D&) { self.gameObject().SetActive(false); };
    // One step with the bullet far away first, so that both overlaps begin together in the step
    // after it is moved.
    Steps(w, 1);
    bullet.transform().SetPosition({100, 0, 0});
    Steps(w, 3);
    EXPECT_EQ(log.events, (List{"entered Enemy"}));
    std::vector<List> heard{Events(e1), Events(e2)};
    // Which enemy is met first is left open. Sorting puts the empty list in front, so either order
    // passes.
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (std::vector<List>{{}, {"entered Bullet", "left Bullet"}}))
        << "one enemy is hit and left, the other never hears of the bullet";
}

TEST_F(PhysicsContact, DestroyingObjectsInsideHandlersIsSafe) {
    // An area that destroys whatever enters it; three balls enter in the same step.
    GameObject& pit = Wall(w, "Pit", {100, 0}, {40, 400});
    pit.GetComponent<Collider2D>()->SetTrigger(true);
    auto* pitLog = pit.GetComponent<ContactLog>();
    pitLog->onTriggerEnter = [&](ContactLog&, Collider2D& other) {
        // The object is destroyed while its own contact is being reported, so it has to stay valid
        // until the handlers of the step are done.
        w.Destroy(&other.gameObject());
    };
    // All three start at the same x with the same speed, so they reach the pit's edge at x = 80 in
    // the same step. The pit spans y from -200 to 200 and takes them all.
    for (float y : {-100.f, 0.f, 100.f})
        Ball(w, "Ball", {0, y}, 10, {600, 0});

    // Two balls that destroy themselves and each other when they meet.
    GameObject& a = Ball(w, "A", {-300, 300}, 20, {300, 0});
    GameObject& b = Ball(w, "B", {-200, 300}, 20, {-300, 0});
    for (GameObject* go : {&a, &b})
        go->GetComponent<ContactLog>()->onCollisionEnter = [this](ContactLog& self,
                                                                  const Collision2D& c) {
            // Both balls may run this handler for the same meeting, so the same object can be
            // handed to Destroy twice, and that must do no harm.
            w.Destroy(&self.gameObject());
            w.Destroy(&c.gameObject());
        };

    Steps(w, 30);
    // Only the pit is left of the six objects.
    EXPECT_EQ(w.objectCount(), 1u);
    EXPECT_EQ(physics.bodyCount(), 1);
    // The balls were still there to be shown when their destruction ended the overlap.
    EXPECT_EQ(pitLog->events, (List{"entered Ball", "entered Ball", "entered Ball", "left Ball",
                                    "left Ball", "left Ball"}));
}

}  // namespace

TEST_F(PhysicsContact, CollisionLayersDecideWhichPairsMeet) {
    // Layers of a small shooter: the player (1), enemies (2), the player's bullets (4).
    struct Side {
        // Two colliders meet only if each one's mask contains the other's category. The bullet
        // (category 4, mask 2) meets the enemy (category 2), but not the player (category 1),
        // although the player's mask would allow it.
        uint16_t category, mask;
        bool trigger;
    };
    struct Case {
        const char* name;
        Side mover, stander;
        List moverHears;
    };
    const Side player{1, 0xFFFF, false}, enemy{2, 0xFFFF, false};
    const Case cases[] = {
        {"default layers meet", {1, 0xFFFF, false}, {1, 0xFFFF, false}, {"hit Stander"}},
        {"the mover's mask leaves the stander out", {1, 0xFFFF & ~2, false}, enemy, {}},
        {"the stander's mask leaves the mover out", player, {2, 0xFFFF & ~1, false}, {}},
        {"a bullet meets an enemy", {4, 2, true}, enemy, {"entered Stander"}},
        {"a bullet passes the player", {4, 2, true}, player, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        w.AddSystem<PhysicsWorld>();
        GameObject& mover = Ball(w, "Mover", {0, 0}, 20, {600, 0});
        GameObject& stander = Ball(w, "Stander", {200, 0}, 20, {0, 0});
        // The mover's layers are set while it is out of the game (a pooled object), the
        // stander's while it is in the simulation.
        mover.SetActive(false);
        for (auto [go, side] : {std::pair{&mover, c.mover}, std::pair{&stander, c.stander}}) {
            auto* collider = go->GetComponent<Collider2D>();
            collider->SetTrigger(side.trigger);
            collider->SetCollisionFilter(side.category, side.mask);
            EXPECT_EQ(collider->collisionCategory(), side.category);
            EXPECT_EQ(collider->collisionMask(), side.mask);
        }
        mover.SetActive(true);
        // The mover covers 240 units, enough to reach the stander at 200 and, if nothing stops it,
        // to be past it.
        Steps(w, 20);
        List heard = Events(mover);
        if (!heard.empty()) heard.resize(1);  // the enter; its exit may follow
        EXPECT_EQ(heard, c.moverHears);
        // Both sides must agree: either both hear of the meeting or neither does.
        EXPECT_EQ(Events(stander).empty(), c.moverHears.empty());
        if (c.moverHears.empty()) {
            EXPECT_GT(Pos(mover).x, Pos(stander).x) << "flew through it";
            EXPECT_EQ(Pos(stander), glm::vec2(200, 0)) << "pushed nothing";
        }
    }
}

TEST_F(PhysicsContact, ChangingTheLayersOfATouchingPairEndsTheirContact) {
    GameObject& area = Wall(w, "Area", {0, 0}, {200, 200});
    area.GetComponent<Collider2D>()->SetTrigger(true);
    GameObject& ball = Ball(w, "Ball", {0, 0}, 10, {0, 0});
    Steps(w, 2);
    EXPECT_EQ(Events(ball), (List{"entered Area"}));

    // The area is left on the default category 1, which this mask leaves out. The ball has not
    // moved, so the exit can only come from the filter change.
    ball.GetComponent<Collider2D>()->SetCollisionFilter(2, 0xFFFF & ~1);
    Steps(w, 2);
    EXPECT_EQ(Events(ball), (List{"entered Area", "left Area"}));
    EXPECT_EQ(Events(area), (List{"entered Ball", "left Ball"}));

    ball.GetComponent<Collider2D>()->SetCollisionFilter(1, 0xFFFF);
    Steps(w, 2);
    // Allowing the pair again counts as a new contact, so there is a second enter although the
    // ball lay inside all along.
    EXPECT_EQ(Events(ball), (List{"entered Area", "left Area", "entered Area"}));
}
