// The chat script's look-ups and the playback of segments: typing delays, pending replies,
// the segment-end event.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.hpp"
#include "tests/game/chat/ChatScene.hpp"

using namespace chattest;

namespace {

constexpr double kStep = 0.02;  // the fixture's frame step
// Absorbs rounding where float delays meet double times.
constexpr double kEps = 1e-4;

// The typing delay's base before a message of `length` after one of `previous`.
double TypingBase(int length, int previous) {
    // For 20 units after 10 this is sqrt(2.5 + 0.625), about 1.77 s, which the random factor from
    // 0.7 to 1.3 turns into about 1.24 to 2.30 s.
    return std::sqrt(0.125 * length + 0.0625 * previous);
}

}  // namespace

// Runs the same ids through the contact, message and segment look-ups, which must agree.
TEST(ChatCatalogue, LookUpTriesThePositionEqualToTheIdThenScansFromTheStart) {
    game::MessageSo so;
    // Ids by position: 1, 1, 7, 3 — the second record carrying 1 sits at position 1 and wins.
    const int ids[] = {1, 1, 7, 3};
    for (int i = 0; i < 4; ++i) {
        const std::string tag = std::to_string(i);
        so.friendsList.push_back({ids[i], nullptr, tag});
        so.messageList.push_back({ids[i], false, tag});
        so.messageSegmentList.push_back({ids[i], 0, {}, {}});
    }
    // Id 1 is found at position 1 at once, although position 0 carries it too. Id 7 lies beyond
    // the four records, so the scan finds it at position 2. Ids 0 and 2 are valid positions that
    // hold other ids, and the scan finds nothing. -1 and 100 must not be used as positions at all.
    struct Case {
        int id;
        int position;  // -1: nothing
    } cases[] = {{1, 1}, {7, 2}, {3, 3}, {0, -1}, {2, -1}, {-1, -1}, {100, -1}};
    for (const auto& c : cases) {
        const game::FriendData* f = so.GetFriendById(c.id);
        const game::MessageData* m = so.GetMessageById(c.id);
        const game::MessageSegment* s = so.GetSegmentById(c.id);
        if (c.position < 0) {
            EXPECT_EQ(f, nullptr) << c.id;
            EXPECT_EQ(m, nullptr) << c.id;
            EXPECT_EQ(s, nullptr) << c.id;
        } else {
            // Compares addresses, not values: positions 0 and 1 carry the same id, and this tells
            // which record was returned.
            EXPECT_EQ(f, &so.friendsList[c.position]) << c.id;
            EXPECT_EQ(m, &so.messageList[c.position]) << c.id;
            EXPECT_EQ(s, &so.messageSegmentList[c.position]) << c.id;
        }
    }
}

TEST(ChatPlayback, MessagesFollowEachOtherAfterRandomTypingDelaysWithinTheirBounds) {
    for (uint32_t seed : {1u, 7u, 2024u}) {
        Script s;
        // Three units long. The second message's base is therefore sqrt(1.125 + 0.1875), about
        // 1.15 s, and the third's is sqrt(2.5 + 0.5625), which is 1.75 s.
        const int first = s.Message("在吗？");
        const int ten = s.Message("我这边有个老游戏。");  // 9 units, then 20
        const int twenty = s.Message("要不要试试看？装上就能玩，很简单的哦！！");
        const int segment = s.Segment(0, {first, ten, twenty});
        ChatScene scene(s.so);

        // Seeded after the scene is built, so draws made while building do not count. The replica
        // stays in step as long as nothing but the typing delays draws from the world's generator;
        // the first message waits the given 0.5 s and takes no draw.
        scene.world.random().Seed(seed);
        eng::Random replica(seed);  // the same draws, one per further message
        const double start = scene.world.time();
        scene.chat->StartShowMessageSegment(segment, 0.5f);
        EXPECT_EQ(scene.Entry(0), nullptr) << "nothing before the first wait";

        std::vector<double> at;
        // The condition is tested once a frame, so a message may be seen up to one frame step
        // after it was due. That is why the upper bounds below add kStep and the lower ones do
        // not.
        for (size_t n = 1; n <= 3; ++n)
            at.push_back(scene.RunUntil([&] { return scene.BubbleCount(0) >= n; }));
        ASSERT_EQ(scene.Bubbles(0), (std::vector<std::string>{s.so->messageList[first].text,
                                                              s.so->messageList[ten].text,
                                                              s.so->messageList[twenty].text}));
        EXPECT_GE(at[0] - start, 0.5 - kEps);
        EXPECT_LT(at[0] - start, 0.5 + kStep + kEps);
        const int lengths[] = {s.Length(first), s.Length(ten), s.Length(twenty)};
        for (int i = 1; i < 3; ++i) {
            const double base = TypingBase(lengths[i], lengths[i - 1]);
            // Drawn once per pass in message order, as the playback does; another draw or a
            // changed order here would pair the factors with the wrong gaps.
            const double r = replica.Range(0.7f, 1.3f);
            const double gap = at[i] - at[i - 1];
            EXPECT_GE(gap, r * base - kEps) << "seed " << seed << " message " << i;
            EXPECT_LT(gap, r * base + kStep + kEps) << "seed " << seed << " message " << i;
            // These bounds hold for any factor in the range, so they still say something if the
            // replica falls out of step.
            EXPECT_GE(gap, 0.7 * base - kEps);
            EXPECT_LT(gap, 1.3 * base + kStep + kEps);
        }
    }
}

