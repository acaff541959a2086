#include "engine/ui/RectMask.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"

namespace eng {

ItemIndex& RectMask::itemIndexFor(const GameObject& list) const {
    for (ItemIndex& i : itemIndexes_)
        if (i.list == &list) return i;
    // Lists that left the mask are forgotten before a new one is kept.
    const auto& lists = gameObject().children();
    std::erase_if(itemIndexes_, [&](const ItemIndex& i) {
        return std::find(lists.begin(), lists.end(), i.list) == lists.end();
    });
    ItemIndex& made = itemIndexes_.emplace_back();
    made.list = &list;
    return made;
}

}  // namespace eng
