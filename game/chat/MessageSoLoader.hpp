#pragma once
// Chat script files -> one chat catalogue (MessageSo). A file (content/chat/*.json):
//
//   { "PlayerData": { "Name": "我", "AvatarSprite": "art/chat/player.svg" },
//     "friendsList": [ { "FriendId": 0, "Name": "阿青", "AvatarSprite": "art/chat/aqing.svg" } ],
//     "messageList": [ { "messageId": 0, "text": "在吗？" },
//                      { "messageId": 1, "IsSend": true, "text": "在的" } ],
//     "messageSegmentList": [
//       { "SegmentId": 0, "FriendId": 0, "messageIdList": [0],
//         "replyList": [ { "replyId": 0, "messageId": 1, "nextSegmentId": -1 } ] } ] }
//
// Every member is optional in a file, but the set of files together must give the player's
// record exactly once. Defaults: Name "未取名", IsSend false, replyList empty, nextSegmentId -1,
// PlayerData.FriendId -1. Texts are rich text; a <link="id"> gives the id the level is told.
//
// Checked, with every problem named by file and JSON path: records complete and of the right
// kinds; ids not negative and not repeated (across all the files); pictures present and built;
// every segment's contact, its messages and its replies' messages exist; a segment has at
// least one message (one without never plays); a reply's message is one of the player's; a
// reply leads to -1 or to a segment that exists; links carry an id.

#include <memory>
#include <string>
#include <vector>

#include "engine/data/Json.hpp"
#include "game/chat/MessageSo.hpp"
#include "game/content/ContentAssets.hpp"

namespace game {

class MessageSoLoader {
public:
    // Every problem goes to `problems`; the catalogue holds what could be read.
    static std::shared_ptr<MessageSo> Load(const std::vector<eng::JsonFile>& files,
                                           ContentAssets& assets, eng::Problems& problems);
    static std::shared_ptr<MessageSo> Load(const eng::JsonFile& file, ContentAssets& assets,
                                           eng::Problems& problems);
    // Reads `relativePaths` (under the content folder, e.g. "chat/sample.json"), shown in
    // messages as "content/<path>".
    static std::shared_ptr<MessageSo> LoadFiles(const std::vector<std::string>& relativePaths,
                                                ContentAssets& assets, eng::Problems& problems);
};

}  // namespace game
