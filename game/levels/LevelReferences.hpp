#pragma once
// What each level template's code asks of the shared content when it runs: the chat segments it
// starts, the forum threads and browser pages it opens and the download site's files it checks.
// The content check cross-checks them, so that a level that could never be finished (its chat
// never comes, its thread is missing) stops the game at start with the place that names it.

#include <string>
#include <vector>

#include "engine/data/Json.hpp"
#include "game/browser/BrowserContent.hpp"
#include "game/chat/MessageSo.hpp"

namespace game {

struct LevelReferences {
    std::vector<int> chatSegments;  // SegmentId
    std::vector<int> forumPosts;    // postId
    std::vector<int> pages;         // pageId
    std::vector<int> files;         // fileId

    // The references of template `name` (none for a name without any).
    static const LevelReferences& Of(const std::string& name);
    // Reports, at `templateField` (the level list's "template" of the level), every reference
    // of template `name` that `chat` or `browser` lacks.
    static void Check(const std::string& name, const eng::JsonField& templateField,
                      const MessageSo* chat, const BrowserContent& browser);
};

}  // namespace game