// Dividing by the factors 0.7 and 1.3 shows the bases behind the figures: about 1.77 s for the
// plain delay and near 2.45 s for the answer to a reply, which is thus not the same formula.
TEST(ChatPlayback, TheTypingDelaysMatchTheWorkedExamplesAtBothEndsOfTheFactor) {
    // 20 units after 10: about 1.24 to 2.30 s; a 20-unit answer to an 8-unit reply: about
    // 1.71 to 3.18 s.
    struct Case {
        float delay, expected;
    } cases[] = {
        {game::ChatManager::TypingDelay(20, 10, game::ChatManager::kMinTypingFactor), 1.24f},
        {game::ChatManager::TypingDelay(20, 10, game::ChatManager::kMaxTypingFactor), 2.30f},
        {game::ChatManager::ReplyAnswerDelay(20, 8, game::ChatManager::kMinTypingFactor), 1.71f},
        {game::ChatManager::ReplyAnswerDelay(20, 8, game::ChatManager::kMaxTypingFactor), 3.18f},
    };
    // The expected values are rounded to two decimals, which alone can put them off by 0.005.
    for (const auto& c : cases)
        EXPECT_NEAR(c.delay, c.expected, 0.006f);
}

TEST(ChatPlayback, AOneMessageSegmentEndsInTheFrameItsMessageArrives) {
    Script s;
    const int hello = s.Message("你好<br>我是阿青");
    const int yes = s.Message("你好", true);
    const int segment = s.Segment(0, {hello}, {{5, yes, -1}});
    ChatScene scene(s.so);
    std::vector<std::pair<int, size_t>> ends;  // segment id, bubbles then
    // The bubbles are counted inside the handler, so the pair proves that the message was already
    // in the window when the event fired.
    scene.chat->OnMessageSegmentEnd += game::MessageDelegate([&](int id) {
        ends.push_back({id, scene.BubbleCount(0)});
    });

    scene.chat->StartShowMessageSegment(segment);
    // With no delay given the message still waits for the next frame: the call itself neither
    // creates the entry nor fires the event.
    EXPECT_EQ(scene.Entry(0), nullptr);
    EXPECT_TRUE(ends.empty());
    scene.driver.Frames(1);
    EXPECT_EQ(scene.Bubbles(0), (std::vector<std::string>{"你好<br>我是阿青"}));
    EXPECT_EQ(scene.ShownReplies(), (std::vector<std::string>{"你好"}));
    EXPECT_EQ(ends, (std::vector<std::pair<int, size_t>>{{segment, 1u}}));
    EXPECT_TRUE(scene.OnView(0));
    EXPECT_EQ(scene.window->NowNameTmp->text(), "阿青");
    EXPECT_EQ(scene.CountSound("ReceiveMessage"), 1u);
}

