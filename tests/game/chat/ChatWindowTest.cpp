// The chat window through the player's pointer: reply buttons, links in bubbles, the contact
// list's order and previews, and the conversation's scrolling.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Camera.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/text/TextLayout.hpp"
#include "tests/game/chat/ChatScene.hpp"

using namespace chattest;

namespace {

// World rectangle of an object's rect.
eng::Rect WorldRect(const eng::GameObject& go) {
    const auto c = go.rectTransform()->GetWorldCorners();
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

}  // namespace

TEST(ChatWindow, AReplyClickHidesTheButtonsTellsTheLevelThenPostsAndPlaysTheAnswer) {
    Script s;
    const int ask = s.Message("周末一起去看看旧货市场？");
    std::vector<game::ChatReplyData> five;
    std::vector<std::string> fiveTexts;
    for (int i = 0; i < 5; ++i) {
        fiveTexts.push_back("回答" + std::to_string(i));
        five.push_back({10 + i, s.Message(fiveTexts.back(), true), -1});
    }
    const int answer = s.Message("好的，那就周六上午九点在门口见，别迟到了！");
    const int bye = s.Message("回头见", true);
    const int ok = s.Message("嗯嗯", true);
    const int other = s.Message("还有别的吗", true);
    const int segAnswer = s.Segment(0, {answer}, {{20, bye, -1}, {21, ok, -1}, {22, other, -1}});
    five[2].nextSegmentId = segAnswer;
    const int segAsk = s.Segment(0, {ask}, five);
    ChatScene scene(s.so);
    std::vector<int> ends;
    scene.chat->OnMessageSegmentEnd += game::MessageDelegate([&](int id) { ends.push_back(id); });

    scene.chat->StartShowMessageSegment(segAsk);
    scene.driver.Frames(1);
    ASSERT_EQ(scene.ShownReplies(), fiveTexts);

    // What the window shows at the moment the level hears of the reply.
    struct Seen {
        int reply;
        size_t shownButtons, bubbles, sendSounds;
        bool pending;
    };
    std::vector<Seen> seen;
    scene.level()->onReply = [&](int id) {
        seen.push_back({id, scene.ShownReplies().size(), scene.BubbleCount(0),
                        scene.CountSound("SendMessage"), bool(scene.Entry(0)->replyDataList)});
    };
    scene.ClickReply("回答2");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].reply, 12);
    EXPECT_EQ(seen[0].shownButtons, 0u) << "the buttons go before the level is told";
    EXPECT_EQ(seen[0].bubbles, 1u) << "the reply is posted after the level is told";
    EXPECT_EQ(seen[0].sendSounds, 0u);
    EXPECT_FALSE(seen[0].pending);
    EXPECT_EQ(scene.level()->replies, (std::vector<int>{12}));
    // Posted at once, on the player's side with the player's avatar.
    EXPECT_EQ(scene.Bubbles(0), (std::vector<std::string>{s.so->messageList[ask].text, "回答2"}));
    auto* posted = scene.Entry(0)->MessageList.back().get();
    EXPECT_EQ(posted->avatarImage->sprite, s.so->PlayerData.AvatarSprite);
    EXPECT_EQ(posted->messageData.get(), s.so->GetMessageById(five[2].messageId));
    EXPECT_EQ(scene.CountSound("SendMessage"), 1u);
    EXPECT_EQ(scene.Preview(0), s.so->messageList[ask].text) << "a sent message leaves the preview";
    EXPECT_TRUE(scene.ShownReplies().empty());

    // The answer comes after the doubled-weight delay; then three of the five buttons show.
    const double clicked = scene.world.time();
    const double arrived = scene.RunUntil([&] { return scene.BubbleCount(0) == 3; });
    const double base = std::sqrt(0.25 * s.Length(answer) + 0.125 * s.Length(five[2].messageId));
    EXPECT_GE(arrived - clicked, 0.7 * base - 1e-4);
    EXPECT_LT(arrived - clicked, 1.3 * base + 0.02 + 1e-4);
    EXPECT_EQ(scene.ShownReplies(), (std::vector<std::string>{"回头见", "嗯嗯", "还有别的吗"}));
    EXPECT_EQ(scene.window->ChatReplyList.size(), 5u) << "the pool never shrinks";
    EXPECT_EQ(ends, (std::vector<int>{segAsk, segAnswer}));

    // A reply that leads nowhere: posted, the buttons gone, nothing follows.
    scene.ClickReply("嗯嗯");
    scene.driver.Seconds(5.0);
    EXPECT_EQ(scene.level()->replies, (std::vector<int>{12, 21}));
    EXPECT_EQ(scene.Bubbles(0).back(), "嗯嗯");
    EXPECT_EQ(scene.BubbleCount(0), 4u);
    EXPECT_TRUE(scene.ShownReplies().empty());
    EXPECT_EQ(ends.size(), 2u);
}

