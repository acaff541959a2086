// The assistant pet: its fades and timed disappearance under the run counter, its place on
// screen and how it lets clicks through while hidden.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/widgets/Button.hpp"
#include "game/assistant/AssistantLayout.hpp"
#include "game/assistant/PetController.hpp"
#include "game/desktop/DesktopManager.hpp"
#include "tests/game/support/GameFixture.hpp"

using game::AssistantLayout;
using game::BasicDelegate;
using game::PetController;

namespace {

struct PetScene : gametest::GameFixture {
    PetController* pet = nullptr;

    PetScene() {
        pet = &AssistantLayout::BuildPet(world);
        driver.Frames(1);  // frames are running: the frame time is the driver's step
    }

    float alpha() const { return pet->fadeGroup->alpha; }
    bool blocks() const { return pet->fadeGroup->blocksRaycasts; }
    glm::vec3 bottomLeft() const {
        return game::DesktopManager::GetRectBottomLeftPosition(*pet->rectTrans);
    }

    // The pet's alpha after every frame for `seconds`, with the time since the start of the run.
    struct Sample {
        double at;
        float alpha;
    };
    std::vector<Sample> Run(double seconds) {
        std::vector<Sample> out;
        const double start = world.time();
        while (world.time() - start < seconds - 1e-9) {
            driver.Frames(1);
            out.push_back({world.time() - start, alpha()});
        }
        return out;
    }
};

// First and last times at which a condition held.
double FirstWhen(const std::vector<PetScene::Sample>& run, std::function<bool(float)> holds) {
    for (auto& s : run)
        if (holds(s.alpha)) return s.at;
    return -1.0;
}
double LastWhen(const std::vector<PetScene::Sample>& run, std::function<bool(float)> holds) {
    double at = -1.0;
    for (auto& s : run)
        if (holds(s.alpha)) at = s.at;
    return at;
}
const auto kFull = [](float a) { return a == 1.f; };
const auto kHidden = [](float a) { return a == 0.f; };
constexpr double kFrame = 0.02;

}  // namespace

TEST(AssistantPet, StartsHiddenAndClickThrough) {
    PetScene s;
    EXPECT_EQ(s.alpha(), 0.f);
    EXPECT_FALSE(s.blocks());
    EXPECT_FALSE(s.pet->fadeGroup->interactable);
    EXPECT_EQ(s.pet->runCounter, 0);
}

TEST(AssistantPet, TimedHintFadesInStaysAndFadesOut) {
    PetScene s;
    const glm::vec3 at{300.f, 200.f, 0.f};
    s.pet->ShowAtWithTextThenDisappear(at, "您好，我是您的<color=#DF2020>助手</color>", 5.f);
    EXPECT_EQ(s.CountSound("PetMessage"), 1u);  // at once
    EXPECT_EQ(s.pet->PetText->text(), "您好，我是您的<color=#DF2020>助手</color>");
    EXPECT_EQ(s.bottomLeft(), at);
    EXPECT_GT(s.alpha(), 0.f);  // the first step ran inside the call
    EXPECT_LT(s.alpha(), 0.1f);
    EXPECT_TRUE(s.blocks());

    auto run = s.Run(6.0);
    const double full = FirstWhen(run, kFull);
    EXPECT_NEAR(full, 0.5, kFrame + 1e-6);
    for (auto& sample : run) {
        if (sample.at < full) {
            EXPECT_LT(sample.alpha, 1.f) << sample.at;
        }
    }
    // On view until about 5 s and one frame after the call, then gone 0.5 s later.
    const double lastFull = LastWhen(run, kFull);
    EXPECT_NEAR(lastFull, 5.0, kFrame + 1e-6);
    for (auto& sample : run) {
        if (sample.at >= full && sample.at <= lastFull) {
            EXPECT_EQ(sample.alpha, 1.f) << sample.at;
        }
    }
    EXPECT_NEAR(FirstWhen(run, kHidden) - lastFull, 0.5, kFrame + 1e-6);
    EXPECT_EQ(s.alpha(), 0.f);
    EXPECT_FALSE(s.blocks());
    EXPECT_EQ(s.CountSound("PetMessage"), 1u);
}

TEST(AssistantPet, NewerHintRestartsTheFadeAndOnlyItsTimerCounts) {
    PetScene s;
    s.pet->ShowAtWithTextThenDisappear({300.f, 200.f, 0.f}, "第一条", 5.f);
    s.driver.Seconds(2.0);
    ASSERT_EQ(s.alpha(), 1.f);
    const glm::vec3 second{700.f, 400.f, 0.f};
    s.pet->ShowAtWithTextThenDisappear(second, "第二条", 5.f);
    EXPECT_LT(s.alpha(), 0.1f);  // blinks out and fades in again
    EXPECT_EQ(s.pet->PetText->text(), "第二条");
    EXPECT_EQ(s.bottomLeft(), second);

    // The first timer runs out 3 s into this run and must change nothing.
    auto run = s.Run(6.0);
    const double lastFull = LastWhen(run, kFull);
    EXPECT_NEAR(lastFull, 5.0, kFrame + 1e-6);
    for (auto& sample : run) {
        if (sample.at >= 0.52 && sample.at <= lastFull) {
            EXPECT_EQ(sample.alpha, 1.f) << sample.at;
        }
    }
    EXPECT_EQ(s.alpha(), 0.f);
    EXPECT_EQ(s.CountSound("PetMessage"), 2u);
}

