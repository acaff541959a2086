// The pet as a reader meets it: a hint stays while the pointer rests on it, a click on the pet
// or on its task-bar button brings the last hint back for its first time, and the pop-up stands
// at the first candidate place that covers nothing it must keep clear.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask.hpp"
#include "game/assistant/AssistantLayout.hpp"
#include "game/assistant/PetController.hpp"
#include "game/shell/Chrome.hpp"
#include "tests/game/support/GameFixture.hpp"

using game::AssistantLayout;
using game::PetController;
using game::WorldBox;

namespace {

struct PetScene : gametest::GameFixture {
    PetController* pet = nullptr;
    PetScene() {
        pet = &AssistantLayout::BuildPet(world);
        driver.Frames(1);
    }
    bool shown() const { return pet->fadeGroup->alpha > 0.99f; }
    bool hidden() const { return pet->fadeGroup->alpha < 0.01f; }
    glm::vec2 bubblePoint() const {
        return driver.ScreenPointOf(*pet->PetText->gameObject().parent());
    }
    glm::vec2 petPoint() const { return driver.ScreenPointOf(pet->petImage->gameObject()); }
    // A plain rectangle to keep clear, on its own layer under the pet's.
    eng::RectTransform& Obstacle(glm::vec2 bottomLeft, glm::vec2 size) {
        auto& go = world.CreateUIObject("Obstacle");
        auto* rt = go.rectTransform();
        rt->SetPivot({0.f, 0.f});
        rt->SetSizeDelta(size);
        rt->SetPosition({bottomLeft.x, bottomLeft.y, 0.f});
        return *rt;
    }
};

}  // namespace

TEST(PetReading, AHintStaysWhileThePointerRestsOnItsBubble) {
    PetScene s;
    s.pet->ShowAtWithTextThenDisappear({600.f, 400.f, 0.f}, "读一读", 2.f);
    s.driver.Seconds(0.6);
    s.driver.Move(s.bubblePoint());
    s.driver.Seconds(6.0);
    EXPECT_TRUE(s.shown()) << "kept up three times its time while read";
    EXPECT_TRUE(s.pet->hovered());
    s.driver.Move({5.f, 5.f});
    s.driver.Seconds(0.6);
    EXPECT_TRUE(s.hidden()) << "gone once the pointer leaves";
}

TEST(PetReading, AClickOnThePetOrItsButtonShowsTheLastHintForItsTime) {
    PetScene s;
    ASSERT_NE(s.pet->replayButton.get(), nullptr);
    EXPECT_FALSE(s.pet->replayButton->activeSelf()) << "nothing to replay yet";
    const glm::vec3 at{700.f, 300.f, 0.f};
    s.pet->ShowAtWithTextThenDisappear(at, "第一句", 8.f);
    s.pet->ShowAtWithTextThenDisappear(at, "最后一句", 3.f);
    s.driver.Seconds(4.0);
    ASSERT_TRUE(s.hidden());
    ASSERT_TRUE(s.pet->replayButton->activeInHierarchy());

    struct Case {
        const char* how;
        bool onButton;
    };
    for (const Case c : {Case{"the task-bar button", true}, Case{"the pet itself", false}}) {
        if (c.onButton) {
            EXPECT_TRUE(s.driver.ClickOn(*s.pet->replayButton)) << c.how;
        } else {
            // On view again through the button, then a click on the pet restarts its time.
            s.driver.ClickOn(*s.pet->replayButton);
            s.driver.Seconds(2.0);
            s.driver.Click(s.petPoint());
            s.driver.Move({5.f, 5.f});  // away again: resting on it would keep it
        }
        s.driver.Seconds(0.6);
        EXPECT_TRUE(s.shown()) << c.how;
        EXPECT_EQ(s.pet->PetText->text(), "最后一句") << c.how;
        s.driver.Seconds(2.2);
        EXPECT_TRUE(s.shown()) << c.how << ": for the hint's own 3 s";
        s.driver.Seconds(1.0);
        EXPECT_TRUE(s.hidden()) << c.how << ": and not longer";
    }
    // A click on the bubble is not one on the pet: it does not keep the hint longer.
    s.driver.ClickOn(*s.pet->replayButton);
    s.driver.Seconds(2.0);
    s.driver.Click(s.bubblePoint());
    s.driver.Move({5.f, 5.f});
    s.driver.Seconds(1.6);
    EXPECT_TRUE(s.hidden());
}

