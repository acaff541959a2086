// The warning dialog: filling it, showing and hiding it with its sound, and its shadow's flash
// under the run number, including hiding the dialog in the middle of a flash.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/Template.hpp"
#include "game/assistant/AssistantLayout.hpp"
#include "game/assistant/Warn.hpp"
#include "game/desktop/App.hpp"
#include "game/desktop/DesktopLayout.hpp"
#include "tests/game/support/GameFixture.hpp"

using game::AssistantLayout;
using game::Warn;

namespace {

struct WarnScene : gametest::GameFixture {
    eng::GameObject* layer = nullptr;
    Warn* warn = nullptr;

    explicit WarnScene(float shadowAlpha = 0.5f) {
        layer = &Layer("LevelCanvas", 800);
        warn = &AssistantLayout::BuildWarnDialog(*layer, {}, {}, {true, shadowAlpha});
        driver.Frames(1);
    }
    float shadowAlpha() const { return warn->shadow->color.a; }
};

// The flash's alpha t seconds after it started, for an authored alpha og.
float FlashAt(float og, double t) {
    const double phase = std::asin(og - 0.5);
    return float(0.5 + 0.5 * std::sin(2.0 * std::numbers::pi * 4.0 * t + phase));
}

}  // namespace

TEST(AssistantWarn, BuiltShownWithItsPartsWired) {
    WarnScene s;
    Warn& w = *s.warn;
    EXPECT_TRUE(w.gameObject().activeInHierarchy());
    EXPECT_EQ(w.gameObject().parent(), s.layer);
    EXPECT_EQ(w.gameObject().rectTransform()->size(), AssistantLayout::kWarnSize);
    EXPECT_FLOAT_EQ(w.ShadowOgAlpha, 0.5f);
    EXPECT_TRUE(w.shadow->enabled());
    // The shadow lies behind the window.
    EXPECT_LT(w.shadow->gameObject().siblingIndex(), w.gameObject().Find("Window")->siblingIndex());
    EXPECT_EQ(w.button->gameObject().Find("Text")->GetComponent<eng::Label>()->text(), "确定");
}

TEST(AssistantWarn, FilledFromTheFailingAppAndAWarning) {
    WarnScene s;
    auto& icon = game::DesktopLayout::IconTemplate({}).Instantiate(s.world, s.layer);
    auto* app = icon.GetComponent<game::App>();
    auto first = eng::Sprite::Solid("first", 4, 4, {255, 0, 0, 255});
    auto current = eng::Sprite::Solid("current", 4, 4, {0, 255, 0, 255});
    app->Init(nullptr, game::AppData(2, "沙滩<br>登陆战", first));
    app->iconImage->sprite = current;  // as a level swaps it after installing

    s.warn->Init(app);
    EXPECT_EQ(s.warn->appName->text(), "沙滩登陆战");
    EXPECT_EQ(s.warn->appIcon->sprite, current);

    auto icon2 = eng::Sprite::Solid("warn", 4, 4, {255, 255, 0, 255});
    s.warn->SetWarn({icon2, "找不到文件 <color=#DF2020>A.DAT</color>。"});
    EXPECT_EQ(s.warn->warnIcon->sprite, icon2);
    EXPECT_EQ(s.warn->warnText->text(), "找不到文件 <color=#DF2020>A.DAT</color>。");
}

TEST(AssistantWarn, ShowPlaysWarnEveryTimeAndTheButtonHidesIt) {
    WarnScene s;
    s.warn->UnShowWarn();
    EXPECT_FALSE(s.warn->gameObject().activeInHierarchy());
    EXPECT_EQ(s.CountSound("Warn"), 0u);
    s.warn->ShowWarn();
    s.warn->ShowWarn();  // already shown: the sound plays again
    EXPECT_TRUE(s.warn->gameObject().activeInHierarchy());
    EXPECT_EQ(s.CountSound("Warn"), 2u);

    // A level binds its quit handler to the button; the player presses it.
    s.warn->button->onClick.AddListener(eng::Delegate<>(s.warn, &Warn::UnShowWarn));
    s.driver.Frames(1);
    s.driver.Click(s.driver.ScreenPointOf(s.warn->button->gameObject()));
    EXPECT_FALSE(s.warn->gameObject().activeInHierarchy());
}

