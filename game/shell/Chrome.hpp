#pragma once
// The old desktop's look, shared by every window of the shell: its palette, 3-D bevels, group
// frames and push buttons, and small helpers to place rectangles the way a dialog is drawn
// (from the parent's top-left corner, y downwards). Pictures are optional: without one a part
// is drawn as plain rectangles in the palette.

#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/widgets/Button.hpp"

namespace game::chrome {

inline const glm::vec4 kTeal{0.f, 0.5f, 0.5f, 1.f};
inline const glm::vec4 kEmblem{0.09f, 0.6f, 0.58f, 1.f};
inline const glm::vec4 kGrey{0.75f, 0.75f, 0.75f, 1.f};
inline const glm::vec4 kLight{1.f, 1.f, 1.f, 1.f};
inline const glm::vec4 kShadow{0.5f, 0.5f, 0.5f, 1.f};
inline const glm::vec4 kDark{0.08f, 0.08f, 0.08f, 1.f};
inline const glm::vec4 kNavy{0.f, 0.f, 0.5f, 1.f};
inline const glm::vec4 kWhite{1.f, 1.f, 1.f, 1.f};
inline const glm::vec4 kBlack{0.f, 0.f, 0.f, 1.f};
inline const glm::vec4 kClear{0.f, 0.f, 0.f, 0.f};
inline const glm::vec4 kMenuHover{0.55f, 0.66f, 0.95f, 1.f};
inline const glm::vec4 kMenuPressed{0.4f, 0.52f, 0.88f, 1.f};
inline constexpr float kTextSize = 15.f;

// A new UI child of `parent`.
eng::GameObject& Child(eng::GameObject& parent, const std::string& name);
// Places a rect by its top-left corner, measured from the parent's top-left (y downwards).
void Place(eng::GameObject& go, float x, float y, float w, float h);
// Fills the parent's rect less the given margins.
void Inset(eng::GameObject& go, float left, float top, float right, float bottom);
// A picture, or a plain rectangle of `fallback` without one.
eng::Image& Fill(eng::GameObject& go, const eng::SpritePtr& sprite, glm::vec4 fallback,
                 bool takesHits = true);
eng::Label& Text(eng::GameObject& go, const std::string& text, float size, glm::vec4 color,
                 eng::TextAlignH h = eng::TextAlignH::Left,
                 eng::TextAlignV v = eng::TextAlignV::Middle);

enum class Side { Top, Left, Bottom, Right };
// A line along one inner edge of the parent, `inset` from it.
void Edge(eng::GameObject& parent, Side side, float thickness, float inset, glm::vec4 color);
// The 3-D rim: raised (light above and left, dark below and right) or sunken (the reverse).
// Drawn only for plain rectangles; a picture brings its own rim.
void Bevel(eng::GameObject& go, bool raised, const eng::SpritePtr& sprite = nullptr);
// A group frame: an etched outline with its caption cut into the top line.
void Group(eng::GameObject& parent, const std::string& caption, float x, float y, float w, float h);
// A raised push button with a centred caption.
eng::Button& PushButton(eng::GameObject& parent, const std::string& name,
                        const std::string& caption, float x, float y, float w, float h,
                        const eng::SpritePtr& sprite = nullptr);

// A window of the era on `window` (its rect already placed): a raised grey body and a navy title
// bar along its top holding a small icon and a one-line title.
struct WindowFrame {
    eng::GameObject* titleBar = nullptr;
    eng::Image* icon = nullptr;
    eng::Label* title = nullptr;
};
WindowFrame FrameWindow(eng::GameObject& window, float width, const std::string& title,
                        const eng::SpritePtr& panel, const eng::SpritePtr& titleBar,
                        const eng::SpritePtr& icon = nullptr);

}  // namespace game::chrome
