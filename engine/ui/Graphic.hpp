#pragma once
// Base of every visible UI element: a colour, whether it takes hits, and how it draws itself.

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/ui/DrawList.hpp"
#include "engine/ui/UiRoles.hpp"

namespace eng {

class Canvas;

// What a graphic needs to know while it adds its triangles.
struct DrawContext {
    float alpha = 1.f;  // the fade groups' product
    ClipRect clip;
    // Screen pixels per world unit: text is rasterised at this scale so it stays sharp at any
    // window size.
    float pixelsPerUnit = 1.f;
};

class Graphic : public Component {
public:
    Graphic() { AddRole(ui_role::kGraphic); }
    glm::vec4 color{1.f};
    bool raycastTarget = true;
    Material material;

    RectTransform* rectTransform() const { return gameObject().rectTransform(); }
    // The UI layer this graphic belongs to (nearest up the hierarchy).
    Canvas* canvas() const;

    // Called after the point is known to lie inside the rect: a chance to refuse the hit
    // (transparent pixels). `local` is in the rect transform's own space.
    virtual bool HitTestLocal(glm::vec2 local) const {
        (void)local;
        return true;
    }
    virtual void Populate(DrawList& list, const DrawContext& ctx) const = 0;

protected:
    // The rect's corners in world space (bottom-left, top-left, top-right, bottom-right) of a
    // sub-rectangle given in the rect's local space.
    void WorldQuad(const Rect& local, glm::vec2 out[4]) const;
};

}  // namespace eng