TEST(ChatWindow, ALinkClickReportsExactlyTheLinkIdAndNothingBesideLinks) {
    Script s;
    const int text = s.Message(
        "先看<link=\"forum\">论坛帖子</link>，再点<link=\"install\">这里安装</link>就好。");
    const int plain = s.Message("没有链接的一句话");
    const int segment = s.Segment(0, {text, plain});
    ChatScene scene(s.so);
    scene.chat->StartShowMessageSegment(segment);
    scene.RunUntil([&] { return scene.BubbleCount(0) == 2; });
    scene.driver.Frames(1);

    game::MessageObject* bubble = scene.Entry(0)->MessageList.front().get();
    const eng::Label& label = *bubble->text;
    const eng::TextLayout& layout = label.layout();
    ASSERT_EQ(layout.links.size(), 2u);
    auto screenOf = [&](glm::vec2 local) {
        return scene.camera->WorldToScreenPoint(label.transform().TransformPoint({local, 0.f}));
    };
    auto centreOf = [](const eng::TextRect& r) {
        return glm::vec2(r.xMin + r.width * 0.5f, r.yMin + r.height * 0.5f);
    };
    const eng::LayoutGlyph& firstGlyph = layout.glyphs.front();  // "先", plain text
    const eng::Rect bubbleRect = WorldRect(*label.gameObject().parent());
    struct Case {
        const char* what;
        glm::vec2 screen;
        const char* expected;  // "" for nothing
    } cases[] = {
        {"first link", screenOf(centreOf(layout.links[0].rects.front())), "forum"},
        {"plain text", screenOf(centreOf(firstGlyph.quad)), ""},
        {"second link", screenOf(centreOf(layout.links[1].rects.front())), "install"},
        {"the bubble's padding",
         scene.camera->WorldToScreenPoint({bubbleRect.x + 4.f, bubbleRect.y + 3.f, 0.f}), ""},
        {"the avatar", scene.driver.ScreenPointOf(bubble->avatarImage->gameObject()), ""},
        {"the other bubble",
         scene.driver.ScreenPointOf(scene.Entry(0)->MessageList.back()->gameObject()), ""},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        scene.driver.Click(c.screen);
        if (*c.expected) expected.push_back(c.expected);
        EXPECT_EQ(scene.level()->links, expected) << c.what;
    }
    // A right click on a link reports it too (any click on a link does).
    scene.driver.Click(cases[0].screen, eng::PointerButton::Right);
    EXPECT_EQ(scene.level()->links.back(), "forum");
}

TEST(ChatWindow, ReceivedMessagesLiftTheirContactAndSetThePreviewSentOnesDoNeither) {
    Script s;
    const int a = s.Message("阿青的<color=#DF2020>消息</color>");
    const int z = s.Message("老周的消息");
    const int mine = s.Message("我先说一句", true);
    const int x = s.Message("小林回话了");
    const int segA = s.Segment(0, {a});
    const int segZ = s.Segment(1, {z});
    const int segMine = s.Segment(2, {mine});
    const int segX = s.Segment(2, {x});
    ChatScene scene(s.so);

    auto play = [&](int segment) {
        scene.chat->StartShowMessageSegment(segment);
        scene.driver.Frames(1);
    };
    play(segA);
    EXPECT_EQ(scene.ListedNames(), (std::vector<std::string>{"阿青"}));
    EXPECT_EQ(scene.Preview(0), "阿青的<color=#DF2020>消息</color>") << "markup included";
    play(segZ);
    EXPECT_EQ(scene.ListedNames(), (std::vector<std::string>{"老周", "阿青"}));
    // A new contact whose first message is the player's: at the bottom, without a preview.
    play(segMine);
    EXPECT_EQ(scene.ListedNames(), (std::vector<std::string>{"老周", "阿青", "小林"}));
    EXPECT_EQ(scene.Preview(2), "");
    EXPECT_TRUE(scene.OnView(2));
    EXPECT_EQ(scene.Entry(2)->gameObject().name(), "FriendLabel_小林");
    // Its first received message takes it to the top.
    play(segX);
    EXPECT_EQ(scene.ListedNames(), (std::vector<std::string>{"小林", "老周", "阿青"}));
    EXPECT_EQ(scene.Preview(2), "小林回话了");
    EXPECT_EQ(scene.Preview(1), "老周的消息");

    // FriendList keeps the order of creation; look-up by id tries the position first.
    ASSERT_EQ(scene.window->FriendList.size(), 3u);
    EXPECT_EQ(scene.window->FindFriendById(0), 0);
    EXPECT_EQ(scene.window->FindFriendById(2), 2);
    EXPECT_EQ(scene.window->FindFriendById(-1), -1);
    EXPECT_EQ(scene.window->FindFriendById(3), -1);
    EXPECT_EQ(scene.window->FriendAreaTransform->gameObject().children().size(), 3u);
    // The message lists sit in the scroll view, named after their contacts.
    for (const char* name : {"MessageList_0", "MessageList_1", "MessageList_2"})
        EXPECT_NE(scene.window->MessageScroll->gameObject().Find(name), nullptr) << name;
    EXPECT_EQ(scene.CountSound("ReceiveMessage"), 3u);
    EXPECT_EQ(scene.CountSound("SendMessage"), 1u);
}

