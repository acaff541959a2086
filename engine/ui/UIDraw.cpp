#include "engine/ui/UIDraw.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectMask.hpp"

namespace eng {

namespace {

// The bounds of a world rect (x0, y0, x1, y1) in `rt`'s own space.
glm::vec4 ToLocalBounds(const RectTransform& rt, const glm::vec4& r) {
    const glm::mat4& inv = rt.worldToLocalMatrix();
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (glm::vec2 p :
         {glm::vec2(r.x, r.y), glm::vec2(r.x, r.w), glm::vec2(r.z, r.y), glm::vec2(r.z, r.w)}) {
        const glm::vec2 q(inv * glm::vec4(p, 0.f, 1.f));
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    return {lo.x, lo.y, hi.x, hi.y};
}

// Whether a rect lies well outside `view` (both in the same space): farther than its own size,
// which keeps text that runs over its rect.
bool FarOutside(const Rect& b, const glm::vec4& view) {
    return b.xMax() + b.width < view.x || b.x - b.width > view.z || b.yMax() + b.height < view.y ||
           b.y - b.height > view.w;
}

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

// The run of indexed items that may lie near the view: those within the largest item's size of
// it along the ordered axis (each is then tested by its own size); all of them when the items
// are in no order.
std::pair<size_t, size_t> NearRun(const ItemIndex& index, const glm::vec4& view) {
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

void Visit(const GameObject& go, const Canvas& layer, DrawContext ctx, DrawList& out,
           const RectMask* culling = nullptr) {
    if (!go.activeInHierarchy() || go.destroyPending()) return;
    // One pass over the components (no lists built): this runs for every object every frame.
    const RectMask* mask = nullptr;
    bool hasGraphic = false;
    for (const auto& c : go.components()) {
        const Component* comp = c.get();
        const uint32_t roles = comp->roles();
        if (!roles || comp->destroyPending()) continue;
        if ((roles & ui_role::kCanvas) && &go != &layer.gameObject()) return;
        if (roles & ui_role::kFadeGroup) {
            auto* g = static_cast<const FadeGroup*>(comp);
            if (g->enabled()) ctx.alpha *= g->alpha;
        }
        if ((roles & ui_role::kRectMask) && !mask) mask = static_cast<const RectMask*>(comp);
        if (roles & ui_role::kGraphic) hasGraphic = true;
    }
    if (ctx.alpha <= 0.f) return;
    if (mask && mask->enabled() && go.rectTransform()) {
        auto c = go.rectTransform()->GetWorldCorners();
        glm::vec4 r{
            std::min({c[0].x, c[1].x, c[2].x, c[3].x}), std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
            std::max({c[0].x, c[1].x, c[2].x, c[3].x}), std::max({c[0].y, c[1].y, c[2].y, c[3].y})};
        if (ctx.clip.enabled) {
            r = {std::max(r.x, ctx.clip.rect.x), std::max(r.y, ctx.clip.rect.y),
                 std::min(r.z, ctx.clip.rect.z), std::min(r.w, ctx.clip.rect.w)};
        }
        ctx.clip.enabled = true;
        ctx.clip.rect = r;
        if (r.z <= r.x || r.w <= r.y) return;  // nothing of it can show
    }
    // Inside a mask, graphics far outside what it shows (a scrolled-away list item) are not
    // built at all; the margin of the graphic's own size keeps text that runs over its rect.
    if (hasGraphic && ctx.clip.enabled && go.rectTransform()) {
        auto c = go.rectTransform()->GetWorldCorners();
        float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
        float x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
        float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
        float y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
        const float mx = x1 - x0, my = y1 - y0;
        const glm::vec4& r = ctx.clip.rect;
        if (x1 + mx < r.x || x0 - mx > r.z || y1 + my < r.y || y0 - my > r.w) hasGraphic = false;
    }
    if (hasGraphic)
        for (const auto& c : go.components())
            if (c->roles() & ui_role::kGraphic) {
                auto* g = static_cast<const Graphic*>(c.get());
                if (g->isActiveAndEnabled()) {
                    out.BeginGraphic();
                    g->Populate(out, ctx);
                }
            }
    const RectMask* lists = mask && mask->enabled() && mask->cullItems ? mask : nullptr;
    // The items of a culled list: only those near what the mask shows are visited, found by a
    // search over where the items lie.
    if (culling && ctx.clip.enabled && go.rectTransform()) {
        const RectTransform& rt = *go.rectTransform();
        ItemIndex& index = culling->itemIndexFor(go);
        UpdateIndex(index, go, rt.rect());
        const glm::vec4 view = ToLocalBounds(rt, ctx.clip.rect);
        const auto [first, last] = NearRun(index, view);
        index.lastLookedAt = last - first;
        for (size_t i = first; i < last; ++i)
            if (!FarOutside(index.rect[i], view))
                Visit(*go.children()[index.child[i]], layer, ctx, out);
        return;
    }
    for (auto* ch : go.children())
        Visit(*ch, layer, ctx, out, lists);
}

}  // namespace

void CollectDrawList(const World& world, DrawList& out, float pixelsPerUnit) {
    for (auto* layer : Canvas::Layers(world)) {
        DrawContext ctx;
        ctx.pixelsPerUnit = pixelsPerUnit > 0.f ? pixelsPerUnit : 1.f;
        // A layer nested in a fading window fades with it.
        if (auto* p = layer->gameObject().parent()) ctx.alpha = FadeGroup::EffectiveAlpha(*p);
        Visit(layer->gameObject(), *layer, ctx, out);
    }
}

}  // namespace eng
