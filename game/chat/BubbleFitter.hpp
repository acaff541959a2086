#pragma once
// Keeps a message bubble as wide as its text asks, up to a maximum beyond which the text
// wraps: sets the preferred width of the bubble's layout element when it is activated and when
// its message gets a new text (MessageObject::SetText); the layout hears of a new width.
// Nothing is looked at in the frames between (a long conversation costs nothing).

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
};

}  // namespace game
