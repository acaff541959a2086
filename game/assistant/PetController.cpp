#include "game/assistant/PetController.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/Camera.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectMask.hpp"
#include "game/assistant/AudioManager.hpp"
#include "game/desktop/DesktopManager.hpp"
#include "game/input/ViewFollower.hpp"

namespace game {

namespace {

// Frame times are summed in double and compared with a little slack, so that 25 frames of
// 0.02 s make a 0.5 s fade exactly and not one frame more.
constexpr double kSlack = 1e-6;

}  // namespace

WorldBox WorldBox::Of(const eng::RectTransform& rect) {
    const auto c = rect.GetWorldCorners();
    WorldBox b{{c[0].x, c[0].y}, {c[0].x, c[0].y}};
    for (const auto& p : c) {
        b.min = glm::min(b.min, glm::vec2(p));
        b.max = glm::max(b.max, glm::vec2(p));
    }
    return b;
}

void PetController::Awake() {
    // Hidden from the start: invisible and click-through.
    SetInteractive(false);
    SetAlpha(0.f);
    if (auto* button = replayButton.get()) button->SetActive(false);
}

// ---- Placement ----------------------------------------------------------------------------

bool PetController::Bounds(glm::vec2& lo, glm::vec2& hi) const {
    return ViewFollower::ShownWorldArea(world(), lo, hi, about.get());
}

WorldBox PetController::BoxAt(glm::vec3 at) {
    auto* rect = rectTrans.get();
    if (!rect) return {};
    rect->SetPosition(at);
    DesktopManager::FullyShowAdjust(*rect);
    if (glm::vec2 lo, hi; Bounds(lo, hi)) {
        // Held inside the zoomed view the same way.
        const WorldBox b = WorldBox::Of(*rect);
        glm::vec2 d{0.f};
        for (int k = 0; k < 2; ++k) {
            if (b.max[k] - b.min[k] > hi[k] - lo[k])
                d[k] = k == 0 ? lo[k] - b.min[k] : hi[k] - b.max[k];  // its left, its top
            else if (b.min[k] < lo[k])
                d[k] = lo[k] - b.min[k];
            else if (b.max[k] > hi[k])
                d[k] = hi[k] - b.max[k];
        }
        if (d != glm::vec2(0.f)) rect->SetPosition(rect->position() + glm::vec3(d, 0.f));
    }
    return WorldBox::Of(*rect);
}

void PetController::LateUpdate() {
    // Only while zoomed and up: the zoom view moved on and left part of the pet outside.
    if (Alpha() <= 0.f) return;
    auto* rect = rectTrans.get();
    glm::vec2 lo, hi;
    if (!rect || !ViewFollower::ShownWorldArea(world(), lo, hi)) return;
    const WorldBox b = WorldBox::Of(*rect);
    constexpr float kSlackUnits = 1.f;
    if (b.min.x >= lo.x - kSlackUnits && b.min.y >= lo.y - kSlackUnits &&
        b.max.x <= hi.x + kSlackUnits && b.max.y <= hi.y + kSlackUnits)
        return;
    rect->SetPosition(ClearPlace(asked_));
}

bool PetController::OnView(const eng::GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    for (const eng::GameObject* o = &object; o; o = o->parent())
        if (const auto* layer = o->GetComponent<eng::Canvas>(); layer && !layer->enabled())
            return false;
    return true;
}

std::optional<WorldBox> PetController::ShownBox(const eng::RectTransform& rect) {
    if (!OnView(rect.gameObject())) return std::nullopt;
    // Cut by every scroll view's mask above it: a message scrolled out of the chat's view
    // covers nothing the player can see.
    WorldBox box = WorldBox::Of(rect);
    for (const eng::GameObject* o = rect.gameObject().parent(); o; o = o->parent()) {
        const eng::RectTransform* maskRect = o->rectTransform();
        if (!maskRect || !o->GetComponent<eng::RectMask>()) continue;
        const WorldBox m = WorldBox::Of(*maskRect);
        box.min = glm::max(box.min, m.min);
        box.max = glm::min(box.max, m.max);
    }
    if (box.min.x >= box.max.x || box.min.y >= box.max.y) return std::nullopt;
    return box;
}

bool PetController::Clear(const WorldBox& box) const {
    for (const auto& handle : keepClear) {
        const eng::RectTransform* other = handle.get();
        if (!other) continue;
        if (const auto shown = ShownBox(*other); shown && box.Overlaps(*shown)) return false;
    }
    return true;
}

glm::vec3 PetController::ClearPlace(glm::vec3 asked) {
    auto* rect = rectTrans.get();
    if (!rect) return asked;
    const glm::vec3 before = rect->position();
    // The asked place; then beside each thing it would cover (right, left, above, below), so
    // that the hint still stands by what it is about; then the corners of the view.
    std::vector<glm::vec3> candidates{asked};
    const WorldBox first = BoxAt(asked);
    const glm::vec2 size = first.max - first.min;
    constexpr float kGap = 12.f;
    for (const auto& handle : keepClear) {
        const eng::RectTransform* other = handle.get();
        const auto shown = other ? ShownBox(*other) : std::nullopt;
        if (!shown || !first.Overlaps(*shown)) continue;
        const WorldBox& o = *shown;
        candidates.push_back({o.max.x + kGap, first.min.y, asked.z});
        candidates.push_back({o.min.x - kGap - size.x, first.min.y, asked.z});
        candidates.push_back({first.min.x, o.max.y + kGap, asked.z});
        candidates.push_back({first.min.x, o.min.y - kGap - size.y, asked.z});
    }
    if (glm::vec2 lo, hi; Bounds(lo, hi)) {
        candidates.push_back({hi.x, lo.y, asked.z});  // held inside: bottom right
        candidates.push_back({lo.x, lo.y, asked.z});
        candidates.push_back({hi.x, hi.y, asked.z});
        candidates.push_back({lo.x, hi.y, asked.z});
    } else if (const eng::Camera* cam = eng::Camera::Main(world())) {
        const glm::vec3 c = cam->position();
        const glm::vec2 half = cam->viewSize() * 0.5f;
        const glm::vec3 bl{c.x - half.x, c.y - half.y, 0.f}, tr{c.x + half.x, c.y + half.y, 0.f};
        candidates.push_back({tr.x, bl.y, asked.z});  // held inside: bottom right
        candidates.push_back({bl.x, bl.y, asked.z});
        candidates.push_back({tr.x, tr.y, asked.z});
        candidates.push_back({bl.x, tr.y, asked.z});
    }
    for (const glm::vec3& at : candidates) {
        if (Clear(BoxAt(at))) {
            rect->SetPosition(before);
            return at;
        }
    }
    rect->SetPosition(before);
    return asked;  // nowhere clear: where it was asked
}

// ---- The pointer on the pop-up ------------------------------------------------------------

void PetController::OnPointerEnter(eng::PointerEventData&) {
    hovered_ = true;
}

void PetController::OnPointerExit(eng::PointerEventData&) {
    hovered_ = false;
}

void PetController::OnPointerClick(eng::PointerEventData& e) {
    // The pet itself, not its bubble: a click meant for what lies under the bubble must not
    // keep the bubble there longer.
    const eng::Image* picture = petImage.get();
    const eng::GameObject* hit = e.hitObject.get();
    if (picture && hit && hit->IsChildOf(&picture->gameObject())) ReplayLastHint();
}

void PetController::ReplayLastHint() {
    if (!hasLast_) return;
    const Hint hint = last_;
    ShowAtWithTextThenDisappear(hint.position, hint.text, hint.seconds);
}

void PetController::ForgetLastHint() {
    hasLast_ = false;
    last_ = {};
    if (auto* button = replayButton.get()) button->SetActive(false);
}

void PetController::ShowAtWithText(glm::vec3 position, std::string text) {
    SetText(std::move(text));
    MoveTo(position);
    ViewFollower::AttendRemark(gameObject(), about.get());
    about = nullptr;
    StartShow();
}

void PetController::ShowAtWithTextThenDisappear(glm::vec3 position, std::string text,
                                                float disappearTime) {
    if (auto* audio = AudioManager::Instance()) audio->PlaySfxByName("PetMessage");
    last_ = {position, text, disappearTime};
    hasLast_ = true;
    if (auto* button = replayButton.get()) button->SetActive(true);
    SetText(std::move(text));
    MoveTo(position);
    ViewFollower::AttendRemark(gameObject(), about.get());
    about = nullptr;
    StartShow();
    StartWaitAndDisapper(disappearTime);
}

void PetController::StartShow() {
    StartShow(BasicDelegate(this, &PetController::VoidDelegate));
}

void PetController::StartShow(BasicDelegate callBack) {
    StartRoutine(Showing(std::move(callBack)));
    if (auto* rect = rectTrans.get()) DesktopManager::FullyShowAdjust(*rect);
}

void PetController::StartUnShow() {
    StartUnShow(BasicDelegate(this, &PetController::VoidDelegate));
}

void PetController::StartUnShow(BasicDelegate callBack) {
    StartRoutine(UnShowing(std::move(callBack)));
}

void PetController::StartWaitAndDisapper(float disappearTime) {
    StartRoutine(WaitAndDisapper(disappearTime));
}

eng::Routine PetController::Showing(BasicDelegate callBack) {
    const int number = ++runCounter;
    SetInteractive(true);
    // Always from 0: a new hint over an old one blinks out and fades in again.
    double t = 0.0;
    while (t + kSlack < appearTime && runCounter == number) {
        t += world().deltaTime();
        SetAlpha(std::min(static_cast<float>(t / appearTime), 1.f));
        co_await eng::NextFrame();
    }
    if (runCounter != number) co_return;
    SetAlpha(1.f);
    callBack();
}

eng::Routine PetController::UnShowing(BasicDelegate callBack) {
    const int number = ++runCounter;
    SetInteractive(false);
    hovered_ = false;  // click-through from now on: no exit will come
    // From wherever an overtaken fade-in had got to.
    const float a0 = Alpha();
    double t = 0.0;
    while (t + kSlack < disappearTime && runCounter == number) {
        t += world().deltaTime();
        SetAlpha(std::max(a0 * (1.f - static_cast<float>(t / disappearTime)), 0.f));
        co_await eng::NextFrame();
    }
    if (runCounter != number) co_return;
    ViewFollower::Resume();
    SetAlpha(0.f);
    callBack();
}

eng::Routine PetController::WaitAndDisapper(float disappearTime) {
    // The number is taken when the hint is asked for (its fade-in has just taken it), so that
    // only fades started later cancel the disappearance, even in the same frame.
    const int number = runCounter;
    co_await eng::Seconds(disappearTime);
    // Someone reading it with the pointer on it keeps it up.
    while (hovered_ && runCounter == number)
        co_await eng::NextFrame();
    if (runCounter == number) StartUnShow();
}

void PetController::SetText(std::string text) {
    if (auto* label = PetText.get()) label->SetText(std::move(text));
}

void PetController::MoveTo(glm::vec3 position) {
    asked_ = position;
    if (auto* rect = rectTrans.get()) rect->SetPosition(ClearPlace(position));
}

void PetController::SetAlpha(float alpha) {
    if (auto* group = fadeGroup.get()) group->alpha = alpha;
}

float PetController::Alpha() const {
    const auto* group = fadeGroup.get();
    return group ? group->alpha : 0.f;
}

void PetController::SetInteractive(bool on) {
    if (auto* group = fadeGroup.get()) {
        group->blocksRaycasts = on;
        group->interactable = on;
    }
}

}  // namespace game
