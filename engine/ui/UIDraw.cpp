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
        if (RectMask::FarOutside({x0, y0, x1 - x0, y1 - y0}, ctx.clip.rect)) hasGraphic = false;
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
        ItemIndex& index = culling->ItemsOf(go);
        const glm::vec4 view = ToLocalBounds(rt, ctx.clip.rect);
        const auto [first, last] = RectMask::NearRun(index, view);
        index.lastLookedAt = last - first;
        for (size_t i = first; i < last; ++i)
            if (!RectMask::FarOutside(index.rect[i], view))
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
