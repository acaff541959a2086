#pragma once
// Keeps a message bubble as wide as its text asks, up to a maximum beyond which the text
// wraps: sets the preferred width of the bubble's layout element whenever it is activated or
// its text changed (before the frame's layout runs).

#include <string>

#include "engine/core/Component.hpp"
#include "engine/ui/Label.hpp"
#include "engine/widgets/LayoutElement.hpp"

namespace game {

class BubbleFitter : public eng::Component {
public:
    eng::Handle<eng::Label> text;
    eng::Handle<eng::LayoutElement> element;
    float maxWidth = 420.f;
    float padding = 20.f;  // left + right, between the bubble's edge and its text

    void Fit();

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    std::string fitted_;
};

}  // namespace game
