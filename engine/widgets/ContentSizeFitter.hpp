#pragma once
// Sizes its own rect to what its contents ask for: a label's text, a layout group's children.
// Under a fixed width and a vertical PreferredSize fit, a message bubble grows with its wrapped
// text. The rect grows away from its pivot (a pivot at the top grows downwards).

#include "engine/core/Component.hpp"
#include "engine/widgets/LayoutField.hpp"

namespace eng {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Component {
public:
    // A change of either lays the object out again.
    LayoutField<FitMode> horizontalFit{this, FitMode::Unconstrained};
    LayoutField<FitMode> verticalFit{this, FitMode::Unconstrained};

    FitMode fit(int axis) const { return axis == 0 ? horizontalFit : verticalFit; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
