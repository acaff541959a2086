/*
 * Shows one chosen option in a caption, building the open list anew at each opening and destroying
 * it at closing. A left click leads to Show, which makes the blocker layer, the list layer and one
 * button per option; a button leads to Choose, which closes the list and then sets the value. The
 * two layer handles and the Escape handler's id make up the open state, and Hide clears all three.
 * New values and new options are both clamped, so value_ stays a valid index, or 0 without
 * options.
 */
#include "engine/widgets/Dropdown.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/widgets/Button.hpp"
#include "engine/widgets/LayoutElement.hpp"
#include "engine/widgets/ScrollView.hpp"

namespace eng {

// The full-view layer behind an open list: a press on it closes the list. It swallows drags and
// the wheel too, so nothing underneath moves while the list is open.
class Dropdown::Blocker : public Component,
                          public PointerDownHandler,
                          public BeginDragHandler,
                          public DragHandler,
                          public ScrollHandler {
public:
    Handle<Dropdown> owner;
    void OnPointerDown(PointerEventData&) override {
        if (Dropdown* d = owner.get()) d->Hide();
    }
    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData&) override {}
    void OnScroll(PointerEventData&) override {}
};

namespace {

// A layer object under the drop-down that the drop-down's own layout must leave alone.
GameObject& NewLayer(World& world, const char* name, GameObject& parent, int order) {
    auto& go = world.CreateUIObject(name, &parent);
    go.AddComponent<LayoutElement>().ignoreLayout = true;
    go.AddComponent<Canvas>().SetSortingOrder(order);
    return go;
}

// Spans the parent's width with the upper edge `top` below the parent's. With itemHeight 36, item
// 2 gets top 72 and reaches down to 108.
void TopStrip(RectTransform& rt, float top, float height) {
    rt.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    rt.SetPivot({0.5f, 1.f});
    rt.SetSizeDelta({0.f, height});
    rt.SetAnchoredPosition({0.f, -top});
}

}  // namespace

int Dropdown::Clamped(int value) const {
    // Without options `last` is 0, so 0 is the one value accepted without a warning. With three
    // options, 5 becomes 2 and -1 becomes 0.
    const int last = std::max(0, static_cast<int>(options_.size()) - 1);
    if (value >= 0 && value <= last) return value;
    Log::Warning("dropdown '" + gameObject().path() + "': option " + std::to_string(value) +
                 " is out of range 0.." + std::to_string(last));
    return std::clamp(value, 0, last);
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    // Clamped here directly, so a shorter list gives no warning: value 4 with three new options
    // becomes 2.
    value_ = std::clamp(value_, 0, std::max(0, static_cast<int>(options_.size()) - 1));
    // An open list still has the items of the old options; it is closed, not rebuilt.
    if (IsExpanded()) Hide();
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    // Building a separate vector keeps this valid when the caller passes options() itself.
    auto all = options_;
    all.insert(all.end(), options.begin(), options.end());
    SetOptions(std::move(all));
}

void Dropdown::SetValue(int value) {
    // Clamping comes before the comparison: asking for 9 while the last of three options is chosen
    // is no change and fires nothing.
    value = Clamped(value);
    if (value == value_) return;
    SetValueWithoutNotify(value);
    onValueChanged.Invoke(value);
}

void Dropdown::SetValueWithoutNotify(int value) {
    value_ = Clamped(value);
    RefreshShownValue();
}

void Dropdown::SetCaptionLabel(Label* label) {
    caption_ = label;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Label* l = caption_.get())
        l->SetText(options_.empty() ? std::string() : options_[static_cast<size_t>(value_)]);
}

void Dropdown::Start() {
    Selectable::Start();
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    // Closing also removes the Escape handler, which holds a bare pointer to this drop-down.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button == PointerButton::Left && IsInteractable()) Show();
}