// The loader reports a segment without messages, but a script made in code does not pass through
// it, so playback has to cope with one by itself.
TEST(ChatPlayback, SegmentsWithoutMessagesOrUnknownIdsDoNothing) {
    Script s;
    const int yes = s.Message("好", true);
    // Given a reply on purpose: if playback went on to the end of the segment, a button or the end
    // event would show it.
    const int empty = s.Segment(0, {}, {{1, yes, -1}});
    ChatScene scene(s.so);
    int fired = 0;
    scene.chat->OnMessageSegmentEnd += game::MessageDelegate([&](int) { ++fired; });
    for (int id : {empty, 99, -1}) {
        scene.chat->StartShowMessageSegment(id, 0.1f);
        // Ten times the start delay, long enough for anything scheduled to appear.
        scene.driver.Seconds(1.0);
        EXPECT_EQ(fired, 0) << id;
        EXPECT_TRUE(scene.window->FriendList.empty()) << id;
        EXPECT_TRUE(scene.window->ChatReplyList.empty()) << id;
    }
    EXPECT_TRUE(scene.sounds.empty());
}

TEST(ChatPlayback, RepliesWaitForTheirContactWhileAnotherIsOnView) {
    Script s;
    const int a1 = s.Message("在吗？");
    // 27 units after 3 give a base of about 1.89 s, so this message comes at least 1.3 s after the
    // first. Segment B starts at 0.3 s and is therefore done before segment A ends, which the
    // order checked below relies on.
    const int a2 = s.Message("我有个问题想问你，关于那个老游戏的设置，能帮我看看吗？");
    const int yes = s.Message("可以", true);
    const int no = s.Message("等会儿", true);
    const int b1 = s.Message("店里新到了一批旧光盘。");
    const int segA = s.Segment(0, {a1, a2}, {{0, yes, -1}, {1, no, -1}});
    const int segB = s.Segment(1, {b1});
    ChatScene scene(s.so);
    std::vector<int> ends;
    scene.chat->OnMessageSegmentEnd += game::MessageDelegate([&](int id) { ends.push_back(id); });

    // Both started in the same frame: each switches the view at its own first message.
    scene.chat->StartShowMessageSegment(segA);
    scene.chat->StartShowMessageSegment(segB, 0.3f);
    scene.driver.Frames(1);
    EXPECT_TRUE(scene.OnView(0));
    scene.RunUntil([&] { return scene.BubbleCount(1) == 1; });
    EXPECT_TRUE(scene.OnView(1));
    EXPECT_EQ(scene.window->NowNameTmp->text(), "老周");
    ASSERT_GE(scene.RunUntil([&] { return ends.size() == 2; }), 0.0);
    EXPECT_EQ(ends, (std::vector<int>{segB, segA}));
    // Segment A's last message still went to its contact, out of view; its replies wait.
    EXPECT_EQ(scene.BubbleCount(0), 2u);
    EXPECT_TRUE(scene.OnView(1));
    EXPECT_TRUE(scene.ShownReplies().empty());
    ASSERT_TRUE(scene.Entry(0)->replyDataList);
    // Compares addresses: the entry refers to the catalogue's own list and not to a copy, so
    // adding segments to the script while replies wait could move the list away. The segment id
    // serves as an index because Script numbers segments by position.
    EXPECT_EQ(scene.Entry(0)->replyDataList.get(), &s.so->messageSegmentList[segA].replyList);

    const std::vector<std::string> choices{"可以", "等会儿"};
    // The second round shows that leaving a contact does not use up its waiting replies; they come
    // back on each visit.
    for (int round = 0; round < 2; ++round) {
        scene.ClickEntry(0);
        EXPECT_TRUE(scene.OnView(0));
        EXPECT_EQ(scene.window->NowNameTmp->text(), "阿青");
        EXPECT_EQ(scene.ShownReplies(), choices);
        EXPECT_TRUE(scene.Entry(0)->IsShow);
        EXPECT_FALSE(scene.Entry(1)->IsShow);
        EXPECT_EQ(scene.Entry(0)->MessageListFadeGroup->alpha, 1.f);
        EXPECT_EQ(scene.Entry(1)->MessageListFadeGroup->alpha, 0.f);
        // Being invisible is not enough, the hidden list must also let presses through to the one
        // on view.
        EXPECT_FALSE(scene.Entry(1)->MessageListFadeGroup->blocksRaycasts);

        scene.ClickEntry(1);
        EXPECT_TRUE(scene.OnView(1));
        EXPECT_TRUE(scene.ShownReplies().empty());
    }
    // Pressing the contact already on view changes nothing.
    scene.ClickEntry(0);
    const auto before = scene.window->nowChatFriend.get();
    scene.ClickEntry(0);
    EXPECT_EQ(scene.window->nowChatFriend.get(), before);
    EXPECT_EQ(scene.ShownReplies(), choices);
    // ShownReplies skips inactive buttons, so the raw size is checked as well to catch a second,
    // hidden set.
    EXPECT_EQ(scene.window->ChatReplyList.size(), 2u);
}

