#pragma once
// The chat window and its manager on the shared game fixture, with a level manager whose level
// records what the chat routes to it. Catalogues are made in code (Script below).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/text/Utf.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/chat/ChatController.hpp"
#include "game/chat/ChatLayout.hpp"
#include "game/chat/ChatManager.hpp"
#include "game/chat/ChatReplyObject.hpp"
#include "game/chat/FriendObject.hpp"
#include "game/chat/MessageObject.hpp"
#include "game/flow/LevelManager.hpp"
#include "tests/game/chat/ChatRecordingLevel.hpp"
#include "tests/game/support/GameFixture.hpp"

namespace chattest {

// A catalogue built step by step: contacts 0 "阿青", 1 "老周", 2 "小林" with their own
// avatars, and the player's.
struct Script {
    std::shared_ptr<game::MessageSo> so = std::make_shared<game::MessageSo>();

    Script() {
        const char* names[] = {"阿青", "老周", "小林"};
        for (int i = 0; i < 3; ++i)
            so->friendsList.push_back(
                {i, eng::Sprite::Solid(names[i], 4, 4, {uint8_t(60 * i), 90, 200, 255}), names[i]});
        so->PlayerData = {-1, eng::Sprite::Solid("player", 4, 4, {250, 200, 10, 255}), "我"};
    }
    int Message(const std::string& text, bool isSend = false) {
        const int id = static_cast<int>(so->messageList.size());
        so->messageList.push_back({id, isSend, text});
        return id;
    }
    int Segment(int friendId, std::vector<int> messages,
                std::vector<game::ChatReplyData> replies = {}) {
        const int id = static_cast<int>(so->messageSegmentList.size());
        so->messageSegmentList.push_back({id, friendId, std::move(messages), std::move(replies)});
        return id;
    }
    int Length(int messageId) const {
        return static_cast<int>(eng::Utf16Length(so->messageList[messageId].text));
    }
};

struct ChatScene : gametest::GameFixture {
    game::ChatWindowParts parts;
    game::ChatController* window = nullptr;
    game::ChatManager* chat = nullptr;
    game::LevelManager* manager = nullptr;

    explicit ChatScene(std::shared_ptr<const game::MessageSo> so) {
        parts = game::ChatLayout::BuildChatWindow(world, {}, std::move(so));
        window = parts.controller;
        chat = parts.manager;
        world.BeginBuild();
        auto& go = world.CreateObject("LevelManager");
        manager = &go.AddComponent<game::LevelManager>();
        manager->levelTemplates = {{1, ChatRecordingLevel::MakeTemplate()}};
        manager->chatManager = chat;
        world.EndBuild(go);
        driver.Frames(1);  // the level manager loads level 1
        chat->ShowChat();
        eng::Log::Clear();
    }

    ChatRecordingLevel* level() const {
        return dynamic_cast<ChatRecordingLevel*>(manager->currentLevel());
    }
    game::FriendObject* Entry(int friendId) const { return window->FindFriendObjectById(friendId); }

    // Entry names as the list shows them, top first.
    std::vector<std::string> ListedNames() const {
        std::vector<std::string> out;
        for (auto* child : window->FriendAreaTransform->gameObject().children())
            if (auto* f = child->GetComponent<game::FriendObject>())
                out.push_back(f->friendName->text());
        return out;
    }
    std::string Preview(int friendId) const { return Entry(friendId)->lastMessage->text(); }
    // Texts of a contact's bubbles, oldest first.
    std::vector<std::string> Bubbles(int friendId) const {
        std::vector<std::string> out;
        if (auto* f = Entry(friendId))
            for (auto& b : f->MessageList)
                out.push_back(b->text->text());
        return out;
    }
    size_t BubbleCount(int friendId) const { return Bubbles(friendId).size(); }
    // Texts of the reply buttons on screen, in button order.
    std::vector<std::string> ShownReplies() const {
        std::vector<std::string> out;
        for (auto& r : window->ChatReplyList)
            if (r->gameObject().activeInHierarchy()) out.push_back(r->replyText->text());
        return out;
    }
    int ShownReplyIndex(const std::string& text) const {
        for (size_t i = 0; i < window->ChatReplyList.size(); ++i) {
            auto* r = window->ChatReplyList[i].get();
            if (r->gameObject().activeInHierarchy() && r->replyText->text() == text) return int(i);
        }
        return -1;
    }
    void ClickReply(const std::string& text) {
        const int i = ShownReplyIndex(text);
        ASSERT_GE(i, 0) << "no reply button \"" << text << "\" on screen";
        driver.Click(driver.ScreenPointOf(window->ChatReplyList[i]->gameObject()));
    }
    void ClickEntry(int friendId) {
        driver.Click(driver.ScreenPointOf(Entry(friendId)->gameObject()));
    }
    bool OnView(int friendId) const {
        auto* f = Entry(friendId);
        return f && window->nowChatFriend.get() == f;
    }
    // Runs frames until `done` holds (at most `seconds`); the game time when it did, or -1.
    template <class F>
    double RunUntil(F done, double seconds = 10.0) {
        const double end = world.time() + seconds;
        while (world.time() < end) {
            if (done()) return world.time();
            driver.Frames(1);
        }
        return done() ? world.time() : -1.0;
    }
};

}  // namespace chattest
