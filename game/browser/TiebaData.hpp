#pragma once
// The forum catalogue: every thread the levels can show. Threads are found by the first
// matching id.

#include <vector>

#include "game/browser/PostData.hpp"

namespace game {

struct TiebaData {
    std::vector<PostData> postData;

    // The first thread with that id, or none.
    const PostData* FindPost(int id) const {
        for (const auto& post : postData)
            if (post.postId == id) return &post;
        return nullptr;
    }
};

}  // namespace game
