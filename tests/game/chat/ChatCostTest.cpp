// What a long conversation costs: only the bubbles in sight are drawn, and one more message
// lays out that message alone.

#include <string>
#include <vector>

#include "engine/ui/UIDraw.hpp"
#include "engine/widgets/LayoutSystem.hpp"
#include "tests/game/chat/ChatScene.hpp"

using namespace chattest;

namespace {

// Takes corner 0 as the origin and corner 2 as the one opposite, so it fits objects that are not
// rotated: corners (1, 2) and (4, 6) give x 1, y 2, width 3, height 4.
eng::Rect WorldRect(const eng::GameObject& go) {
    const auto c = go.rectTransform()->GetWorldCorners();
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

// Their places become the message ids 0 to 4. Message 3 is the longest and is the one added later
// to check wrapping.
const char* const kTexts[] = {
    "在吗？",
    "我这两天收拾老房子，翻出一张当年的游戏光盘。",
    "好的",
    "你那台老电脑还能开机吗？要是能开，我把安装包发给你，装上就能玩，说不定还能找回当年的存档。",
    "哈哈",
};

struct Conversation {
    Script script;
    std::unique_ptr<ChatScene> scene;
    game::FriendObject* entry = nullptr;

    explicit Conversation(int messages) {
        for (const char* t : kTexts)
            script.Message(t);
        scene = std::make_unique<ChatScene>(script.so);
        // No segment is played here, so the contact's entry has to be created before it can be
        // looked up and given messages.
        scene->window->IfNewAddFriend(0);
        entry = scene->Entry(0);
        scene->window->SwitchChatToFriend(entry);
        // The texts repeat every five messages. 20 and 400 are both multiples of five, so both
        // conversations end with message 4 and the same run before it.
        for (int i = 0; i < messages; ++i)
            scene->window->AddMessage(i % 5, entry);
        scene->driver.Frames(1);
    }
    // Counts four vertices to a quad.
    size_t QuadsBuilt() const {
        eng::DrawList list;
        eng::CollectDrawList(scene->world, list);
        return list.vertices.size() / 4;
    }
};

}  // namespace

TEST(ChatCost, ALongConversationDrawsWhatShowsAndOneMoreMessageLaysOutOnlyThatMessage) {
    Conversation shortOne(20), longOne(400);
    // Both end with the same messages in sight: the same drawing, whatever lies above.
    EXPECT_EQ(longOne.QuadsBuilt(), shortOne.QuadsBuilt());

    auto& window = *longOne.scene->window;
    auto& layout = *longOne.scene->world.GetSystem<eng::LayoutSystem>();
    // The counters add up over time, so they are noted before the message is added; an equal value
    // afterwards means the bubble was not laid out again.
    std::vector<uint64_t> before;
    for (auto& bubble : longOne.entry->MessageList)
        before.push_back(layout.LayoutCount(bubble->gameObject()));
    game::MessageObject* added = window.AddMessage(3, longOne.entry);
    ASSERT_NE(added, nullptr);
    // Scrolled to it at once, laid out alone.
    const eng::Rect view = WorldRect(window.MessageScroll->gameObject());
    // Measured before another frame runs, so AddMessage itself must have done the layout and the
    // scrolling.
    const eng::Rect last = WorldRect(added->gameObject());
    EXPECT_GE(last.y, view.y - 1e-3);
    EXPECT_LE(last.yMax(), view.yMax() + 1e-3);
    EXPECT_GT(last.height, 40.f) << "the long text wraps";
    EXPECT_EQ(layout.LayoutCount(added->gameObject()), 1u);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(layout.LayoutCount(longOne.entry->MessageList[i]->gameObject()), before[i])
            << "message " << i;
    longOne.scene->driver.Frames(1);
    EXPECT_EQ(layout.LayoutCount(added->gameObject()), 1u) << "nothing left for the frame";
}
