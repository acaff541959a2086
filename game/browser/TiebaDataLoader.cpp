/*
 * Reads the forum threads and their replies into TiebaData, collecting problems along the way. A
 * thread that is not an object is dropped, since threads are found by id and not by position, but
 * an unreadable reply keeps an empty slot in its thread's list. An unusable file or root gives an
 * empty catalogue.
 */
#include "game/browser/TiebaDataLoader.hpp"

#include <map>
#include <string>

#include "game/content/ContentFields.hpp"

namespace game {

namespace {

// An empty result stands both for a deliberate null and for an entry that is not an object; only
// the second goes through RequireObject. A reply with a bad avatar or text is still returned with
// what could be read.
std::optional<TiebaReplyData> ReadReply(const eng::JsonField& f, ContentAssets& assets) {
    if (!f.exists()) return std::nullopt;  // null: a missing reply
    if (!ContentFields::RequireObject(f)) return std::nullopt;
    ContentFields::CheckKnown(f, {"avatar", "replyText"});
    TiebaReplyData reply;
    if (!f["avatar"].exists())
        f["avatar"].Problem("missing (the picture of the one who replied is required)");
    else
        reply.avatar = assets.Picture(f["avatar"]);
    reply.replyText = f["replyText"].String();
    if (f["replyText"].exists() && f["replyText"].raw()->is_string() && reply.replyText.empty())
        f["replyText"].Problem("the reply says nothing");
    return reply;
}

}  // namespace

std::shared_ptr<TiebaData> TiebaDataLoader::Load(const eng::JsonFile& file, ContentAssets& assets,
                                                 eng::Problems& problems) {
    auto so = std::make_shared<TiebaData>();
    if (!file.ok()) return so;
    auto root = eng::JsonField::Root(file, problems);
    if (!ContentFields::RequireObject(root)) return so;
    ContentFields::CheckKnown(root, {"postData"});

    std::map<int, std::string> idAt;  // id -> path of the thread that has it
    for (const auto& f : root["postData"].Elements()) {
        PostData post;
        if (!ContentFields::RequireObject(f)) continue;
        ContentFields::CheckKnown(f, {"postId", "MainTitleText", "replyList"});
        auto id = f["postId"];
        const auto given = id.IntValue();
        post.postId = given.value_or(0);
        // Only an id that was really read is recorded, so the fallback 0 cannot cause a false
        // duplicate report. If two threads have id 3, the second is reported with the path of the
        // first, and both stay in the catalogue.
        if (given) {
            auto [it, fresh] = idAt.emplace(post.postId, f.path());
            if (!fresh)
                id.Problem("postId " + std::to_string(post.postId) + " is already the id of " +
                           it->second);
        }
        post.MainTitleText = f["MainTitleText"].String();
        auto replies = f["replyList"];
        // The reply list is optional; without it the thread has a title and no rows.
        if (replies.exists())
            for (const auto& r : replies.Elements())
                post.replyList.push_back(ReadReply(r, assets));
        so->postData.push_back(std::move(post));
    }
    return so;
}

}  // namespace game
