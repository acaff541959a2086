// Seeded random pointer input over each level of the real game: clicks, double and triple
// clicks, right and middle clicks, long presses, drags, presses outside the window, the wheel,
// and now and then a press on a random visible button, icon, chat reply or file, so that it
// gets deep into the level. A few simulated minutes per level; LAOYEJI_MONKEY_MINUTES sets
// another length and LAOYEJI_MONKEY_SEED another seed (a failure prints both, with the level).
//
// Checked throughout: nothing crashes (and, in the sanitizer build, nothing is reported); the
// live objects stay flat after the first minute; and input can always still change something:
// a whole minute of input that leaves the game exactly as it was means it is stuck.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/widgets/Selectable.hpp"
#include "game/browser/FileObject.hpp"
#include "game/browser/TiebaReply.hpp"
#include "game/chat/ChatReplyObject.hpp"
#include "game/desktop/DraggableUI.hpp"
#include "tests/game/levels/LevelScene.hpp"

using leveltest::LevelScene;

namespace {

constexpr double kFirstMinute = 60.0;

double Minutes() {
    if (const char* m = std::getenv("LAOYEJI_MONKEY_MINUTES")) {
        const double v = std::atof(m);
        if (v > 0.0) return v;
    }
    return 2.0;
}

uint32_t Seed(int level) {
    if (const char* s = std::getenv("LAOYEJI_MONKEY_SEED"))
        return uint32_t(std::strtoul(s, nullptr, 10));
    return 20261225u + uint32_t(level) * 7919u;
}

// Everything a player could aim at on purpose and would hit: the widgets and the game's own
// clickable things that are on top at their centre.
std::vector<eng::GameObject*> Targets(const LevelScene& s) {
    std::vector<eng::GameObject*> out;
    auto add = [&](auto list) {
        for (auto* c : list) {
            eng::GameObject& go = c->gameObject();
            if (!c->enabled() || !go.activeInHierarchy()) continue;
            for (auto* top = s.d.TopAt(s.d.ScreenPointOf(go)); top;
                 top = top->transform().parentTransform()
                           ? &top->transform().parentTransform()->gameObject()
                           : nullptr)
                if (top == &go) {
                    out.push_back(&go);
                    break;
                }
        }
    };
    const eng::World& world = s.world;
    add(world.FindComponents<eng::Selectable>());
    add(world.FindComponents<game::App>());
    add(world.FindComponents<game::ChatReplyObject>());
    add(world.FindComponents<game::FileObject>());
    add(world.FindComponents<game::TiebaReply>());
    add(world.FindComponents<game::DraggableUI>());
    return out;
}

// What input can change, in brief: which level runs, what is shown and where, the ticks and
// choices of the widgets, and how many objects there are.
uint64_t Signature(const LevelScene& s) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    const auto* level = s.parts.levelManager->currentLevel();
    mix(level ? uint64_t(level->levelId) : 0u);
    mix(s.world.objectCount());
    for (auto* t : s.world.FindComponents<eng::RectTransform>()) {
        const glm::vec3 p = t->position();
        mix(uint64_t(int64_t(p.x)) * 31u + uint64_t(int64_t(p.y)));
    }
    for (auto* t : s.world.FindComponents<eng::Toggle>())
        mix(t->isOn());
    for (auto* d : s.world.FindComponents<eng::Dropdown>())
        mix(uint64_t(d->value()));
    return h;
}

class Monkey {
public:
    Monkey(LevelScene& s, uint32_t seed) : s_(s), rng_(seed) {}