TEST(ChatPlayback, AHandlerThatRemovesItselfIsCalledForThatEndOnly) {
    struct Listener : eng::Component {
        std::vector<std::string>* calls = nullptr;
        game::ChatManager* chat = nullptr;
        void Once(int id) {
            calls->push_back("once " + std::to_string(id));
            // The delegate is built anew here, yet it matches the registered one because object
            // and method are the same. The removal happens while the event is being fired, and the
            // handlers after this one must still get their call.
            chat->RemoveOnMessageSegmentEnd(game::MessageDelegate(this, &Listener::Once));
            // Added while the event fires: called from the next firing on.
            chat->AddOnMessageSegmentEnd(game::MessageDelegate(this, &Listener::Later));
        }
        void Always(int id) { calls->push_back("always " + std::to_string(id)); }
        void Later(int id) { calls->push_back("later " + std::to_string(id)); }
    };
    Script s;
    const int hi = s.Message("嗨");
    const int first = s.Segment(0, {hi});
    const int second = s.Segment(1, {hi});
    ChatScene scene(s.so);
    std::vector<std::string> calls;
    auto& listener = scene.world.CreateObject("Listener").AddComponent<Listener>();
    listener.calls = &calls;
    listener.chat = scene.chat;
    scene.chat->AddOnMessageSegmentEnd(game::MessageDelegate(&listener, &Listener::Once));
    scene.chat->AddOnMessageSegmentEnd(game::MessageDelegate(&listener, &Listener::Always));
    // Registered twice so that the single removal below leaves exactly one; otherwise each end
    // would log "always" twice.
    scene.chat->AddOnMessageSegmentEnd(game::MessageDelegate(&listener, &Listener::Always));
    // Removing takes out the latest registration of the same operation only; removing one that
    // is not registered changes nothing.
    scene.chat->RemoveOnMessageSegmentEnd(game::MessageDelegate(&listener, &Listener::Always));
    scene.chat->RemoveOnMessageSegmentEnd(game::MessageDelegate(&listener, &Listener::Later));

    scene.chat->StartShowMessageSegment(first);
    scene.driver.Frames(1);
    scene.chat->StartShowMessageSegment(second);
    scene.driver.Frames(1);
    // The first end calls Once, which swaps itself for Later, and then the remaining Always. Later
    // joins too late for that end, so the second one gives Always and then Later. The numbers are
    // the segment ids 0 and 1.
    EXPECT_EQ(calls, (std::vector<std::string>{"once 0", "always 0", "always 1", "later 1"}));
}

TEST(ChatPlayback, ASegmentPlayedAgainAppendsAgainAndOutlivesTheLevel) {
    Script s;
    const int a = s.Message("第一句");
    const int b = s.Message("第二句");
    const int segment = s.Segment(0, {a, b});
    ChatScene scene(s.so);
    scene.chat->StartShowMessageSegment(segment);
    scene.driver.Frames(1);
    // The second message is still pending at this point, so its arrival shows that playback does
    // not depend on the level that was loaded when it began.
    scene.manager->LoadLevelById(2);  // no such level: the current one goes, none follows
    // Both messages have 3 units, so the base is 0.75 s and the longest delay 0.975 s; three
    // seconds are plenty.
    scene.driver.Seconds(3.0);
    EXPECT_EQ(scene.Bubbles(0), (std::vector<std::string>{"第一句", "第二句"}));
    // Played again, every run appends its messages again.
    scene.chat->StartShowMessageSegment(segment);
    scene.driver.Seconds(3.0);
    // Two runs of two messages each.
    EXPECT_EQ(scene.BubbleCount(0), 4u);
}
