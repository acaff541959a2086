#pragma once
// A level for the chat tests: records the reply ids and link ids the level manager routes to
// it and, at the moment a reply arrives, what the chat window shows (so that tests can check
// the order of a reply click).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Template.hpp"
#include "game/flow/BasicLevel.hpp"

namespace chattest {

class ChatRecordingLevel : public game::BasicLevel {
public:
    std::vector<int> replies;
    std::vector<std::string> links;
    // Called with each reply id before it is recorded.
    std::function<void(int)> onReply;

    void OnHyperLinkClick(const std::string& link) override { links.push_back(link); }
    void OnChatReplyClick(int replyId) override;

    static eng::Template MakeTemplate();
};

}  // namespace chattest