TEST(ChatWindow, AContactTheCatalogueLacksGetsNoEntryAndLeavesTheViewAlone) {
    // A contact the window cannot show (not in the catalogue) gets no entry, and its segment
    // leaves the view as it was.
    Script s;
    const int hi = s.Message("你好");
    const int ghost = s.Segment(7, {hi});
    const int real = s.Segment(1, {hi});
    ChatScene scene(s.so);
    scene.chat->StartShowMessageSegment(real);
    scene.driver.Frames(1);
    scene.chat->StartShowMessageSegment(ghost);
    scene.driver.Frames(2);
    EXPECT_EQ(scene.window->FriendList.size(), 1u);
    EXPECT_TRUE(scene.OnView(1));
    scene.window->SwitchChatToFriend(7);  // no entry: nothing changes
    scene.window->TopFriendLabel(7, "x");
    EXPECT_TRUE(scene.OnView(1));
    EXPECT_EQ(scene.Preview(1), "你好");
}

TEST(ChatWindow, TheNewestMessageStaysInSightAsTheConversationGrows) {
    Script s;
    std::vector<int> ids;
    for (int i = 0; i < 14; ++i)
        ids.push_back(s.Message("第" + std::to_string(i) +
                                "条消息，内容写得长一点，让气泡换成两行来显示它。"));
    const int segment = s.Segment(0, ids);
    ChatScene scene(s.so);
    scene.chat->StartShowMessageSegment(segment);
    const eng::Rect view = WorldRect(scene.window->MessageScroll->gameObject());
    for (size_t n = 1; n <= ids.size(); ++n) {
        scene.RunUntil([&] { return scene.BubbleCount(0) >= n; });
        const eng::Rect last = WorldRect(scene.Entry(0)->MessageList.back()->gameObject());
        EXPECT_GE(last.y, view.y - 1e-3) << n;
        EXPECT_LE(last.yMax(), view.yMax() + 1e-3) << n;
        EXPECT_GT(last.height, 40.f) << "two lines: " << n;
    }
    const eng::Rect first = WorldRect(scene.Entry(0)->MessageList.front()->gameObject());
    EXPECT_GT(first.y, view.yMax()) << "the oldest has scrolled out of sight above";
    // Bubbles keep to their side: received on the left, within the bubble's width limit.
    const eng::Rect bubble =
        WorldRect(*scene.Entry(0)->MessageList.back()->gameObject().Find("Bubble"));
    EXPECT_LE(bubble.width, game::ChatLayout::kBubbleMaxWidth + 1e-3);
    EXPECT_LT(bubble.x, view.center().x);
}

TEST(ChatWindow, ShowChatShowsTheWindowOnTopAndItsTitleBarDragsIt) {
    Script s;
    ChatScene scene(s.so);
    auto* canvas = scene.window->GetCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->enabled());
    scene.window->UnShow();
    EXPECT_FALSE(canvas->enabled());
    scene.chat->ShowChat();
    EXPECT_TRUE(canvas->enabled());

    auto* bar = scene.window->gameObject().Find("TitleBar");
    ASSERT_NE(bar, nullptr);
    const glm::vec3 before = scene.window->ChatRectTrans->position();
    const glm::vec2 from = scene.driver.ScreenPointOf(*bar);
    scene.driver.Drag(from, from + glm::vec2(-60.f, -40.f));
    const glm::vec3 after = scene.window->ChatRectTrans->position();
    EXPECT_NEAR(after.x - before.x, -60.f, 1e-3);
    EXPECT_NEAR(after.y - before.y, -40.f, 1e-3);

    // A slow drag, one pixel a step: once the drag begins, the window is exactly as far from
    // where it was as the pointer is from the press.
    const glm::vec2 grab = scene.driver.ScreenPointOf(*bar);
    const float threshold = scene.driver.events().dragThreshold;
    scene.driver.Press(grab);
    for (int i = 1; i <= 30; ++i) {
        scene.driver.Move(grab + glm::vec2(float(i), 0.f));
        if (float(i) >= threshold) {
            EXPECT_NEAR(scene.window->ChatRectTrans->position().x - after.x, float(i), 1e-3)
                << "after " << i << " px";
        }
    }
    scene.driver.Release(grab + glm::vec2(30.f, 0.f));
}
