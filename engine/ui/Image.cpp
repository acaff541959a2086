/*
 * Turns a picture or a plain colour into quads or a triangle fan for the draw list, and decides
 * whether a point hits an opaque enough pixel. Populate settles colour, draw source and rectangle
 * first, then takes one path: a partial fill, nine slices or a single quad. Shapes are computed in
 * the rect's local space and pass through the object's matrix last. Drawing and the alpha test
 * share DrawnRect, so a picture shrunk to keep its aspect is tested where it appears.
 */
#include "engine/ui/Image.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.hpp"

namespace eng {

Rect Image::DrawnRect() const {
    Rect r = rectTransform() ? rectTransform()->rect() : Rect{};
    if (!preserveAspect || !sprite || sprite->width <= 0 || sprite->height <= 0) return r;
    // The picture is fitted inside the rect and centred. A square sprite in a 200 by 100 rect has
    // sa 1 and ra 2, so it becomes 100 wide and moves 50 to the right.
    float sa = float(sprite->width) / float(sprite->height);
    float ra = r.height > 0 ? r.width / r.height : sa;
    if (ra > sa) {
        float w = r.height * sa;
        return Rect{r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    float h = r.width / sa;
    return Rect{r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

bool Image::HitTestLocal(glm::vec2 local) const {
    if (alphaHitTestMinimumThreshold <= 0.f || !sprite) return true;
    Rect r = DrawnRect();
    // With a threshold set, the empty margins beside an aspect-fitted picture refuse hits too. The
    // size check also guards the divisions below.
    if (!r.Contains(local) || r.width <= 0 || r.height <= 0) return false;
    float u = (local.x - r.x) / r.width, v = (local.y - r.y) / r.height;
    return sprite->AlphaAt(u, v) >= alphaHitTestMinimumThreshold;
}

namespace {

// Points of the radial fill polygon (centre first), in the rect's space.
std::vector<glm::vec2> RadialPolygon(const Rect& r, float amount, int origin, bool clockwise) {
    const float kPi = 3.14159265358979f;
    glm::vec2 c = r.center();
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // Origin directions: bottom, right, top, left.
    const float startAngles[4] = {-kPi / 2, 0.f, kPi / 2, kPi};
    float start = startAngles[std::clamp(origin, 0, 3)];
    // Angles grow counterclockwise, so a clockwise sweep is negative: amount 0.25 from the bottom
    // runs from -90 to -180 degrees, which is the left side.
    float sweep = 2 * kPi * std::clamp(amount, 0.f, 1.f) * (clockwise ? -1.f : 1.f);
    // Follows a ray from the centre to whichever side it meets first. With half sizes 50 and 20 at
    // 45 degrees, the distances are about 70.7 and 28.3, so the point lies 20 right and 20 up. The
    // huge fallback avoids dividing by nearly zero.
    auto edge = [&](float a) {
        float ca = std::cos(a), sa = std::sin(a);
        float tx = std::abs(ca) > 1e-6f ? hw / std::abs(ca) : 1e30f;
        float ty = std::abs(sa) > 1e-6f ? hh / std::abs(sa) : 1e30f;
        float t = std::min(tx, ty);
        return c + glm::vec2(ca, sa) * t;
    };
    std::vector<float> angles;
    const int kSteps = 32;
    for (int i = 0; i <= kSteps; ++i)
        angles.push_back(start + sweep * float(i) / kSteps);
    // Corners inside the sweep keep the shape exact.
    float cornerAngles[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw),
                             std::atan2(-hh, hw)};
    // atan2 stays within half a turn of zero while the sweep can run past that, so each corner is
    // also tried whole turns away. The strict comparison leaves out corners that coincide with an
    // end of the sweep.
    for (float ca : cornerAngles)
        for (int k = -2; k <= 2; ++k) {
            float a = ca + 2 * kPi * float(k);
            float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
            if (a > lo && a < hi) angles.push_back(a);
        }
    // The corners were appended after the regular steps; the fan needs its points in sweep order,
    // or its triangles would fold back over each other.
    if (clockwise)
        std::sort(angles.begin(), angles.end(), std::greater<float>());
    else
        std::sort(angles.begin(), angles.end());
    std::vector<glm::vec2> pts{c};
    for (float a : angles)
        pts.push_back(edge(a));
    return pts;
}

}  // namespace

void Image::Populate(DrawList& list, const DrawContext& ctx) const {
    glm::vec4 col = color;
    col.a *= ctx.alpha;
    if (col.a <= 0.f) return;
    const Sprite* sp = sprite.get();
    list.Use(sp ? DrawSource::Sprite : DrawSource::Solid, sp, ctx.clip, material);
    Rect r = DrawnRect();
    glm::mat4 m = transform().localToWorldMatrix();
    auto W = [&](glm::vec2 p) { return glm::vec2(m * glm::vec4(p, 0.f, 1.f)); };
    // `uvr` holds the left, bottom, right and top texture coordinates, matched to the corners in
    // the order bottom-left, top-left, top-right, bottom-right.
    auto quad = [&](Rect q, glm::vec4 uvr) {
        glm::vec2 p[4] = {W({q.x, q.y}), W({q.x, q.yMax()}), W({q.xMax(), q.yMax()}),
                          W({q.xMax(), q.y})};
        glm::vec2 uv[4] = {{uvr.x, uvr.y}, {uvr.x, uvr.w}, {uvr.z, uvr.w}, {uvr.z, uvr.y}};
        list.AddQuad(p, uv, col);
    };

    if (type == ImageType::Filled) {
        float a = std::clamp(fillAmount, 0.f, 1.f);
        if (a <= 0.f) return;
        // Straight fills crop the picture instead of squeezing it. A 200 wide rect filled to 0.25
        // from the right draws its last 50 units with u from 0.75 to 1.
        if (fillMethod == FillMethod::Horizontal) {
            float w = r.width * a;
            Rect q = fillOrigin == 1 ? Rect{r.xMax() - w, r.y, w, r.height}
                                     : Rect{r.x, r.y, w, r.height};
            quad(q, fillOrigin == 1 ? glm::vec4(1 - a, 0, 1, 1) : glm::vec4(0, 0, a, 1));
        } else if (fillMethod == FillMethod::Vertical) {
            float h = r.height * a;
            Rect q =
                fillOrigin == 1 ? Rect{r.x, r.yMax() - h, r.width, h} : Rect{r.x, r.y, r.width, h};
            quad(q, fillOrigin == 1 ? glm::vec4(0, 1 - a, 1, 1) : glm::vec4(0, 0, 1, a));
        } else {
            if (a >= 1.f) {
                quad(r, {0, 0, 1, 1});
                return;
            }
            auto pts = RadialPolygon(r, a, fillOrigin, fillClockwise);
            std::vector<glm::vec2> wp, uv;
            for (auto p : pts) {
                wp.push_back(W(p));
                // Texture coordinates follow the position in the whole rect, so the picture stays
                // still while the fill changes.
                uv.push_back({(p.x - r.x) / r.width, (p.y - r.y) / r.height});
            }
            list.AddFan(wp, uv, col);
        }
        return;
    }

    if (type == ImageType::Sliced && sp && sp->width > 0 && sp->height > 0 &&
        sp->border != glm::vec4(0.f)) {
        // Nine pieces: the corners keep their size, edges and centre stretch.
        float ppu = sp->pixelsPerUnit > 0 ? sp->pixelsPerUnit : 1.f;
        // Borders are in sprite pixels; dividing gives local units, while the texture cuts use
        // pixels over sprite size. A left border of 20 on a 100 pixel sprite at 2 pixels per unit
        // is 10 units wide and ends at u 0.2.
        glm::vec4 b = sp->border / ppu;  // left, bottom, right, top
        float xs[4] = {r.x, r.x + b.x, r.xMax() - b.z, r.xMax()};
        float ys[4] = {r.y, r.y + b.y, r.yMax() - b.w, r.yMax()};
        float us[4] = {0, sp->border.x / float(sp->width), 1 - sp->border.z / float(sp->width), 1};
        float vs[4] = {0, sp->border.y / float(sp->height), 1 - sp->border.w / float(sp->height),
                       1};
        for (int yi = 0; yi < 3; ++yi)
            for (int xi = 0; xi < 3; ++xi) {
                Rect q{xs[xi], ys[yi], xs[xi + 1] - xs[xi], ys[yi + 1] - ys[yi]};
                // A side without a border gives an empty strip, and borders wider than the rect
                // give a negative middle; neither is drawn.
                if (q.width <= 0 || q.height <= 0) continue;
                quad(q, {us[xi], vs[yi], us[xi + 1], vs[yi + 1]});
            }
        return;
    }
    quad(r, {0, 0, 1, 1});
}

}  // namespace eng