TEST(PetReading, ItsTaskBarButtonGoesUnderALevelsFullScreenLikeTheTaskBar) {
    PetScene s;
    s.pet->ShowAtWithTextThenDisappear({700.f, 300.f, 0.f}, "最后一句", 1.f);
    s.driver.Seconds(2.0);
    ASSERT_TRUE(s.pet->replayButton->activeInHierarchy());
    const glm::vec2 button = s.driver.ScreenPointOf(*s.pet->replayButton);
    EXPECT_EQ(s.driver.TopAt(button), s.pet->replayButton.get()) << "on the bare task bar";

    // A black screen of a level, as the launches put up over the whole desktop.
    auto& layer = game::DesktopLayout::BuildLayer(s.world, "FullScreen", 920);
    auto& black = game::chrome::Child(layer, "Black");
    black.rectTransform()->StretchToParent();
    game::chrome::Fill(black, nullptr, {0.f, 0.f, 0.f, 1.f});
    s.driver.Frames(1);
    EXPECT_EQ(s.driver.TopAt(button), &black) << "the full screen is on top";
    s.driver.Click(button);
    s.driver.Seconds(0.6);
    EXPECT_TRUE(s.hidden()) << "a click on the black screen replays nothing";
}

TEST(PetReading, ItStandsAtTheFirstCandidatePlaceThatCoversNothingToKeepClear) {
    //   +------------------------------------------+ view 1920 x 1080
    //   |            [ wide ]                      |
    //   |  asked ->  [ box  ]                      |
    //   +------------------------------------------+
    PetScene s;
    eng::RectTransform& box = s.Obstacle({500.f, 300.f}, {400.f, 300.f});
    struct Case {
        const char* why;
        glm::vec3 asked;
        bool moved;
    };
    const Case cases[] = {
        {"a clear place is kept", {1200.f, 600.f, 0.f}, false},
        {"over the box: beside it", {450.f, 350.f, 0.f}, true},
        {"partly over the box", {850.f, 100.f, 0.f}, true},
    };
    for (const Case& c : cases) {
        s.pet->keepClear = {&box};
        s.pet->ShowAtWithTextThenDisappear(c.asked, c.why, 1.f);
        const WorldBox pet = WorldBox::Of(*s.pet->rectTrans);
        EXPECT_FALSE(pet.Overlaps(WorldBox::Of(box))) << c.why;
        EXPECT_EQ(pet.min != glm::vec2(c.asked), c.moved) << c.why;
        EXPECT_GE(pet.min.x, 0.f) << c.why;
        EXPECT_LE(pet.max.x, 1920.f) << c.why;
        if (c.moved) {
            // Beside the box: touching its edge but for the gap.
            const WorldBox b = WorldBox::Of(box);
            const float dx = std::max({0.f, b.min.x - pet.max.x, pet.min.x - b.max.x});
            const float dy = std::max({0.f, b.min.y - pet.max.y, pet.min.y - b.max.y});
            EXPECT_LE(std::max(dx, dy), 20.f) << c.why;
        }
    }
    // A box that is not on view does not count.
    box.gameObject().SetActive(false);
    s.pet->ShowAtWithTextThenDisappear({450.f, 350.f, 0.f}, "无遮挡", 1.f);
    EXPECT_EQ(glm::vec2(s.pet->rectTrans->position()), glm::vec2(450.f, 350.f));

    // Nor the part of one scrolled out of a scroll view's mask: a message far down a long
    // conversation counts only where it shows. The view spans y 500-900.
    eng::RectTransform& view = s.Obstacle({1000.f, 500.f}, {600.f, 400.f});
    view.gameObject().AddComponent<eng::RectMask>();
    auto* message = game::chrome::Child(view.gameObject(), "Message").rectTransform();
    message->SetPivot({0.f, 0.f});
    message->SetSizeDelta({600.f, 300.f});
    struct Scrolled {
        const char* why;
        float messageBottom, askedY;
        bool moved;
    };
    const Scrolled scrolled[] = {
        {"wholly below the view", 100.f, 150.f, false},
        {"its top shows in the view", 350.f, 450.f, true},
    };
    for (const Scrolled& c : scrolled) {
        message->SetPosition({1000.f, c.messageBottom, 0.f});
        s.pet->keepClear = {message};
        const glm::vec3 asked{1000.f, c.askedY, 0.f};
        s.pet->ShowAtWithTextThenDisappear(asked, c.why, 1.f);
        ASSERT_TRUE(WorldBox::Of(*s.pet->rectTrans).Overlaps(WorldBox::Of(*message)) || c.moved)
            << c.why << ": the asked place lies over the message";
        EXPECT_EQ(glm::vec2(s.pet->rectTrans->position()) != glm::vec2(asked), c.moved) << c.why;
    }
}
