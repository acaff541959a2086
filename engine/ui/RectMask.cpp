#include "engine/ui/RectMask.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"

namespace eng {

namespace {

// An item's low and high ends along an axis.
float Lo(const Rect& r, int axis) {
    return axis == 0 ? r.x : r.y;
}
float Hi(const Rect& r, int axis) {
    return axis == 0 ? r.xMax() : r.yMax();
}

// Makes the index again if the list's items or its rect changed since it was made.
void UpdateIndex(ItemIndex& index, const GameObject& list, const Rect& own) {
    if (index.builds > 0 && index.placements == list.childPlacements() && index.own.x == own.x &&
        index.own.y == own.y && index.own.width == own.width && index.own.height == own.height)
        return;
    ++index.builds;
    index.placements = list.childPlacements();
    index.own = own;
    index.child.clear();
    index.rect.clear();
    const auto& children = list.children();
    for (size_t i = 0; i < children.size(); ++i) {
        const GameObject* ch = children[i];
        if (!ch->activeSelf() || !ch->rectTransform()) continue;
        index.child.push_back(static_cast<uint32_t>(i));
        index.rect.push_back(ch->rectTransform()->RectInParent(own));
    }
    // The first axis along which both ends of every item move the same way.
    index.axis = -1;
    for (int axis : {1, 0}) {
        bool falls = true, rises = true;
        float largest = 0.f;
        for (size_t i = 0; i < index.rect.size() && (falls || rises); ++i) {
            const Rect& r = index.rect[i];
            largest = std::max(largest, Hi(r, axis) - Lo(r, axis));
            if (i == 0) continue;
            const Rect& p = index.rect[i - 1];
            falls = falls && Lo(r, axis) <= Lo(p, axis) && Hi(r, axis) <= Hi(p, axis);
            rises = rises && Lo(r, axis) >= Lo(p, axis) && Hi(r, axis) >= Hi(p, axis);
        }
        if (falls || rises) {
            index.axis = axis;
            index.falling = falls && !rises;
            index.largest = largest;
            return;
        }
    }
}

}  // namespace

bool RectMask::FarOutside(const Rect& b, const glm::vec4& view) {
    return b.xMax() + b.width < view.x || b.x - b.width > view.z || b.yMax() + b.height < view.y ||
           b.y - b.height > view.w;
}

std::pair<size_t, size_t> RectMask::NearRun(const ItemIndex& index, const glm::vec4& view) {
    const size_t n = index.rect.size();
    if (index.axis < 0) return {0, n};
    const int a = index.axis;
    const float lo = (a == 0 ? view.x : view.y) - index.largest;
    const float hi = (a == 0 ? view.z : view.w) + index.largest;
    auto at = [&](auto pred) {  // the first item for which `pred` no longer holds
        size_t from = 0, count = n;
        while (count > 0) {
            const size_t step = count / 2;
            if (pred(index.rect[from + step])) {
                from += step + 1;
                count -= step + 1;
            } else {
                count = step;
            }
        }
        return from;
    };
    if (index.falling) {
        // Skipped: the items wholly beyond the high end, then those from the first wholly
        // short of the low end on.
        const size_t first = at([&](const Rect& r) { return Lo(r, a) > hi; });
        const size_t last = at([&](const Rect& r) { return Hi(r, a) >= lo; });
        return {first, std::max(first, last)};
    }
    const size_t first = at([&](const Rect& r) { return Hi(r, a) < lo; });
    const size_t last = at([&](const Rect& r) { return Lo(r, a) <= hi; });
    return {first, std::max(first, last)};
}

ItemIndex& RectMask::ItemsOf(const GameObject& list) const {
    ItemIndex* index = nullptr;
    for (ItemIndex& i : itemIndexes_)
        if (i.list == &list) index = &i;
    if (!index) {
        // Lists that left the mask are forgotten before a new one is kept.
        const auto& lists = gameObject().children();
        std::erase_if(itemIndexes_, [&](const ItemIndex& i) {
            return std::find(lists.begin(), lists.end(), i.list) == lists.end();
        });
        index = &itemIndexes_.emplace_back();
        index->list = &list;
    }
    UpdateIndex(*index, list, list.rectTransform() ? list.rectTransform()->rect() : Rect{});
    return *index;
}

const ItemIndex* RectMask::itemIndex(const GameObject& list) const {
    for (const ItemIndex& i : itemIndexes_)
        if (i.list == &list) return &i;
    return nullptr;
}

}  // namespace eng
