/*
 * Turns pointer input on a desktop icon into a launch, a menu or a click check. A left press
 * starts a hold that Update times; clicks go by button, the middle one launching directly and the
 * others asking the desktop manager. The manager is held by handle and tested before each use.
 */
#include "game/desktop/App.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/assistant/AudioManager.hpp"
#include "game/desktop/DesktopManager.hpp"
#include "game/input/PointerLook.hpp"

namespace game {

namespace {
// A press held longer than this opens the icon menu while the finger is still down.
constexpr float kHoldSeconds = 0.5f;
}  // namespace

void App::Init(DesktopManager* desk, const AppData& data) {
    gameObject().SetName("App_" + data.AppName);
    deskManager = desk;
    appId = data.AppId;
    if (auto* image = iconImage.get()) image->sprite = data.AppSprite;
    if (auto* label = titleText.get()) label->SetText(data.AppName);
}

DesktopManager* App::GetDeskTopManager() const {
    return deskManager.get();
}

void App::Update() {
    if (!isHold) return;
    holdTime += static_cast<float>(world().deltaTime());
    // Ending the hold here makes the menu open once per press. The timer has to return to zero,
    // since OnPointerDown does not reset it.
    if (holdTime > kHoldSeconds) {
        if (auto* desk = deskManager.get()) desk->ShowClickMenu(this);
        isHold = false;
        holdTime = 0.f;
    }
}

void App::OnPointerDown(eng::PointerEventData& e) {
    if (e.button == eng::PointerButton::Left) isHold = true;
}

void App::OnPointerUp(eng::PointerEventData&) {
    // The release of any button ends the hold, though only the left one starts it.
    isHold = false;
    holdTime = 0.f;
}

void App::OnPointerClick(eng::PointerEventData& e) {
    switch (e.button) {
        case eng::PointerButton::Middle:
            OnLaunchInvoke();
            break;
        case eng::PointerButton::Right:
            if (auto* desk = deskManager.get()) desk->ShowClickMenu(this);
            break;
        case eng::PointerButton::Left:
            if (auto* desk = deskManager.get()) desk->ClickCheck(this);
            break;
    }
}

void App::OnLaunchInvoke() {
    if (auto* audio = AudioManager::Instance()) audio->PlaySfxByName("Open");
    // A game takes a moment to start (the chat and the browser, 0 and 1, open at once).
    if (appId > 1)
        if (auto* look = PointerLook::Instance()) look->BeginBusy();
    OnLaunchEvent_.Invoke();
}

void App::LaunchAddListener(BasicDelegate delega) {
    OnLaunchEvent_.Add(std::move(delega));
}

std::string App::GetTitleWithoutNewLine() const {
    std::string title = titleText ? titleText->text() : std::string();
    static const std::string kBreak = "<br>";
    // The search resumes at the same position because erasing moves the rest of the text down: in
    // "A<br><br>B" both breaks are found at index 1.
    for (size_t at = title.find(kBreak); at != std::string::npos; at = title.find(kBreak, at))
        title.erase(at, kBreak.size());
    std::string out;
    out.reserve(title.size());
    for (char c : title)
        if (c != '\n') out.push_back(c);
    return out;
}

void App::DestroyThis() {
    if (auto* desk = deskManager.get()) desk->IfExistDeleteApp(this);
    world().Destroy(&gameObject());
}

}  // namespace game
