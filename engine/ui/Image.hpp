#pragma once
// A picture (or a plain coloured rectangle when it has none) filling its rect.

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Sprite.hpp"

namespace eng {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    SpritePtr sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right,
    // 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.f;  // 0..1, used when type is Filled
    bool preserveAspect = false;
    // A hit needs at least this alpha in the picture at the point; 0 takes every hit.
    float alphaHitTestMinimumThreshold = 0.f;

    // The rect actually covered (smaller than the rect when the aspect is preserved).
    Rect DrawnRect() const;
    bool HitTestLocal(glm::vec2 local) const override;
    void Populate(DrawList& list, const DrawContext& ctx) const override;
};

}  // namespace eng