TEST(AssistantWarn, ShadowFlashesForASecondAndReturnsToItsAuthoredAlpha) {
    for (float og : {0.5f, 0.8f, 0.2f}) {
        SCOPED_TRACE(og);
        WarnScene s(og);
        const glm::vec4 before = s.warn->shadow->color;
        s.warn->StartShadowShake();
        EXPECT_EQ(s.CountSound("ShadowShake"), 1u);
        // 0.5 + 0.5 (og - 0.5): the authored alpha only when that is 0.5 (0.8 starts at 0.65).
        EXPECT_NEAR(s.shadowAlpha(), 0.5f + 0.5f * (og - 0.5f), 1e-5f);
        int k = 0;
        for (; k < 49; ++k) {
            s.driver.Frames(1);
            EXPECT_NEAR(s.shadowAlpha(), FlashAt(og, 0.02 * (k + 1)), 1e-4f) << k;
        }
        s.driver.Frames(1);  // one second on
        EXPECT_FLOAT_EQ(s.shadowAlpha(), og);
        s.driver.Seconds(0.5);
        EXPECT_FLOAT_EQ(s.shadowAlpha(), og);
        EXPECT_EQ(glm::vec3(s.warn->shadow->color), glm::vec3(before));
    }
}

TEST(AssistantWarn, NewerFlashTakesOverAndLastsASecondFromItsStart) {
    WarnScene s(0.8f);
    s.warn->StartShadowShake();
    s.driver.Seconds(0.2);
    s.warn->StartShadowShake();
    EXPECT_EQ(s.CountSound("ShadowShake"), 2u);
    for (int k = 1; k < 50; ++k) {
        s.driver.Frames(1);
        EXPECT_NEAR(s.shadowAlpha(), FlashAt(0.8f, 0.02 * k), 1e-4f) << k;
    }
    s.driver.Frames(1);
    EXPECT_FLOAT_EQ(s.shadowAlpha(), 0.8f);
}

TEST(AssistantWarn, HidingDuringAFlashRestoresTheShadowAtOnce) {
    WarnScene s(0.8f);
    s.warn->StartShadowShake();
    s.driver.Seconds(0.1);
    ASSERT_GT(std::abs(s.shadowAlpha() - 0.8f), 0.05f);
    const int id = s.warn->ShakeID;
    s.warn->UnShowWarn();
    EXPECT_FLOAT_EQ(s.shadowAlpha(), 0.8f);
    EXPECT_EQ(s.warn->ShakeID, id + 1);
    s.driver.Seconds(1.0);
    EXPECT_FLOAT_EQ(s.shadowAlpha(), 0.8f);

    s.warn->ShowWarn();
    EXPECT_TRUE(s.warn->shadow->isActiveAndEnabled());
    EXPECT_FLOAT_EQ(s.shadowAlpha(), 0.8f);
    s.driver.Seconds(0.3);
    EXPECT_FLOAT_EQ(s.shadowAlpha(), 0.8f);  // the old flash did not come back
}

TEST(AssistantWarn, ShadowSwitchesIndependentlyOfTheFlash) {
    WarnScene s;
    s.warn->DisableShadow();
    EXPECT_FALSE(s.warn->shadow->enabled());
    s.warn->StartShadowShake();
    s.driver.Seconds(0.1);
    EXPECT_FALSE(s.warn->shadow->enabled());  // the flash changes only the alpha
    s.warn->EnableShadow();
    EXPECT_TRUE(s.warn->shadow->enabled());
}

TEST(AssistantWarn, AClickBesideTheBoxFlashesItsShadowAndAClickOnItDoesNot) {
    WarnScene s(0.8f);
    // On the box's own window: nothing flashes.
    s.driver.Click(s.driver.ScreenPointOf(*s.warn->gameObject().Find("Window")));
    s.driver.Frames(1);
    EXPECT_EQ(s.CountSound("ShadowShake"), 0u);
    EXPECT_FLOAT_EQ(s.shadowAlpha(), 0.8f);

    // Anywhere else on screen, even the far corner of the view: the box stays and flashes.
    for (glm::vec2 p : {glm::vec2(20.f, 20.f), glm::vec2(1900.f, 1060.f)}) {
        const size_t before = s.CountSound("ShadowShake");
        s.driver.Click(p);
        EXPECT_EQ(s.CountSound("ShadowShake"), before + 1) << p.x;
        s.driver.Seconds(0.1);
        EXPECT_GT(std::abs(s.shadowAlpha() - 0.8f), 0.05f) << p.x;
        EXPECT_TRUE(s.warn->gameObject().activeInHierarchy());
        s.driver.Seconds(1.0);
        EXPECT_FLOAT_EQ(s.shadowAlpha(), 0.8f);
    }
}