    // One random action (it runs frames of its own).
    void Act() {
        auto& d = s_.d;
        const int what = Pick(0, 99);
        const glm::vec2 p = Point();
        if (what < 22) {
            d.Click(p);
        } else if (what < 30) {
            d.Click(p);
            d.Click(p);
        } else if (what < 34) {
            d.Click(p);
            d.Click(p);
            d.Click(p);
        } else if (what < 40) {
            d.Click(p, eng::PointerButton::Right);
        } else if (what < 44) {
            d.Click(p, eng::PointerButton::Middle);
        } else if (what < 50) {
            d.Hold(p, 0.2 + Pick(0, 15) * 0.1);
        } else if (what < 60) {
            d.Drag(p, Point(), Pick(1, 30));
        } else if (what < 64) {
            // Outside the window, and a drag that leaves it.
            const glm::vec2 out{Pick(0, 1) ? -float(Pick(1, 400)) : 1920.f + Pick(1, 400),
                                float(Pick(-300, 1380))};
            if (Pick(0, 1))
                d.Click(out);
            else
                d.Drag(p, out, Pick(2, 10));
        } else if (what < 67) {
            d.Wheel(p, float(Pick(-3, 3)));
        } else if (what < 90) {
            const auto targets = Targets(s_);
            if (targets.empty()) return;
            eng::GameObject* t = targets[size_t(Pick(0, int(targets.size()) - 1))];
            const glm::vec2 at = d.ScreenPointOf(*t);
            if (t->GetComponent<game::DraggableUI>()) {
                d.Drag(at, at + glm::vec2(Pick(-400, 400), Pick(-300, 300)), Pick(2, 20));
                return;
            }
            d.Click(at);
            if (Pick(0, 2) == 0) d.Click(at);  // a double click opens icons
        } else {
            d.Move(p);
            d.Frames(Pick(1, 60));
        }
    }

private:
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    glm::vec2 Point() { return {float(Pick(0, 1919)), float(Pick(0, 1079))}; }

    LevelScene& s_;
    std::mt19937 rng_;
};

class MonkeyTest : public ::testing::TestWithParam<int> {};

TEST_P(MonkeyTest, RandomInputNeitherBreaksNorWedgesTheLevel) {
    const int level = GetParam();
    const uint32_t seed = Seed(level);
    SCOPED_TRACE("replay with LAOYEJI_MONKEY_SEED=" + std::to_string(seed) +
                 " --gtest_filter=*MonkeyTest*/" + std::to_string(level - 1) + " (level " +
                 std::to_string(level) + ")");
    LevelScene s(level);
    ASSERT_NE(s.parts.levelManager->currentLevel(), nullptr);
    Monkey monkey(s, seed);

    const double seconds = Minutes() * 60.0;
    double now = 0.0;
    // Simulated time in frames at the fixed step (a paused game stops its own clock).
    auto time = [&] { return double(s.world.clock().frameCount) * s.d.frameStep(); };
    const double start = time();
    size_t firstMinutePeak = 0, laterPeak = 0;
    uint64_t signature = Signature(s);
    double changedAt = 0.0;
    double longestStill = 0.0;
    while (now < seconds) {
        monkey.Act();
        now = time() - start;
        const size_t live = s.world.objectCount();
        (now <= kFirstMinute ? firstMinutePeak : laterPeak) =
            std::max(now <= kFirstMinute ? firstMinutePeak : laterPeak, live);
        const uint64_t sig = Signature(s);
        if (sig != signature) {
            signature = sig;
            changedAt = now;
        }
        longestStill = std::max(longestStill, now - changedAt);
        if (HasFatalFailure()) return;
    }
    std::printf(
        "level %d, seed %u: %.1f simulated minutes, live objects %zu in the first minute, "
        "%zu after\n",
        level, seed, now / 60.0, firstMinutePeak, laterPeak);
    // Flat: later minutes hold no more than the first one did, give or take what one chat
    // thread or one wave adds.
    EXPECT_LE(laterPeak, firstMinutePeak + firstMinutePeak / 4)
        << "live objects grow after the first minute";
    EXPECT_LT(longestStill, kFirstMinute) << "a minute of input changed nothing";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, MonkeyTest, ::testing::Range(1, 10),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
