// Keys and typed text: the newest key handler answers first and a consumer stops the rest;
// handlers come and go during delivery; text input is held by one field at a time and the game
// loop tells the platform.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/GameLoop.hpp"
#include "engine/platform/HeadlessPlatform.hpp"
#include "tests/engine/ui/UiFixture.hpp"

using namespace eng;
using namespace eng::testui;

namespace {

struct KeyEvents : ::testing::Test {
    UiWorld ui;
    EventSystem& events = ui.driver.events();
    std::vector<std::string> calls;

    // A handler that records its name and consumes the keys in `takes`.
    int Add(const std::string& name, std::vector<Key> takes, bool takesText = false) {
        return events.AddKeyHandler([this, name, takes, takesText](const KeyEvent& e) {
            calls.push_back(name + (e.kind == InputKind::Text ? ":" + e.text : ""));
            if (e.kind == InputKind::Text) return takesText;
            return std::find(takes.begin(), takes.end(), e.key) != takes.end();
        });
    }
};

}  // namespace

TEST_F(KeyEvents, TheNewestHandlerAnswersFirstAndAConsumerEndsTheDelivery) {
    struct Case {
        Key key;
        std::vector<std::string> expected;
    };
    Add("menu", {Key::Escape, Key::Enter});
    Add("dialog", {Key::Escape});
    const std::vector<Case> cases = {
        {Key::Escape, {"dialog"}},         // the dialog (newer) takes Esc: the menu never hears
        {Key::Enter, {"dialog", "menu"}},  // the dialog passes Enter on
        {Key::Left, {"dialog", "menu"}},   // nobody takes it: everyone heard it
        {Key::None, {}},                   // an unknown key reaches nobody
    };
    for (const auto& c : cases) {
        calls.clear();
        ui.driver.PressKey(c.key);
        EXPECT_EQ(calls, c.expected) << "key " << int(c.key);
    }
}

TEST_F(KeyEvents, HandlersRemovedOrAddedDuringDeliveryAreRespected) {
    int menu = Add("menu", {});
    int dialog = 0;
    // The dialog closes itself on Esc and also takes the menu's handler away: the menu is not
    // called with the same key afterwards.
    dialog = events.AddKeyHandler([&](const KeyEvent&) {
        calls.push_back("dialog");
        events.RemoveKeyHandler(dialog);
        events.RemoveKeyHandler(menu);
        Add("late", {});
        return false;
    });
    ui.driver.PressKey(Key::Escape);
    EXPECT_EQ(calls, std::vector<std::string>{"dialog"});
    calls.clear();
    ui.driver.PressKey(Key::Escape);
    EXPECT_EQ(calls, std::vector<std::string>{"late"})
        << "only the handler added meanwhile is left";
}

TEST_F(KeyEvents, TypedTextGoesToTheHandlersAndTheLoopTellsThePlatformWhoWantsIt) {
    Add("field", {}, true);
    Add("shortcuts", {});
    HeadlessPlatform platform;
    GameLoop loop(platform, ui.world);
    loop.Step(0.02);
    EXPECT_FALSE(platform.textInput());
    events.HoldTextInput(7);
    loop.Step(0.02);
    EXPECT_TRUE(platform.textInput());
    events.ReleaseTextInput(8);  // not the holder: nothing changes
    loop.Step(0.02);
    EXPECT_TRUE(platform.textInput());

    InputEvent typed;
    typed.kind = InputKind::Text;
    typed.text = "老a";
    platform.Push(typed);
    loop.Step(0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"shortcuts:老a", "field:老a"}));

    events.ReleaseTextInput(7);
    loop.Step(0.02);
    EXPECT_FALSE(platform.textInput());
}
