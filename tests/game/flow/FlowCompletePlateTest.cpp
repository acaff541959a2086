/*
 * Checks the plate shown when a level is won: how it is built, how it fades in, and how its rows
 * are added. StartAppear plays the sound and starts a routine that raises the opacity over one
 * second, and only when that is complete does the plate accept clicks. Its button then completes
 * the level. Rows are children of the plate's content area, so they fade with it. The fade tests
 * count frames of 0.02 s to pin down when each change happens.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Label.hpp"
#include "game/flow/CompleteContent.hpp"
#include "game/flow/CompletePlate.hpp"
#include "tests/game/flow/FlowScene.hpp"

using namespace flowtest;
using game::CompleteContent;
using game::CompletePlate;

namespace {

// True if the named object is anywhere among those hit at this point, not necessarily the topmost.
bool Hits(FlowScene& s, glm::vec2 at, const std::string& name) {
    auto names = s.driver.HitNames(at);
    return std::find(names.begin(), names.end(), name) != names.end();
}

glm::vec2 ButtonPoint(FlowScene& s, CompletePlate& plate) {
    return s.driver.ScreenPointOf(plate.button->gameObject());
}

// Follows child order, which is the order on screen. A child without the component gives a null
// entry, so callers check the pointers before using them.
std::vector<CompleteContent*> Rows(CompletePlate& plate) {
    std::vector<CompleteContent*> rows;
    for (auto* child : plate.contentRectTrans->gameObject().children())
        rows.push_back(child->GetComponent<CompleteContent>());
    return rows;
}

}  // namespace

TEST(FlowCompletePlate, BuiltCentredAndStartsInvisibleAndClickThrough) {
    FlowScene s;
    CompletePlate& plate = *s.level()->completePlate;
    auto& root = plate.gameObject();
    EXPECT_EQ(root.parent(), &s.level()->canvas->gameObject());
    const glm::vec2 centre = s.driver.ScreenPointOf(root);
    // The middle of a 1920 by 1080 screen.
    EXPECT_NEAR(centre.x, 960.f, 0.5f);
    EXPECT_NEAR(centre.y, 540.f, 0.5f);
    EXPECT_EQ(root.rectTransform()->size(), glm::vec2(700.f, 560.f));
    auto* title = root.Find("Light/Face/TitleBar/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<eng::Label>()->text(), "游戏运行成功");
    EXPECT_EQ(plate.button->gameObject().Find("Text")->GetComponent<eng::Label>()->text(),
              "下一关");
    EXPECT_TRUE(plate.contentRectTrans->gameObject().IsChildOf(&root));
    EXPECT_EQ(plate.fadeGroup->gameObject().GetComponent<CompletePlate>(), &plate);

    EXPECT_FLOAT_EQ(plate.fadeGroup->alpha, 0.f);
    // Being transparent is not enough to let clicks through, so the flag is checked as well, and
    // then the actual hit at the button.
    EXPECT_FALSE(plate.fadeGroup->blocksRaycasts);
    EXPECT_FALSE(Hits(s, ButtonPoint(s, plate), "NextButton"));
}

TEST(FlowCompletePlate, FadesInOverASecondAndOnlyThenTakesTheButton) {
    FlowScene s;
    TestLevel* level = s.level();
    CompletePlate& plate = *level->completePlate;
    // Taken once while the plate is still invisible and reused for every click below.
    const glm::vec2 button = ButtonPoint(s, plate);

    plate.StartAppear();
    EXPECT_EQ(s.CountSound("Victory"), 1u);
    // The sound plays at once, but the opacity first moves in the next frame, by 0.02 s of a one
    // second fade.
    EXPECT_FLOAT_EQ(plate.fadeGroup->alpha, 0.f);
    s.driver.Frames(1);
    EXPECT_NEAR(plate.fadeGroup->alpha, 0.02f, 1e-5f);
    int frames = 1;

    s.driver.Seconds(0.4);
    frames += 20;
    EXPECT_GT(plate.fadeGroup->alpha, 0.3f);
    EXPECT_LT(plate.fadeGroup->alpha, 1.f);
    s.driver.Click(button);  // move, press, release: three frames of the fade
    frames += 3;
    // The button was visible but the plate did not take clicks yet, so the level has not been
    // completed.
    EXPECT_EQ(level->completeCount, 0);
    EXPECT_EQ(s.level(), level);

    // The frame limit keeps the loop from running for ever if the fade never finishes.
    while (plate.fadeGroup->alpha < 1.f && frames < 200) {
        s.driver.Frames(1);
        ++frames;
    }
    // One second at 0.02 s a frame is 50 frames; the margin allows for rounding in the summed
    // time.
    EXPECT_GE(frames, 49);
    EXPECT_LE(frames, 52);
    EXPECT_FALSE(plate.fadeGroup->blocksRaycasts);  // t reached 1 in this very frame
    EXPECT_FALSE(Hits(s, button, "NextButton"));

    // The routine needs one more frame after full opacity to turn clicks on, and it ends in that
    // same frame.
    s.driver.Frames(1);
    EXPECT_TRUE(plate.fadeGroup->blocksRaycasts);
    EXPECT_EQ(plate.RunningRoutineCount(), 0u);
    EXPECT_TRUE(Hits(s, button, "NextButton"));
    // The release destroys the level, so its fate has to be read through a handle and not through
    // the raw pointer.
    eng::Handle<TestLevel> won(level);
    s.driver.Press(button);
    EXPECT_EQ(level->completeCount, 0);  // a click is a press and a release
    s.driver.Release(button);
    EXPECT_FALSE(won);  // its button loaded the next level, which removed this one
    EXPECT_EQ(s.LevelNames(), (std::vector<std::string>{"Level2(Clone)"}));
}

TEST(FlowCompletePlate, RowsStandInCallOrderAndTakeThePanelsOpacity) {
    FlowScene s;
    TestLevel* level = s.level();
    CompletePlate& plate = *level->completePlate;
    auto picture = eng::Sprite::Solid("clock", 16, 16, {200, 50, 50, 255});
    level->contentIcons[0].sprite = picture;  // tint left at its default
    plate.AddContent(level->contentIcons[0],
                     "耗费了   " + game::BasicLevel::GetTimeStrByFloat(75.9f));
    // The form that takes a sprite and a colour directly: a null sprite is accepted, and the
    // colour goes to the picture unchanged, alpha included.
    plate.AddContent(nullptr, {0.2f, 0.4f, 0.6f, 0.5f}, "报错次数：2");
    // The layout runs with the frame, so the corners below are only meaningful after it.
    s.driver.Frames(1);

    auto rows = Rows(plate);
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_TRUE(rows[0] && rows[1]);
    EXPECT_EQ(rows[0]->gameObject().name(), "ContentRow(Clone)");
    EXPECT_EQ(rows[0]->text->text(), "耗费了   1分钟15秒");
    EXPECT_EQ(rows[0]->Icon->sprite, picture);
    EXPECT_EQ(rows[0]->Icon->color, glm::vec4(1.f));
    EXPECT_EQ(rows[1]->text->text(), "报错次数：2");
    EXPECT_EQ(rows[1]->Icon->sprite, nullptr);
    EXPECT_EQ(rows[1]->Icon->color, glm::vec4(0.2f, 0.4f, 0.6f, 0.5f));

    // Laid out top to bottom inside the row area, each picture 48 x 48.
    const auto area = plate.contentRectTrans->GetWorldCorners();
    const auto r0 = rows[0]->gameObject().rectTransform()->GetWorldCorners();
    const auto r1 = rows[1]->gameObject().rectTransform()->GetWorldCorners();
    // Corner 1 is at the top of a rectangle and corner 0 at the bottom, with y growing upwards.
    EXPECT_NEAR(r0[1].y, area[1].y, 1.f);  // the first row at the top
    EXPECT_LE(r1[1].y, r0[0].y);           // the second below it
    EXPECT_GE(r1[0].y, area[0].y);
    EXPECT_EQ(rows[0]->Icon->rectTransform()->size(), glm::vec2(48.f, 48.f));
    // The effective value takes in the groups above the row, so a row on a plate that has not
    // appeared is invisible too.
    EXPECT_FLOAT_EQ(eng::FadeGroup::EffectiveAlpha(rows[0]->gameObject()), 0.f);

    plate.StartAppear();
    s.driver.Seconds(0.3);
    // Added in the middle of the fade, this row must come in at the plate's present opacity,
    // neither hidden nor fully visible.
    plate.AddContent(level->contentIcons[1], "late");
    auto late = Rows(plate);
    ASSERT_EQ(late.size(), 3u);
    EXPECT_EQ(late[2]->text->text(), "late");
    const float alpha = plate.fadeGroup->alpha;
    EXPECT_GT(alpha, 0.f);
    EXPECT_LT(alpha, 1.f);
    EXPECT_FLOAT_EQ(eng::FadeGroup::EffectiveAlpha(late[2]->gameObject()), alpha);
}

TEST(FlowCompletePlate, StartAppearTwiceRunsTwoFadesThatEachTurnClicksOn) {
    FlowScene s;
    CompletePlate& plate = *s.level()->completePlate;
    plate.StartAppear();
    s.driver.Seconds(0.5);
    // Does not stop the first fade. Both routines now run half a second apart and write the same
    // opacity, which falls back to the start of the second one.
    plate.StartAppear();
    EXPECT_EQ(s.CountSound("Victory"), 2u);
    EXPECT_EQ(plate.RunningRoutineCount(), 2u);
    s.driver.Frames(1);
    EXPECT_LT(plate.fadeGroup->alpha, 0.6f);  // the second fade starts over

    int guard = 0;
    // Waits for the first fade to end, roughly half a second on. The counter is shared with the
    // loop below, so 200 frames is the limit for both together.
    while (plate.RunningRoutineCount() == 2 && ++guard < 200)
        s.driver.Frames(1);
    ASSERT_EQ(plate.RunningRoutineCount(), 1u);
    EXPECT_TRUE(plate.fadeGroup->blocksRaycasts);  // the first fade ended: clicks on
    EXPECT_LT(plate.fadeGroup->alpha, 1.f);        // while the second is still fading

    while (plate.RunningRoutineCount() == 1 && ++guard < 200)
        s.driver.Frames(1);
    EXPECT_EQ(plate.RunningRoutineCount(), 0u);
    EXPECT_FLOAT_EQ(plate.fadeGroup->alpha, 1.f);
    EXPECT_TRUE(plate.fadeGroup->blocksRaycasts);
}

TEST(FlowCompletePlate, RowTemplateWithoutContentIsReported) {
    FlowScene s;
    CompletePlate& plate = *s.level()->completePlate;
    // This template builds an object that has no CompleteContent to fill, so the report names the
    // template.
    plate.contentTemplate = eng::Template("BareRow", [](eng::GameObject&) {});
    plate.AddContent(game::ContentIcon{}, "x");
    EXPECT_TRUE(eng::Log::Contains("BareRow"));
    // An empty template has no name to give, so the report quotes the text of the row that was
    // dropped.
    plate.contentTemplate = eng::Template();
    plate.AddContent(game::ContentIcon{}, "y");
    EXPECT_TRUE(eng::Log::Contains("\"y\" is not added"));
}
