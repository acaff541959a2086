// The chat of the real first level as a player meets it: while the contact types, the name bar
// says so, and a press in the conversation ends that delay at once, without skipping the reply
// choices or changing the order of the messages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/levels/LevelScene.hpp"

using leveltest::LevelScene;

namespace {

// The texts of the conversation with contact 0, in order.
std::vector<std::string> Conversation(const LevelScene& s) {
    std::vector<std::string> out;
    if (auto* entry = s.parts.chatWindow->FindFriendObjectById(0))
        for (auto& bubble : entry->MessageList)
            if (bubble && bubble->gameObject().activeInHierarchy())
                out.push_back(bubble->text->text());
    return out;
}

// A press in the conversation area away from the bubbles (its bottom edge).
glm::vec2 EmptyConversationPoint(const LevelScene& s) {
    const auto corners = s.parts.chatWindow->ConversationArea->rectTransform()->GetWorldCorners();
    const glm::vec3 p{(corners[0].x + corners[2].x) * 0.5f, corners[0].y + 6.f, 0.f};
    return s.parts.cameraController->Camera->WorldToScreenPoint(p);
}

}  // namespace

TEST(ChatHurry, TheContactIsSeenTypingAndAPressEndsTheDelayWithoutSkippingAnything) {
    // The same conversation played twice: left to itself, and hurried at every delay.
    std::vector<std::string> unhurried;
    double unhurriedTime = 0.0;
    {
        LevelScene s;
        const double t0 = s.world.time();
        ASSERT_TRUE(s.RunUntil([&] { return !s.Replies().empty(); }, 30.0));
        unhurried = Conversation(s);
        unhurriedTime = s.world.time() - t0;
    }
    ASSERT_GE(unhurried.size(), 3u) << "a segment with delays between its messages";

    LevelScene s;
    game::ChatController& window = *s.parts.chatWindow;
    const double t0 = s.world.time();
    ASSERT_TRUE(s.RunUntil([&] { return !Conversation(s).empty(); }, 10.0));
    int typingSeen = 0;
    while (s.Replies().empty()) {
        const size_t before = Conversation(s).size();
        if (window.TypingShown()) {
            ++typingSeen;
            s.d.Click(EmptyConversationPoint(s));
            s.d.Frames(2);
            EXPECT_EQ(Conversation(s).size(), before + 1) << "the next message at once";
        } else {
            s.d.Frames(1);
        }
        ASSERT_LT(s.world.time() - t0, 30.0);
    }
    EXPECT_EQ(typingSeen, static_cast<int>(unhurried.size()) - 1)
        << "one delay per message after the first";
    EXPECT_EQ(Conversation(s), unhurried) << "the same messages in the same order";
    EXPECT_FALSE(window.TypingShown()) << "not typing once the replies are offered";
    EXPECT_LT(s.world.time() - t0, unhurriedTime * 0.5);

    // With the replies up nothing is pending: a press changes nothing.
    const size_t replies = s.Replies().size();
    s.d.Click(EmptyConversationPoint(s));
    s.d.Seconds(1.0);
    EXPECT_EQ(Conversation(s), unhurried);
    EXPECT_EQ(s.Replies().size(), replies);

    // After a reply the answer is typed too, and a press is no reply: the choices stay.
    s.ClickOn(*s.Replies()[0]);
    s.d.Frames(2);
    EXPECT_TRUE(window.TypingShown()) << "typing the answer";
    const size_t answered = Conversation(s).size();
    s.d.Click(EmptyConversationPoint(s));
    s.d.Frames(2);
    EXPECT_EQ(Conversation(s).size(), answered + 1);
}

TEST(ChatLinks, ALinkOfALevelThatIsGoneReadsAsPlainTextAndItsChoicesGo) {
    LevelScene s;
    s.ChatUntilTheLink(0);
    game::MessageObject* old = s.BubbleWithLink(game::Level1::kGameLink);
    ASSERT_NE(old, nullptr);
    const glm::vec2 at = s.LinkPoint(*old, game::Level1::kGameLink);
    EXPECT_EQ(old->LinkAt(at), game::Level1::kGameLink) << "live in its own level";

    ASSERT_TRUE(s.RunUntil([&] { return !s.Replies().empty(); }, 15.0)) << "a choice on offer";

    s.parts.levelManager->LoadLevelById(2);
    s.d.Frames(2);
    EXPECT_TRUE(s.Replies().empty()) << "the old level's choices went with it";
    EXPECT_EQ(old->LinkAt(at), "") << "no link to click any more";
    EXPECT_FALSE(old->text->underlineLinks);
    for (const eng::LayoutGlyph& g : old->text->layout().glyphs)
        EXPECT_EQ(g.color, old->text->color) << "drawn like the rest of the text";
    const size_t icons = s.desk().applications.size();
    s.d.Click(at);
    s.d.Frames(2);
    EXPECT_EQ(s.desk().applications.size(), icons) << "a click on it installs nothing";

    // The new level's own link is live.
    ASSERT_TRUE(s.RunUntil(
        [&] {
            for (auto* m : s.world.FindComponents<game::MessageObject>())
                if (m->HasLiveLinks()) return true;
            return false;
        },
        30.0));
}
