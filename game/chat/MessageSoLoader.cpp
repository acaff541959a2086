/*
 * Merges the JSON files of a chat script into one catalogue, reporting faults as problems instead
 * of stopping. Each readable file is walked once: records are read, their ids registered across
 * the whole set, and those with a missing or repeated id dropped. Segments keep their JSON fields
 * aside, because they may name contacts, messages or segments from later files. A second pass
 * checks these references once the registries are full. The catalogue is returned even when
 * problems were found, so a caller has to look at them too.
 */
#include "game/chat/MessageSoLoader.hpp"

#include <map>

#include "engine/text/RichText.hpp"
#include "game/content/ContentFields.hpp"

namespace game {

namespace {

// An id read where the record requires one: a whole number, not negative.
int ReadId(const eng::JsonField& f, int fallback = -1) {
    const auto given = f.IntValue();
    // A missing or wrong-kind value gives the fallback, -1 by default, which the callers here
    // treat as no id.
    if (!given) return fallback;
    const int id = *given;
    if (id < 0) {
        f.Problem("an id may not be negative");
        return fallback;
    }
    return id;
}

// The whole numbers of a list; elements of the wrong kind are reported and left out.
std::vector<std::pair<int, eng::JsonField>> ReadIdList(const eng::JsonField& f) {
    std::vector<std::pair<int, eng::JsonField>> out;
    for (const auto& e : f.Elements()) {
        const int id = ReadId(e);
        // Each id keeps its own field, so a later complaint about an unknown message points at
        // that element and not at the whole list.
        if (id >= 0) out.emplace_back(id, e);
    }
    return out;
}

// Reads a contact or the player's record. The player may leave FriendId out; a contact goes
// through ReadId. On a non-object the default record comes back with FriendId -1, which the
// registry then refuses.
FriendData ReadFriend(const eng::JsonField& f, ContentAssets& assets, bool player) {
    FriendData data;
    if (!ContentFields::RequireObject(f)) return data;
    ContentFields::CheckKnown(f, {"FriendId", "Name", "AvatarSprite"});
    data.FriendId = player ? f["FriendId"].OptInt(-1) : ReadId(f["FriendId"]);
    data.Name = f["Name"].OptString(data.Name);
    // Only a name given as an empty string is reported here; a missing one keeps the default from
    // FriendData.
    if (f["Name"].exists() && f["Name"].raw()->is_string() && data.Name.empty())
        f["Name"].Problem("the name is empty");
    if (!f["AvatarSprite"].exists())
        f["AvatarSprite"].Problem("missing (the avatar picture is required)");
    else
        data.AvatarSprite = assets.Picture(f["AvatarSprite"]);
    return data;
}

void CheckLinks(const eng::JsonField& f, const std::string& text) {
    // Two separate faults are looked for: links that parse but carry an empty id, and link tags
    // that survive stripping and would be seen by the player.
    const eng::RichText rich = eng::RichText::Parse(text);
    for (const auto& id : rich.links)
        if (id.empty()) f.Problem("a link without an id (<link=\"id\">) can never be reported");
    // A tag the markup does not understand stays in the text as it is: a broken link shows.
    const std::string shown = eng::RichText::StripMarkup(text);
    if (shown.find("<link") != std::string::npos || shown.find("</link>") != std::string::npos)
        f.Problem(
            "a link tag that is not understood is shown as text (write <link=\"id\">...</link>)");
}

// Where each id was first given: "content/chat/a.json: $.messageList[3]".
class IdRegistry {
public:
    explicit IdRegistry(std::string what) : what_(std::move(what)) {}
    // False (with a problem at `at`) when the id was given before.
    bool Add(int id, const eng::JsonField& at, const std::string& file) {
        // An unusable id is refused without a new problem. The caller drops the record on false,
        // so -1 never enters the map and two records lacking ids do not count as duplicates.
        if (id < 0) return false;
        // emplace leaves an existing entry alone, so on a repeat the message names the place where
        // the id was first given.
        auto [it, fresh] = where_.emplace(id, file + ": " + at.path());
        if (!fresh)
            at.Problem(what_ + " " + std::to_string(id) + " is already given at " + it->second);
        return fresh;
    }
    bool Has(int id) const { return where_.count(id) > 0; }

private:
    std::string what_;
    std::map<int, std::string> where_;
};

}  // namespace

std::shared_ptr<MessageSo> MessageSoLoader::Load(const std::vector<eng::JsonFile>& files,
                                                 ContentAssets& assets, eng::Problems& problems) {
    auto so = std::make_shared<MessageSo>();
    // One registry per kind, shared by every file: a message and a segment may both be 5, but two
    // messages may not, even in different files.
    IdRegistry friendIds("FriendId"), messageIds("messageId"), segmentIds("SegmentId");
    std::string playerFile;  // the file that gave the player's record
    // Segments are checked against the whole set once every file is read.
    struct SegmentAt {
        // An index and not a pointer, because the vector may move its elements as more segments
        // are added.
        size_t index;  // in messageSegmentList
        eng::JsonField field;
        std::vector<std::pair<int, eng::JsonField>> messages;
        std::vector<eng::JsonField> replies;  // one per reply kept, in order
    };
    std::vector<SegmentAt> segmentFields;
    // Stays false when no file could be read, so the missing player record is not reported on top
    // of that.
    bool anyRead = false;

    for (const eng::JsonFile& file : files) {
        if (!file.ok()) continue;
        anyRead = true;
        auto root = eng::JsonField::Root(file, problems);
        if (!ContentFields::RequireObject(root)) continue;
        ContentFields::CheckKnown(
            root, {"PlayerData", "friendsList", "messageList", "messageSegmentList"});

        if (root["PlayerData"].exists()) {
            if (playerFile.empty()) {
                so->PlayerData = ReadFriend(root["PlayerData"], assets, true);
                // Set even if the record had faults, so a second one is still reported as a repeat
                // and the first is kept.
                playerFile = file.path;
            } else {
                root["PlayerData"].Problem("the player's record is already given in " + playerFile);
            }
        }
        if (root["friendsList"].exists())
            for (const auto& f : root["friendsList"].Elements()) {
                FriendData data = ReadFriend(f, assets, false);
                if (friendIds.Add(data.FriendId, f["FriendId"], file.path))
                    so->friendsList.push_back(std::move(data));
            }
        if (root["messageList"].exists())
            for (const auto& f : root["messageList"].Elements()) {
                if (!ContentFields::RequireObject(f)) continue;
                ContentFields::CheckKnown(f, {"messageId", "IsSend", "text"});
                MessageData m;
                m.messageId = ReadId(f["messageId"]);
                m.IsSend = f["IsSend"].OptBool(false);
                m.text = f["text"].String();
                if (f["text"].exists() && f["text"].raw()->is_string()) {
                    if (m.text.empty()) f["text"].Problem("the text is empty");
                    CheckLinks(f["text"], m.text);
                }
                // The text is checked before this, so a message dropped for its id still has its
                // text faults reported.
                if (messageIds.Add(m.messageId, f["messageId"], file.path))
                    so->messageList.push_back(std::move(m));
            }
        if (root["messageSegmentList"].exists())
            for (const auto& f : root["messageSegmentList"].Elements()) {
                if (!ContentFields::RequireObject(f)) continue;
                ContentFields::CheckKnown(f,
                                          {"SegmentId", "FriendId", "messageIdList", "replyList"});
                MessageSegment s;
                // The index is a placeholder until the segment is accepted below.
                SegmentAt at{0, f, ReadIdList(f["messageIdList"]), {}};
                s.SegmentId = ReadId(f["SegmentId"]);
                s.FriendId = ReadId(f["FriendId"]);
                // Copied from the filtered list, so elements that were not usable ids are absent
                // and the others keep their playing order.
                for (const auto& message : at.messages)
                    s.messageIdList.push_back(message.first);
                if (f["replyList"].exists())
                    for (const auto& r : f["replyList"].Elements()) {
                        if (!ContentFields::RequireObject(r)) continue;
                        ContentFields::CheckKnown(r, {"replyId", "messageId", "nextSegmentId"});
                        ChatReplyData reply;
                        reply.replyId = r["replyId"].Int(0);
                        reply.messageId = ReadId(r["messageId"]);
                        reply.nextSegmentId = r["nextSegmentId"].OptInt(-1);
                        // Kept even when its messageId is unusable. Both vectors grow together, so
                        // reply i of the segment matches field i in the second pass.
                        s.replyList.push_back(reply);
                        at.replies.push_back(r);
                    }
                if (segmentIds.Add(s.SegmentId, f["SegmentId"], file.path)) {
                    // Taken before the push, when the size equals the position the segment is
                    // about to get. A repeated segment reaches neither list, so its references are
                    // not checked.
                    at.index = so->messageSegmentList.size();
                    segmentFields.push_back(std::move(at));
                    so->messageSegmentList.push_back(std::move(s));
                }
            }
    }

    if (anyRead && playerFile.empty())
        problems.Add((files.empty() ? std::string("chat script") : files.front().path) +
                     ": $.PlayerData: missing (the player's record must be given in one file)");

    // References, now that every id of the set is known.
    for (const SegmentAt& at : segmentFields) {
        const MessageSegment& s = so->messageSegmentList[at.index];
        const eng::JsonField& f = at.field;
        // A negative FriendId means ReadId found no usable one, so it is not reported again as an
        // unknown contact.
        if (s.FriendId >= 0 && !friendIds.Has(s.FriendId))
            f["FriendId"].Problem("no contact has FriendId " + std::to_string(s.FriendId));
        const auto list = f["messageIdList"];
        // Tests the raw array, so a list whose elements were all rejected is not called empty as
        // well.
        if (list.exists() && list.raw()->is_array() && list.raw()->empty())
            list.Problem("a segment without messages never plays");
        for (const auto& [id, e] : at.messages)
            if (!messageIds.Has(id)) e.Problem("no message has messageId " + std::to_string(id));
        for (size_t i = 0; i < s.replyList.size(); ++i) {
            const ChatReplyData& reply = s.replyList[i];
            const eng::JsonField& r = at.replies[i];
            if (reply.messageId >= 0) {
                // A reply is posted on the player's side, so the message must exist and also have
                // IsSend set.
                const MessageData* m = so->GetMessageById(reply.messageId);
                if (!m)
                    r["messageId"].Problem("no message has messageId " +
                                           std::to_string(reply.messageId));
                else if (!m->IsSend)
                    r["messageId"].Problem("message " + std::to_string(reply.messageId) +
                                           " is posted as the player's reply but is not one of the "
                                           "player's (IsSend is false)");
            }
            // Only -1 means no answer. Since this was read without ReadId, a value such as -2
            // arrives here and is reported as an unknown segment.
            if (reply.nextSegmentId != -1 && !segmentIds.Has(reply.nextSegmentId))
                r["nextSegmentId"].Problem("no segment has SegmentId " +
                                           std::to_string(reply.nextSegmentId) + " (-1 for none)");
        }
    }
    return so;
}

std::shared_ptr<MessageSo> MessageSoLoader::Load(const eng::JsonFile& file, ContentAssets& assets,
                                                 eng::Problems& problems) {
    return Load(std::vector<eng::JsonFile>{file}, assets, problems);
}

std::shared_ptr<MessageSo> MessageSoLoader::LoadFiles(const std::vector<std::string>& relativePaths,
                                                      ContentAssets& assets,
                                                      eng::Problems& problems) {
    std::vector<eng::JsonFile> files;
    for (const auto& rel : relativePaths)
        files.push_back(assets.Json(rel, problems));
    // The order of the paths matters: when two files give the same id, the record from the earlier
    // one is kept.
    return Load(files, assets, problems);
}

}  // namespace game