bool Dropdown::IsExpanded() const {
    // A list already marked for destruction counts as closed.
    return list_ && !list_->destroyPending();
}
GameObject* Dropdown::list() const {
    return IsExpanded() ? list_.get() : nullptr;
}
GameObject* Dropdown::blocker() const {
    return IsExpanded() ? blocker_.get() : nullptr;
}

GameObject* Dropdown::item(int index) const {
    GameObject* l = list();
    return l ? l->Find("Viewport/Content/Item " + std::to_string(index)) : nullptr;
}

// Does nothing when already closed. The handles are reset at once, so a following Show can build a
// new list without waiting for the old objects to go.
void Dropdown::Hide() {
    if (GameObject* l = list_.get()) world().Destroy(l);
    if (GameObject* b = blocker_.get()) world().Destroy(b);
    list_.reset();
    blocker_.reset();
    if (escapeKey_)
        if (auto* es = EventSystem::Of(world())) es->RemoveKeyHandler(escapeKey_);
    escapeKey_ = 0;
}

void Dropdown::Choose(int index) {
    // Closed first, so that listeners of onValueChanged find no open list.
    Hide();
    SetValue(index);
}

void Dropdown::Show() {
    RectTransform* self = gameObject().rectTransform();
    if (IsExpanded() || options_.empty() || !self || !isActiveAndEnabled()) return;
    World& w = world();
    const Label* cap = caption_.get();
    auto* es = EventSystem::Of(w);
    Camera* cam = es ? es->camera() : nullptr;

    // The blocker covers the whole view (a generous area without a camera).
    auto& blocker = NewLayer(w, "Dropdown Blocker", gameObject(), kListSortingOrder - 1);
    // Invisible, but the blocker still needs a graphic for the pointer to hit.
    blocker.AddComponent<Image>().color = glm::vec4(0.f);
    blocker.AddComponent<Blocker>().owner = this;
    {
        auto* rt = blocker.rectTransform();
        const glm::vec3 at = self->position();
        const glm::vec2 centre = cam ? glm::vec2(cam->position()) : glm::vec2(at);
        const glm::vec2 view = cam ? cam->viewSize() : glm::vec2(1e5f);
        glm::vec2 scale = glm::abs(glm::vec2(self->lossyScale()));
        // The view is in world units and the rect's size is scaled by its parents, hence the
        // division: a view 800 wide at scale 2 needs a width of 400. The floor keeps a zero scale
        // from dividing by zero.
        scale = glm::max(scale, glm::vec2(1e-6f));
        rt->SetSize(view / scale);
        rt->SetPosition({centre, at.z});
    }

    const int count = static_cast<int>(options_.size());
    // The early return on empty options makes count at least 1, as std::clamp needs here. With 20
    // options and the default look, 8 rows give a height of 8 * 36 + 2 * 4 = 296.
    const int shown = std::clamp(maxVisibleItems, 1, count);
    const float height = float(shown) * itemHeight + 2.f * listPadding;

    auto& list = NewLayer(w, "Dropdown List", gameObject(), kListSortingOrder);
    list.AddComponent<Image>().color = listColor;
    {
        auto* rt = list.rectTransform();
        // Below the drop-down, unless that leaves the view and there is more room above.
        bool above = false;
        if (cam) {
            const auto corners = self->GetWorldCorners();
            const float scaleY = std::abs(self->lossyScale().y);
            const float viewBottom = cam->position().y - cam->viewSize().y * 0.5f;
            const float viewTop = cam->position().y + cam->viewSize().y * 0.5f;
            const float roomBelow = corners[0].y - viewBottom, roomAbove = viewTop - corners[1].y;
            // The room is measured in world units, so the height is scaled to match. If 296 is
            // needed, 100 below and 200 above opens upwards although neither side fits; 100 below
            // and 50 above stays below.
            above = roomBelow < height * scaleY && roomAbove > roomBelow;
        }
        // The pivot sits on the edge that touches the drop-down: the list's top edge when below,
        // its bottom edge when above. The anchors span the full width, so a zero width delta makes
        // the list as wide as the drop-down.
        rt->SetAnchors({0.f, above ? 1.f : 0.f}, {1.f, above ? 1.f : 0.f});
        rt->SetPivot({0.5f, above ? 0.f : 1.f});
        rt->SetSizeDelta({0.f, height});
        rt->SetAnchoredPosition({0.f, 0.f});
    }

    auto& viewport = w.CreateUIObject("Viewport", &list);
    viewport.rectTransform()->StretchToParent();
    // With stretched anchors the delta is relative to the parent, so this leaves listPadding free
    // on every side.
    viewport.rectTransform()->SetSizeDelta(glm::vec2(-2.f * listPadding));
    viewport.AddComponent<RectMask>();
    auto& content = w.CreateUIObject("Content", &viewport);
    TopStrip(*content.rectTransform(), 0.f, float(count) * itemHeight);
    auto& scroll = list.AddComponent<ScrollView>();
    scroll.scrollSensitivity = itemHeight;
    scroll.SetViewport(viewport.rectTransform());
    scroll.SetContent(content.rectTransform());

    const float markSize = itemHeight * 0.3f, textLeft = itemHeight * 0.7f, textRight = 4.f;
    for (int i = 0; i < count; ++i) {
        auto& item = w.CreateUIObject("Item " + std::to_string(i), &content);
        TopStrip(*item.rectTransform(), float(i) * itemHeight, itemHeight);
        item.AddComponent<Image>().color = itemColor;
        auto& button = item.AddComponent<Button>();
        button.onClick.AddListener(
            Delegate<>::BindTo(this, static_cast<uintptr_t>(i), [this, i] { Choose(i); }));
        if (i == value_) {
            auto& mark = w.CreateUIObject("Check", &item);
            auto* rt = mark.rectTransform();
            rt->SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
            rt->SetSizeDelta(glm::vec2(markSize));
            rt->SetAnchoredPosition({textLeft * 0.5f, 0.f});
            auto& img = mark.AddComponent<Image>();
            img.color = checkColor;
            // Keeps the mark from taking pointer hits meant for the item behind it.
            img.raycastTarget = false;
        }
        auto& text = w.CreateUIObject("Label", &item);
        auto* rt = text.rectTransform();
        rt->StretchToParent();
        // Narrowed by both margins and shifted by half their difference. At itemHeight 36 the
        // margins are 25.2 and 4, so the label loses 29.2 in width and moves 10.6 to the right.
        rt->SetSizeDelta({-(textLeft + textRight), 0.f});
        rt->SetAnchoredPosition({(textLeft - textRight) * 0.5f, 0.f});
        auto& label = text.AddComponent<Label>();
        label.SetText(options_[static_cast<size_t>(i)]);
        label.alignV = TextAlignV::Middle;
        label.wordWrap = false;
        label.color = cap ? cap->color : itemTextColor;
        if (cap) {
            label.font = cap->font;
            label.fontSize = cap->fontSize;
            label.richText = cap->richText;
        } else {
            label.fontSize = itemHeight * 0.6f;
        }
    }
    // Brings the chosen option to the top of the view where the range allows: with 20 options, 8
    // shown and value 6, 1 - 6 / 12 = 0.5 scrolls past six rows. When all options fit, the divisor
    // would be zero, hence the test.
    if (count > shown)
        scroll.SetVerticalNormalizedPosition(1.f - float(value_) / float(count - shown));

    list_ = &list;
    blocker_ = &blocker;
    // Esc folds the list away again, as a press beside it does.
    if (es)
        escapeKey_ = es->AddKeyHandler([this](const KeyEvent& e) {
            if (e.kind != InputKind::Key || e.key != Key::Escape) return false;
            Hide();
            return true;
        });
    // Comes last, once the handles are set, so listeners can use list() and item().
    onShown.Invoke();
}

}  // namespace eng
