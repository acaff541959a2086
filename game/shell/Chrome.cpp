/*
 * Small builders for old-style window chrome, layered on each other. Child makes a UI object,
 * Place or Inset sets its rect, and Fill or Text gives it something to show. Edge draws one line
 * with these, Bevel and Group combine lines into rims, and PushButton and FrameWindow assemble
 * complete controls. Nothing is kept between calls: the new objects belong to the parent's world,
 * and callers get references to the pieces they may want to change.
 */
#include "game/shell/Chrome.hpp"

#include "engine/core/RectTransform.hpp"
#include "engine/core/World.hpp"
#include "engine/text/Utf.hpp"

namespace game::chrome {

// The old desktop's palette.

eng::GameObject& Child(eng::GameObject& parent, const std::string& name) {
    return parent.world().CreateUIObject(name, &parent);
}

// Places a rect by its top-left corner, measured from the parent's top-left (y downwards).
void Place(eng::GameObject& go, float x, float y, float w, float h) {
    auto* rt = go.rectTransform();
    rt->SetAnchors({0.f, 1.f}, {0.f, 1.f});
    rt->SetPivot({0.f, 1.f});
    rt->SetSizeDelta({w, h});
    // The UI's y axis points up, so the downward distance is negated: y = 30 becomes -30.
    rt->SetAnchoredPosition({x, -y});
}

// Fills the parent's rect less the given margins.
void Inset(eng::GameObject& go, float left, float top, float right, float bottom) {
    auto* rt = go.rectTransform();
    rt->StretchToParent();
    // On a stretched rect the size delta is relative to the parent, hence negative. The offset
    // then moves the centre by half the difference of opposite margins: left 5 and right 0 make it
    // 5 narrower and shift it 2.5 to the right, which leaves the right edge in place.
    rt->SetSizeDelta({-(left + right), -(top + bottom)});
    rt->SetAnchoredPosition({(left - right) * 0.5f, (bottom - top) * 0.5f});
}

// A picture, or a plain rectangle of `fallback` without one.
eng::Image& Fill(eng::GameObject& go, const eng::SpritePtr& sprite, glm::vec4 fallback,
                 bool takesHits) {
    auto& img = go.AddComponent<eng::Image>();
    img.sprite = sprite;
    // White leaves the picture's own colours untinted.
    img.color = sprite ? kWhite : fallback;
    // A sprite with a border is sliced, so its rim keeps its thickness when the rect is larger
    // than the picture.
    if (sprite && sprite->border != glm::vec4(0.f)) img.type = eng::ImageType::Sliced;
    img.raycastTarget = takesHits;
    return img;
}

eng::Label& Text(eng::GameObject& go, const std::string& text, float size, glm::vec4 color,
                 eng::TextAlignH h, eng::TextAlignV v) {
    auto& label = go.AddComponent<eng::Label>();
    label.SetText(text);
    label.fontSize = size;
    label.color = color;
    label.alignH = h;
    label.alignV = v;
    return label;
}

// A line along one inner edge of the parent, `inset` from it.
void Edge(eng::GameObject& parent, Side side, float thickness, float inset, glm::vec4 color) {
    auto& go = Child(parent, "Edge");
    auto* rt = go.rectTransform();
    switch (side) {
        case Side::Top:
            rt->SetAnchors({0.f, 1.f}, {1.f, 1.f});
            rt->SetPivot({0.5f, 1.f});
            // The line stretches with the parent and is shortened by `inset` at both ends: in a
            // parent 100 wide, an inset of 2 gives a line of 96.
            rt->SetSizeDelta({-2.f * inset, thickness});
            rt->SetAnchoredPosition({0.f, -inset});
            break;
        case Side::Bottom:
            rt->SetAnchors({0.f, 0.f}, {1.f, 0.f});
            rt->SetPivot({0.5f, 0.f});
            rt->SetSizeDelta({-2.f * inset, thickness});
            rt->SetAnchoredPosition({0.f, inset});
            break;
        case Side::Left:
            rt->SetAnchors({0.f, 0.f}, {0.f, 1.f});
            rt->SetPivot({0.f, 0.5f});
            rt->SetSizeDelta({thickness, -2.f * inset});
            rt->SetAnchoredPosition({inset, 0.f});
            break;
        case Side::Right:
            rt->SetAnchors({1.f, 0.f}, {1.f, 1.f});
            rt->SetPivot({1.f, 0.5f});
            rt->SetSizeDelta({thickness, -2.f * inset});
            rt->SetAnchoredPosition({-inset, 0.f});
            break;
    }
    // Lines take no hits, so clicks on a rim are not caught by it.
    Fill(go, nullptr, color, false);
}

// The 3-D rim of the era's chrome: raised (light above and left, dark below and right) or
// sunken (the reverse). Drawn only for plain rectangles; a picture brings its own rim.
void Bevel(eng::GameObject& go, bool raised, const eng::SpritePtr& sprite) {
    if (sprite) return;
    const glm::vec4 upper = raised ? kLight : kShadow;
    const glm::vec4 lower = raised ? kDark : kLight;
    Edge(go, Side::Top, 2.f, 0.f, upper);
    Edge(go, Side::Left, 2.f, 0.f, upper);
    Edge(go, Side::Bottom, 2.f, 0.f, lower);
    Edge(go, Side::Right, 2.f, 0.f, lower);
    // The outer lines fill units 0 to 2 from the edge, so an inset of 2 puts this thinner second
    // line directly inside them. Raised rims get it below and right, sunken ones above and left.
    if (raised) {
        Edge(go, Side::Bottom, 1.f, 2.f, kShadow);
        Edge(go, Side::Right, 1.f, 2.f, kShadow);
    } else {
        Edge(go, Side::Top, 1.f, 2.f, kDark);
        Edge(go, Side::Left, 1.f, 2.f, kDark);
    }
}

void Group(eng::GameObject& parent, const std::string& caption, float x, float y, float w,
           float h) {
    auto& frame = Child(parent, "Group");
    Place(frame, x, y, w, h);
    for (Side s : {Side::Top, Side::Left, Side::Bottom, Side::Right})
        Edge(frame, s, 1.f, 0.f, kShadow);
    // A light line just inside the dark one makes the frame look like an engraved groove.
    for (Side s : {Side::Top, Side::Left, Side::Bottom, Side::Right})
        Edge(frame, s, 1.f, 1.f, kLight);
    auto& cap = Child(frame, "Caption");
    // Counts decoded characters, not bytes, and allows a full text size for each, which suits
    // full-width Chinese. Four characters take 4 * kTextSize + 10, the 10 being 5 units of room on
    // either side.
    const float width = float(eng::Utf8Decode(caption).size()) * kTextSize + 10.f;
    // With y = -10 and height 20 the caption is centred on the frame's top line, and its grey
    // plate interrupts that line.
    Place(cap, 10.f, -10.f, width, 20.f);
    Fill(cap, nullptr, kGrey, false);
    auto& text = Child(cap, "Text");
    Inset(text, 5.f, 0.f, 0.f, 0.f);
    Text(text, caption, kTextSize, kBlack);
}

eng::Button& PushButton(eng::GameObject& parent, const std::string& name,
                        const std::string& caption, float x, float y, float w, float h,
                        const eng::SpritePtr& sprite) {
    auto& go = Child(parent, name);
    Place(go, x, y, w, h);
    Fill(go, sprite, kGrey);
    Bevel(go, true, sprite);
    auto& text = Child(go, "Text");
    Inset(text, 0.f, 0.f, 0.f, 0.f);
    Text(text, caption, kTextSize, kBlack, eng::TextAlignH::Center);
    // The button is returned without a handler; the caller adds its own.
    return go.AddComponent<eng::Button>();
}

WindowFrame FrameWindow(eng::GameObject& window, float width, const std::string& title,
                        const eng::SpritePtr& panel, const eng::SpritePtr& titleBar,
                        const eng::SpritePtr& icon) {
    WindowFrame f;
    Fill(window, panel, kGrey);
    Bevel(window, true, panel);
    auto& bar = Child(window, "TitleBar");
    // `width` must be the window's real width, since it is not read from the rect. At 400 the bar
    // is 392 wide, and the title runs from 32 to 384 inside it, ending 8 short of the bar's end.
    Place(bar, 4.f, 4.f, width - 8.f, 30.f);
    Fill(bar, titleBar, kNavy);
    auto& iconGo = Child(bar, "Icon");
    Place(iconGo, 6.f, 5.f, 20.f, 20.f);
    // The image is made even without an icon, so `f.icon` is never null. It is then coloured
    // kClear, and code that sets a sprite later must also set the colour.
    f.icon = &Fill(iconGo, icon, icon ? kWhite : kClear, false);
    f.icon->preserveAspect = true;
    auto& titleGo = Child(bar, "Title");
    Place(titleGo, 32.f, 0.f, width - 48.f, 30.f);
    f.title = &Text(titleGo, title, 17.f, kWhite);
    // The bar has room for one line only.
    f.title->wordWrap = false;
    f.titleBar = &bar;
    return f;
}

}  // namespace game::chrome
