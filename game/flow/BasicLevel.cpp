/*
 * Gives a level its desktop icons, its timed pet hints and its teardown, reaching the shared
 * services through the level manager that Init stores. Until then the service accessors return
 * null and adding apps only logs an error. The icons a level brings are kept as handles in
 * appList, which the lookups search and the teardown empties. Hints run as routines that wait
 * first, then let ShowPet collect the areas to keep clear and pass them to the pet.
 */
#include "game/flow/BasicLevel.hpp"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/assistant/PetController.hpp"
#include "game/assistant/Warn.hpp"
#include "game/browser/ExplorerController.hpp"
#include "game/browser/ExplorerManager.hpp"
#include "game/chat/ChatController.hpp"
#include "game/chat/ChatManager.hpp"
#include "game/chat/ChatReplyObject.hpp"
#include "game/chat/FriendObject.hpp"
#include "game/chat/MessageObject.hpp"
#include "game/desktop/App.hpp"
#include "game/desktop/DesktopManager.hpp"
#include "game/desktop/Property.hpp"
#include "game/flow/LevelManager.hpp"
#include "game/input/CameraController.hpp"

namespace game {

void BasicLevel::Awake() {
    // Every UI layer is drawn and hit-tested through the main camera already (world-space
    // layers, one UI unit per world unit), so the level's layer needs no binding of its own.
}

void BasicLevel::Init(LevelManager* manger) {
    levelManager = manger;
}

LevelManager* BasicLevel::GetLevelManager() const {
    return levelManager.get();
}

void BasicLevel::AddApps() {
    DesktopManager* desk = levelManager ? levelManager->deskManager.get() : nullptr;
    if (!desk) {
        eng::Log::Error("BasicLevel::AddApps on '" + gameObject().name() +
                        "': no level manager or desktop yet (call Init first)");
        return;
    }
    // An id for which the desktop returns no app gets no entry, and DeleteAllApps acts only on
    // entries.
    for (int id : ApplistId)
        if (App* app = desk->IfNoExistAddApp(id)) appList.emplace_back(app);
}

void BasicLevel::DestroyLevel() {
    // A missing manager or browser skips only this step; the icons and the level's object are
    // removed either way. The object goes last because the steps before it still use its members.
    if (levelManager && levelManager->explorerManager)
        if (auto* browser = levelManager->explorerManager->explorerController.get())
            browser->ClearExplorer();
    DeleteAllApps();
    world().Destroy(&gameObject());
}

void BasicLevel::DeleteAllApps() {
    // An entry is erased whether or not its app still exists, so the loop ends even when apps were
    // destroyed elsewhere. Icons go in the order they were added.
    while (!appList.empty()) {
        eng::Handle<App> first = appList.front();
        if (App* app = first.get()) app->DestroyThis();
        appList.erase(appList.begin());
    }
}

void BasicLevel::AddApp(App* app) {
    // Puts an app made elsewhere under the same care as those from AddApps: lookups find it and
    // DeleteAllApps destroys it.
    appList.emplace_back(app);
}

App* BasicLevel::GetFirstApp() const {
    if (appList.empty()) {
        eng::Log::Warning("在没有app的情况下却依然调用了GetFirstApp");
        return nullptr;
    }
    // This can be null with a filled list too, once the first app has been destroyed.
    return appList.front().get();
}

App* BasicLevel::GetAppById(int id) const {
    // Handles of destroyed apps yield null and are passed over, so CheckIfAppExist reports such an
    // app as absent.
    for (const auto& handle : appList)
        if (App* app = handle.get(); app && app->appId == id) return app;
    return nullptr;
}

bool BasicLevel::CheckIfAppExist(int id) const {
    return GetAppById(id) != nullptr;
}

App* BasicLevel::AddFirstApp() {
    if (ApplistId.empty()) {
        eng::Log::Warning("当前关卡没有增加的app却依然调用了AddFirstApp");
        return nullptr;
    }
    DesktopManager* desk = levelManager ? levelManager->deskManager.get() : nullptr;
    if (!desk) {
        eng::Log::Error("BasicLevel::AddFirstApp on '" + gameObject().name() +
                        "': no level manager or desktop yet (call Init first)");
        return nullptr;
    }
    // Takes just the front id of the list. When the desktop returns no app, nothing is recorded
    // and the caller gets null.
    App* app = desk->IfNoExistAddApp(ApplistId.front());
    if (app) appList.emplace_back(app);
    return app;
}

// The text is taken by value because the routine goes on after the caller has returned; a
// reference could dangle by the end of the wait.
eng::Routine BasicLevel::WaitAndShowPet(float waitTime, float appearTime, glm::vec3 position,
                                        std::string str) {
    co_await eng::Seconds(waitTime);
    ShowPet(position, str, appearTime);
}

eng::Routine BasicLevel::WaitAndShowPetBeside(float waitTime, float appearTime,
                                              eng::Handle<App> icon, std::string str) {
    co_await eng::Seconds(waitTime);
    // The icon is looked up only after the wait, as it may be gone by then, and in that case no
    // hint appears. Its place is read this late too, so an icon moved during the wait still gets
    // the hint beside it.
    App* app = icon.get();
    if (!app) co_return;
    // The subject is set before ShowPet, so the pet has it when it appears.
    if (PetController* pet = Pet()) pet->about = &app->gameObject();
    ShowPet(BesideIcon(*app), str, appearTime);
}

glm::vec3 BasicLevel::BesideIcon(const App& icon) {
    const eng::RectTransform* rect = icon.gameObject().rectTransform();
    // Without a rectangle there is no corner to measure from, so the icon's own position serves;
    // otherwise a gap of 8 units is left to the right of the corner.
    if (!rect) return icon.transform().position();
    return DesktopManager::GetRectBottomRightPosition(*rect) + glm::vec3(8.f, 0.f, 0.f);
}

void BasicLevel::ShowPet(glm::vec3 position, const std::string& text, float seconds) const {
    PetController* pet = Pet();
    if (!pet) return;
    // Collected anew for each hint, since replies, bubbles, dialogs and icons come and go between
    // hints.
    std::vector<eng::Handle<eng::RectTransform>> clear;
    // In the chat: the reply buttons and every message on show that holds a link (read from
    // the conversations, not found by a walk of the world: a long chat has thousands of
    // objects).
    if (ChatManager* chat = Chat())
        if (ChatController* window = chat->ChatController.get()) {
            for (auto& reply : window->ChatReplyList)
                if (ChatReplyObject* r = reply.get())
                    clear.push_back(r->gameObject().rectTransform());
            for (auto& friendObject : window->FriendList)
                if (FriendObject* f = friendObject.get())
                    for (auto& message : f->MessageList)
                        if (MessageObject* bubble = message.get();
                            bubble && bubble->gameObject().activeInHierarchy() &&
                            bubble->HasLiveLinks())
                            clear.push_back(bubble->gameObject().rectTransform());
        }
    // The level's own warning dialogs.
    for (Warn* warning : gameObject().GetComponentsInChildren<Warn>(false))
        clear.push_back(warning->gameObject().rectTransform());
    if (Property* dialog = PropertyDialog()) clear.push_back(dialog->rectTrans);
    if (DesktopManager* desk = levelManager ? levelManager->deskManager.get() : nullptr)
        for (auto& app : desk->applications)
            if (App* icon = app.get()) clear.push_back(icon->gameObject().rectTransform());
    // Replaces the previous hint's list, and has to come before the call that shows the pet.
    pet->keepClear = std::move(clear);
    pet->ShowAtWithTextThenDisappear(position, text, seconds);
}

std::string BasicLevel::GetTimeStrByFloat(float time) {
    // Truncated toward zero; out-of-range and NaN inputs are held inside the int range.
    constexpr float kLimit = 2147483520.f;  // the largest float below 2^31
    // Converting a float outside the int range is undefined, so the limits are tested before the
    // cast. NaN needs its own test because it fails both comparisons and would reach the cast; it
    // gives "0分钟".
    int s = 0;
    if (std::isnan(time))
        s = 0;
    else if (time >= kLimit)
        s = std::numeric_limits<int>::max();
    else if (time <= -kLimit)
        s = std::numeric_limits<int>::min();
    else
        s = static_cast<int>(time);
    // For 3700 this gives m = 61 and r = 40, so "61分钟40秒"; 120 gives "2分钟" without a seconds part.
    // Division truncates toward zero, so with -75 both parts are negative: -1 and -15.
    const int m = s / 60;
    const int r = s - 60 * m;
    std::string out = std::to_string(m) + "分钟";
    if (r != 0) out += std::to_string(r) + "秒";
    return out;
}

ChatManager* BasicLevel::Chat() const {
    return levelManager ? levelManager->chatManager.get() : nullptr;
}

PetController* BasicLevel::Pet() const {
    return levelManager ? levelManager->petController.get() : nullptr;
}

Property* BasicLevel::PropertyDialog() const {
    DesktopManager* desk = levelManager ? levelManager->deskManager.get() : nullptr;
    return desk ? desk->property.get() : nullptr;
}

CameraController* BasicLevel::CameraControl() const {
    return levelManager ? levelManager->cameraController.get() : nullptr;
}

void BasicLevel::HintBesideChat(const std::string& text) {
    ChatManager* chat = Chat();
    ChatController* window = chat ? chat->ChatController.get() : nullptr;
    if (!window) return;
    // The place is worked out now, not after the half second, so a chat window moved in between
    // does not shift the hint.
    StartRoutine(
        WaitAndShowPet(0.5f, 3.f, window->transform().position() + glm::vec3(-200, 100, 0), text));
}

}  // namespace game
