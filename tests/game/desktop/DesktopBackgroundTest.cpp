/*
 * Runs a simulated desktop scene and checks the wallpaper, its emblem, the task bar, selectable
 * labels and the tray clock. A test builds its own scene, drives pointer and time through the
 * scene's driver, then reads colours, hit names or texts back from the live components. Time
 * passes in frames, so colours in the middle of a shift are compared loosely and finished ones
 * exactly. The label and clock tests put in their own painter and time source to observe or
 * control what they test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "DesktopScene.hpp"
#include "engine/ui/Image.hpp"
#include "game/desktop/BackGroundController.hpp"
#include "game/desktop/BasicSelectLabel.hpp"
#include "game/desktop/TaskBar.hpp"
#include "game/desktop/TrayClock.hpp"

using namespace gametest;
using game::BackGroundController;
using game::BasicSelectLabel;

namespace {

// The tolerance is absolute and per channel. Passing 0.f demands the exact value, which is how the
// tests tell a finished shift from one that is merely close.
void ExpectColor(glm::vec4 got, glm::vec4 want, float tolerance = 1e-6f) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(got[i], want[i], tolerance) << "channel " << i;
}

TEST(DesktopBackGround, OpacityIsAlwaysRelativeToTheAuthoredColour) {
    DesktopScene s;
    BackGroundController& bg = *s.parts.background;
    const glm::vec4 og = bg.BackGround->color;
    // Two calls in a row show that the opacity is replaced, not accumulated: after 0.02 and 0.1
    // the alpha is 0.1, where multiplying would leave 0.002.
    bg.SetColorAlpha(0.02f);
    bg.SetColorAlpha(0.1f);
    ExpectColor(bg.BackGround->color, {og.r, og.g, og.b, 0.1f});
    bg.BackGround->color = {1, 0, 0, 1};  // someone paints it: the next call still starts from og
    bg.SetColorAlpha(0.5f);
    ExpectColor(bg.BackGround->color, {og.r, og.g, og.b, 0.5f});
    bg.BackGround->gameObject().SetActive(false);
    bg.ResetToDefault();
    EXPECT_TRUE(bg.BackGround->gameObject().activeInHierarchy());
    ExpectColor(bg.BackGround->color, og);
}

TEST(DesktopBackGround, EmblemShiftIsLinearOverThreeSecondsAndEndsOnTarget) {
    DesktopScene s;
    BackGroundController& bg = *s.parts.background;
    const glm::vec4 og = bg.Icon->color;
    const glm::vec4 target{0.9f, 0.1f, 0.2f, 0.6f};
    bg.SetIconColor(target);
    s.driver.Seconds(1.5);
    // Half of the three seconds gives the midpoint of both colours. The 0.02 leaves room for frame
    // steps: at 1/60 s a channel moves at most 1/180 of its range per frame.
    ExpectColor(bg.Icon->color, (og + target) * 0.5f, 0.02f);
    s.driver.Seconds(1.6);
    ExpectColor(bg.Icon->color, target, 0.f);

    // A reset during a shift ends it: the authored colour at once, and it stays.
    const glm::vec4 second{0.2f, 0.2f, 0.9f, 1.f};
    bg.SetIconColor(second);
    s.driver.Seconds(1.0);
    bg.Icon->gameObject().SetActive(false);
    bg.ResetToDefault();
    EXPECT_TRUE(bg.Icon->gameObject().activeInHierarchy());
    ExpectColor(bg.Icon->color, og, 0.f);
    // 1.0 s before the reset and 2.2 s after it pass the three second mark, so a shift still
    // running would have reached its target and shown here.
    s.driver.Seconds(2.2);
    ExpectColor(bg.Icon->color, og, 0.f);

    // Two shifts overlapping: the later one goes on alone, linearly from where the colour was
    // to its own target.
    bg.SetIconColor({1, 1, 1, 1});
    s.driver.Seconds(1.0);
    // Read from the emblem rather than computed, because the second shift must start from whatever
    // colour the first had reached.
    const glm::vec4 at = bg.Icon->color;
    bg.SetIconColor(target);
    s.driver.Seconds(1.5);
    ExpectColor(bg.Icon->color, (at + target) * 0.5f, 0.02f);
    // The first shift would have ended 2.0 s after the second began. By now 3.2 s have passed, so
    // a late write by the first would show as white.
    s.driver.Seconds(1.7);
    ExpectColor(bg.Icon->color, target, 0.f);
}

TEST(DesktopBackGround, PressOnTheWallpaperRaisesItsEvent) {
    DesktopScene s;
    std::vector<glm::vec2> presses;
    // Kept in a variable because the same handler is handed to Remove below.
    game::OnPointerDownHandler h([&](eng::PointerEventData& e) { presses.push_back(e.position); });
    s.parts.background->OnPointerDownEvent().Add(h);
    s.driver.Click({1500, 300});  // the wallpaper
    s.driver.Click({960, 560});   // the emblem on it
    game::App* a = s.Icon(0);
    s.driver.Click(s.At(a));  // an icon takes its own press
    // Stops the test before the indexing below if a press is missing. Two presses means the emblem
    // passed its press on and the icon kept its own.
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(presses[0], glm::vec2(1500, 300));
    EXPECT_EQ(presses[1], glm::vec2(960, 560));
    s.parts.background->OnPointerDownEvent().Remove(h);
    s.driver.Click({1500, 300});
    EXPECT_EQ(presses.size(), 2u);
}

TEST(DesktopShell, TaskBarAlongTheBottomBandAndLayersInOrder) {
    DesktopScene s;
    auto* bar = s.parts.taskBar->taskBarImage.get();
    ASSERT_NE(bar, nullptr);
    // Corner 0 is the bottom left and corner 2 the top right, with y growing upwards. The bar is
    // exactly as high as the band that windows are kept out of.
    const auto corners = bar->rectTransform()->GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[0].x, 0.f);
    EXPECT_FLOAT_EQ(corners[0].y, 0.f);
    EXPECT_FLOAT_EQ(corners[2].x, 1920.f);
    EXPECT_FLOAT_EQ(corners[2].y, game::DesktopManager::safetyEdge.y);
    EXPECT_EQ(bar->type, eng::ImageType::Filled);
    // The wallpaper lies below every window, the bar and the menu above them.
    EXPECT_EQ(s.driver.HitNames({500, 20}).front(), "TaskBar");
    EXPECT_EQ(s.driver.HitNames({500, 500}).front(), "BackGround");
}

// ---- selectable labels -------------------------------------------------------------------

struct Recording : BasicSelectLabel {
    int painted = 0;
    // Counts the call, then lets the base paint, so the colours under test remain the real ones.
    void ChangeTitleColor(glm::vec4 color) override {
        ++painted;
        BasicSelectLabel::ChangeTitleColor(color);
    }
};

struct LabelScene : GameFixture {
    const glm::vec4 show{1, 0, 0, 1}, unshow{0.5f, 0.5f, 0.5f, 1}, hover{0, 0, 1, 1};
    Recording* label = nullptr;
    glm::vec2 on{500, 500}, off{1500, 900};

    LabelScene() {
        auto& layer = Layer("List");
        auto& go = world.CreateObject("Entry", &layer);
        go.rectTransform()->SetSizeDelta({200, 40});
        go.rectTransform()->SetPosition({500, 500, 0});
        label = &go.AddComponent<Recording>();
        label->BackImage = &go.AddComponent<eng::Image>();
        label->ShowTitleColor = show;
        label->UnShowTitleColor = unshow;
        label->HoverColor = hover;
        // Comes after the image and the colours are set, so that the label starts out in the
        // unselected colour. The pointer then parks outside, which makes the first move onto the
        // label a real entry.
        label->ChangeToUnShowState();
        driver.Move(off);
    }
    glm::vec4 color() const { return label->BackImage->color; }
};

TEST(DesktopSelectLabel, ColourFollowsSelectionAndPointer) {
    LabelScene s;
    EXPECT_FALSE(s.label->IsShow);
    s.driver.Move(s.on);
    EXPECT_EQ(s.color(), s.hover);
    s.driver.Move(s.off);
    EXPECT_EQ(s.color(), s.unshow);

    s.driver.Move(s.on);
    s.label->ChangeToShowState();
    EXPECT_TRUE(s.label->IsShow);
    EXPECT_EQ(s.color(), s.show) << "selected under the pointer: selected colour at once";
    s.driver.Move(s.off);
    EXPECT_EQ(s.color(), s.show);
    s.driver.Move(s.on);
    EXPECT_EQ(s.color(), s.show) << "entering the selected label changes nothing";

    // The pointer still rests on the label here, yet deselecting gives the unselected colour, not
    // the hover one.
    s.label->ChangeToUnShowState();
    EXPECT_EQ(s.color(), s.unshow);
    s.driver.Move(s.off);
    EXPECT_EQ(s.color(), s.unshow);
    // Counted from the label's creation, so paints during set-up are included, as is any repaint
    // in the colour already shown.
    EXPECT_EQ(s.label->painted, 8) << "every change goes through the overridable painter";
}

}  // namespace

TEST(DesktopTaskBar, TheTrayClockShowsLocalTimeAndTurnsOverWithTheMinute) {
    // Local time in a fixed zone, so that the expected texts hold on any machine.
    const char* oldTz = std::getenv("TZ");
    // Copied at once, since setenv may invalidate the text getenv returned. Afterwards oldTz
    // serves only to tell whether TZ was set.
    const std::string savedTz = oldTz ? oldTz : "";
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(game::TrayClock::Format(0), "00:00");
    // Seconds are cut off, not rounded: 13:07:59 is still 13:07. The next line adds one second to
    // 23:59:59 and wraps to midnight.
    EXPECT_EQ(game::TrayClock::Format(13 * 3600 + 7 * 60 + 59), "13:07");
    EXPECT_EQ(game::TrayClock::Format(23 * 3600 + 59 * 60 + 59 + 1), "00:00");

    DesktopScene s;
    const auto clocks = s.parts.taskBar->gameObject().GetComponentsInChildren<game::TrayClock>();
    ASSERT_EQ(clocks.size(), 1u);
    game::TrayClock* clock = clocks.front();
    std::time_t now = 9 * 3600 + 59 * 60 + 50;
    // Captures by reference, so adding to the local variable moves the clock's time without
    // waiting.
    clock->now = [&now] { return now; };
    s.driver.Seconds(0.3);
    EXPECT_EQ(clock->text->text(), "09:59");
    now += 10;  // the minute turns: shown within a moment
    s.driver.Seconds(0.3);
    EXPECT_EQ(clock->text->text(), "10:00");

    // An unset TZ differs from an empty one, so it is removed again rather than set to an empty
    // text.
    if (oldTz)
        setenv("TZ", savedTz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}
