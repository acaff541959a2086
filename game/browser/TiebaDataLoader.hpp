#pragma once
// content/browser/forum.json -> the forum catalogue:
//   { "postData": [
//       { "postId": 0, "MainTitleText": "...",
//         "replyList": [ { "avatar": "art/browser/avatar_1.svg", "replyText": "..." },
//                        null, ... ] } ] }
// Checked: postId a whole number that no earlier thread has (threads are found by the first
// matching id, so a repeated one could never be shown); MainTitleText a text; replyList, when
// given, a list whose entries are replies or null (a missing reply: its row is left out); a
// reply has an avatar picture that exists and a replyText that is not empty.

#include <memory>

#include "engine/data/Json.hpp"
#include "game/browser/TiebaData.hpp"
#include "game/content/ContentAssets.hpp"

namespace game {

class TiebaDataLoader {
public:
    // Every problem goes to `problems`; the catalogue holds what could be read.
    static std::shared_ptr<TiebaData> Load(const eng::JsonFile& file, ContentAssets& assets,
                                           eng::Problems& problems);
};

}  // namespace game
