#pragma once
// The browser's menu bar and address field. Menus: 文件 → 关闭, 查看 → 刷新 (back to the page's
// top), 帮助 → 关于网际蜗牛 work; the other entries are greyed. A click on the address field
// lets the player type an address: Enter goes there (an open page with that address comes on
// view; any other address shows the in-world "无法显示网页" page), Esc gives the old address
// back.

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "game/input/CloseOnEscape.hpp"

namespace game {

class ExplorerController;

class BrowserBar : public eng::Component {
public:
    eng::Handle<ExplorerController> browser;
    eng::Handle<eng::Label> urlText;
    eng::Handle<eng::GameObject> errorPage;           // "无法显示网页", over the page area
    eng::Handle<eng::GameObject> aboutBox;            // 关于网际蜗牛
    std::vector<eng::Handle<eng::GameObject>> menus;  // one drop-down per menu title

    void OpenMenu(int index);
    void CloseMenus();
    void CloseWindow();
    void Refresh();
    void ShowAbout();

    // Typing an address.
    void BeginTyping();
    void EndTyping(bool go);
    bool typing() const { return typing_; }
    // Goes to `address`: true when an open page has it.
    bool GoTo(const std::string& address);
    void HideError();

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool OnKey(const eng::KeyEvent& e);
    void ShowTyped();

    bool typing_ = false;
    bool wholeSelected_ = false;
    std::string typed_;
    std::string before_;
    int keyHandler_ = 0;
    float blink_ = 0.f;
};

// Put on the address field: a press on it starts typing.
class AddressField : public eng::Component, public eng::PointerClickHandler {
public:
    eng::Handle<BrowserBar> bar;
    void OnPointerClick(eng::PointerEventData& e) override;
};

}  // namespace game
