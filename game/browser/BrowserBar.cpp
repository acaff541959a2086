#include "game/browser/BrowserBar.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/text/Utf.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/widgets/ScrollView.hpp"
#include "game/browser/ExplorerController.hpp"
#include "game/browser/Title.hpp"
#include "game/browser/WebPage.hpp"

namespace game {

namespace {
// The id a text field holds the platform's text input by.
constexpr int kAddressField = 0x41dd;
}  // namespace

void AddressField::OnPointerClick(eng::PointerEventData& e) {
    if (e.button != eng::PointerButton::Left) return;
    if (auto* b = bar.get(); b && !b->typing()) b->BeginTyping();
}

void BrowserBar::Start() {
    CloseMenus();
    HideError();
}

void BrowserBar::OpenMenu(int index) {
    const bool wasOpen = index >= 0 && size_t(index) < menus.size() && menus[size_t(index)] &&
                         menus[size_t(index)]->activeSelf();
    CloseMenus();
    if (wasOpen) return;  // a second click on the title folds it away
    if (index >= 0 && size_t(index) < menus.size())
        if (auto* m = menus[size_t(index)].get()) m->SetActive(true);
}

void BrowserBar::CloseMenus() {
    for (auto& m : menus)
        if (auto* o = m.get()) o->SetActive(false);
}

void BrowserBar::CloseWindow() {
    CloseMenus();
    if (auto* b = browser.get()) b->UnShow();
}

void BrowserBar::Refresh() {
    CloseMenus();
    HideError();
    auto* b = browser.get();
    if (!b || !b->nowShowPage) return;
    if (auto* content = b->nowShowPage->contentObject.get())
        for (auto* scroll : content->GetComponentsInChildren<eng::ScrollView>())
            scroll->ScrollToTop();
    if (auto* label = urlText.get()) label->SetText(b->nowShowPage->url);
}

void BrowserBar::ShowAbout() {
    CloseMenus();
    if (auto* a = aboutBox.get()) a->SetActive(true);
}

void BrowserBar::HideError() {
    if (auto* e = errorPage.get()) e->SetActive(false);
}

bool BrowserBar::GoTo(const std::string& address) {
    auto* b = browser.get();
    if (!b) return false;
    auto trimmed = address;
    while (!trimmed.empty() && trimmed.back() == ' ')
        trimmed.pop_back();
    while (!trimmed.empty() && trimmed.front() == ' ')
        trimmed.erase(trimmed.begin());
    auto same = [&](const std::string& url) {
        if (url == trimmed) return true;
        // The scheme may be left out, as people type addresses.
        const std::string scheme = "http://";
        return url.rfind(scheme, 0) == 0 && url.substr(scheme.size()) == trimmed;
    };
    for (auto& page : b->existWebpages)
        if (page && page->title && same(page->url)) {
            HideError();
            b->SwitchPageById(page->pageId);
            return true;
        }
    // No such page: the in-world error page, the typed address left in the field.
    if (auto* e = errorPage.get()) e->SetActive(true);
    if (auto* label = urlText.get()) label->SetText(trimmed);
    return false;
}

void BrowserBar::BeginTyping() {
    auto* events = eng::EventSystem::Of(world());
    auto* label = urlText.get();
    if (!events || !label) return;
    typing_ = true;
    before_ = label->text();
    typed_ = before_;
    wholeSelected_ = true;
    blink_ = 0.f;
    events->HoldTextInput(kAddressField);
    keyHandler_ = events->AddKeyHandler([this](const eng::KeyEvent& e) { return OnKey(e); });
    ShowTyped();
}

void BrowserBar::EndTyping(bool go) {
    if (!typing_) return;
    typing_ = false;
    if (auto* events = eng::EventSystem::Of(world())) {
        events->ReleaseTextInput(kAddressField);
        events->RemoveKeyHandler(keyHandler_);
    }
    keyHandler_ = 0;
    if (go) {
        GoTo(typed_);
    } else if (auto* label = urlText.get()) {
        label->SetText(before_);
    }
}

bool BrowserBar::OnKey(const eng::KeyEvent& e) {
    if (!typing_) return false;
    // As in any address bar, the click selects the whole address: what is typed first
    // replaces it, Backspace first clears it.
    const bool replace = wholeSelected_;
    wholeSelected_ = false;
    if (e.kind == eng::InputKind::Text) {
        typed_ = (replace ? std::string() : typed_) + e.text;
    } else {
        switch (e.key) {
            case eng::Key::Backspace: {
                if (replace) {
                    typed_.clear();
                    break;
                }
                // Back by one whole character, however many bytes it takes.
                auto cps = eng::Utf8Decode(typed_);
                if (!cps.empty()) cps.pop_back();
                typed_ = eng::Utf8Encode(cps);
                break;
            }
            case eng::Key::Enter:
                EndTyping(true);
                return true;
            case eng::Key::Escape:
                EndTyping(false);
                return true;
            default:
                wholeSelected_ = replace;
                return false;  // arrows and the rest: not ours
        }
    }
    ShowTyped();
    return true;
}

void BrowserBar::ShowTyped() {
    auto* label = urlText.get();
    if (!label) return;
    // The selected address in the era's colours; the caret after what is typed.
    if (wholeSelected_)
        label->SetText("<color=#000080>" + typed_ + "</color>");
    else
        label->SetText(typed_ + (int(blink_ * 2.f) % 2 == 0 ? "|" : ""));
}

void BrowserBar::LateUpdate() {
    if (!typing_) return;
    // A press anywhere else ends typing, leaving the address as it was.
    auto* events = eng::EventSystem::Of(world());
    if (events && events->pointerPressed()) {
        auto hits = events->RaycastAll(events->pointerPosition());
        const bool onField =
            !hits.empty() && hits.front().object->GetComponentInParent<AddressField>();
        if (!onField) {
            EndTyping(false);
            return;
        }
    }
    blink_ += world().deltaTime();
    ShowTyped();
}

void BrowserBar::OnDisable() {
    EndTyping(false);
    CloseMenus();
}

}  // namespace game