// A fade overtaken by a newer one stops at its next step: no more alpha, no final value, no
// callback. The newer fade is made to finish first, so any late step of the older one would
// show in the end state.
TEST(AssistantPet, OvertakenFadeHasNoLateEffect) {
    struct Case {
        const char* name;
        bool firstShows;  // the first fade is a fade-in (else a fade-out from on view)
        float appear, disappear;
        float endAlpha;
    } cases[] = {
        {"FadeOutOvertakesFadeIn", true, 0.5f, 0.1f, 0.f},
        {"FadeInOvertakesFadeOut", false, 0.1f, 1.0f, 1.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PetScene s;
        if (!c.firstShows) {
            s.pet->StartShow();
            s.driver.Seconds(0.6);
            ASSERT_EQ(s.alpha(), 1.f);
        }
        s.pet->appearTime = c.appear;
        s.pet->disappearTime = c.disappear;
        int firstDone = 0, secondDone = 0;
        BasicDelegate first([&] { ++firstDone; }), second([&] { ++secondDone; });
        c.firstShows ? s.pet->StartShow(first) : s.pet->StartUnShow(first);
        s.driver.Seconds(0.2);
        const float reached = s.alpha();
        ASSERT_GT(reached, 0.f);
        ASSERT_LT(reached, 1.f);
        c.firstShows ? s.pet->StartUnShow(second) : s.pet->StartShow(second);
        if (c.firstShows) {
            // The fade-out starts from the alpha the fade-in had reached.
            EXPECT_NEAR(s.alpha(), reached * (1.f - 0.02f / c.disappear), 1e-4f);
        }
        s.driver.Seconds(1.5);
        EXPECT_EQ(s.alpha(), c.endAlpha);
        EXPECT_EQ(firstDone, 0);
        EXPECT_EQ(secondDone, 1);
        EXPECT_EQ(s.blocks(), !c.firstShows);
    }
}

TEST(AssistantPet, HidingCancelsThePendingDisappearance) {
    PetScene s;
    s.pet->ShowAtWithTextThenDisappear({300.f, 200.f, 0.f}, "回复后消失", 1.f);
    s.driver.Seconds(0.2);
    s.pet->StartUnShow();
    const int counter = s.pet->runCounter;
    s.driver.Seconds(2.0);  // the timer's second has long passed
    EXPECT_EQ(s.alpha(), 0.f);
    EXPECT_EQ(s.pet->runCounter, counter);  // it started no fade of its own
}

TEST(AssistantPet, UntimedHintPlaysNoSoundAndStays) {
    PetScene s;
    s.pet->ShowAtWithText({300.f, 200.f, 0.f}, "一直在这里");
    s.driver.Seconds(30.0);
    EXPECT_EQ(s.alpha(), 1.f);
    EXPECT_TRUE(s.blocks());
    EXPECT_EQ(s.CountSound("PetMessage"), 0u);
}

TEST(AssistantPet, PopUpIsKeptFullyOnScreen) {
    // Screen (0, 0) to (1920, 1080), the task bar's band of 48 at the bottom kept free.
    const glm::vec2 size = AssistantLayout::kPetSize;
    const struct {
        glm::vec3 at;
        glm::vec2 expected;  // bottom-left corner after the correction
    } cases[] = {
        {{0.f, 0.f, 0.f}, {0.f, 48.f}},
        {{-400.f, 700.f, 0.f}, {0.f, 700.f}},
        {{1800.f, 1000.f, 0.f}, {1920.f - size.x, 1080.f - size.y}},
        {{960.f, 540.f, 0.f}, {960.f, 540.f}},
    };
    for (const auto& c : cases) {
        PetScene s;
        s.pet->ShowAtWithTextThenDisappear(c.at, "提示", 3.f);
        const glm::vec3 got = s.bottomLeft();
        EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.at.x << ", " << c.at.y;
        EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.at.x << ", " << c.at.y;
    }
}

TEST(AssistantPet, TakesClicksOnlyWhileShown) {
    PetScene s;
    // A button on a window below, right where the pet's bubble will be.
    auto& layer = s.Layer("Window", 0);
    auto& go = s.world.CreateUIObject("Under", &layer);
    go.rectTransform()->SetSizeDelta({80.f, 40.f});
    go.rectTransform()->SetPosition({600.f, 400.f, 0.f});
    go.AddComponent<eng::Image>();
    auto& button = go.AddComponent<eng::Button>();
    int clicks = 0;
    button.onClick.AddListener(eng::Delegate<>([&] { ++clicks; }));
    s.driver.Frames(1);
    const glm::vec2 point = s.driver.ScreenPointOf(go);

    s.driver.Click(point);
    EXPECT_EQ(clicks, 1);  // the hidden pet lets it through

    s.pet->ShowAtWithTextThenDisappear({400.f, 300.f, 0.f}, "挡住了", 3.f);
    s.driver.Seconds(0.6);
    s.driver.Click(point);
    EXPECT_EQ(clicks, 1);
    const auto hits = s.driver.HitNames(point);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front(), "Bubble");

    s.driver.Seconds(3.0);  // gone again
    s.driver.Click(point);
    EXPECT_EQ(clicks, 2);
}

// Two timed hints asked for in the same frame: the later one is on view, and only its own timer
// hides it; the older, shorter one's timer runs out without effect.
TEST(AssistantPet, TwoTimedHintsInOneFrameKeepTheirOwnTimers) {
    PetScene s;
    s.pet->ShowAtWithTextThenDisappear({300.f, 200.f, 0.f}, "短的", 1.f);
    s.pet->ShowAtWithTextThenDisappear({700.f, 400.f, 0.f}, "长的", 4.f);
    EXPECT_EQ(s.pet->PetText->text(), "长的");
    auto run = s.Run(5.0);
    EXPECT_NEAR(LastWhen(run, kFull), 4.0, kFrame + 1e-6) << "the later hint's four seconds";
    EXPECT_EQ(s.alpha(), 0.f);
}
