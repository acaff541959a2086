#pragma once
// The real game, headless: the scene built by GameScene from the content in content/ (with the
// pictures and sounds the build made of it) and the level list of content/levels.json, run at
// 0.02 s a frame and played through pointer events at screen points. The camera maps world
// units to screen pixels one to one (1920 x 1080, origin bottom-left).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/testing/TestDriver.hpp"
#include "engine/ui/Fonts.hpp"
#include "engine/widgets/Dropdown.hpp"
#include "engine/widgets/Toggle.hpp"
#include "game/assistant/AudioManager.hpp"
#include "game/assistant/PetController.hpp"
#include "game/assistant/Warn.hpp"
#include "game/browser/ExplorerController.hpp"
#include "game/chat/ChatController.hpp"
#include "game/chat/ChatManager.hpp"
#include "game/chat/ChatReplyObject.hpp"
#include "game/chat/FriendObject.hpp"
#include "game/chat/MessageObject.hpp"
#include "game/chat/MessageSoLoader.hpp"
#include "game/content/GameContent.hpp"
#include "game/desktop/App.hpp"
#include "game/desktop/DesktopManager.hpp"
#include "game/desktop/Property.hpp"
#include "game/flow/CompleteContent.hpp"
#include "game/flow/CompletePlate.hpp"
#include "game/flow/LevelManager.hpp"
#include "game/input/CameraController.hpp"
#include "game/levels/Level1.hpp"
#include "game/levels/Level1DataLoader.hpp"
#include "game/levels/Level1Template.hpp"
#include "game/levels/LevelListLoader.hpp"
#include "game/scene/GameScene.hpp"

namespace leveltest {

// The game's content, read once for the whole test program (the music takes a moment).
struct RealContent {
    std::optional<game::GameContent> game;
    std::shared_ptr<game::MessageSo> chat;  // the levels' chat script
    game::LevelArt art;
    game::Level1Data level1;              // content/levels/level1.json
    std::vector<game::LevelData> levels;  // content/levels.json
    eng::Problems problems;

    static const RealContent& Get() {
        static const RealContent content;
        return content;
    }

private:
    RealContent() {
        eng::Log::SetEcho(false);
        game = game::GameContent::Load(LAOYEJI_CONTENT_DIR, LAOYEJI_ASSET_DIR, problems);
        if (!game) return;
        game::ContentAssets assets(LAOYEJI_CONTENT_DIR, LAOYEJI_ASSET_DIR);
        chat = game::MessageSoLoader::LoadFiles(game::GameContent::ChatFiles(), assets, problems);
        art.chrome = game->desktop.sprites;
        art.assistant = game->assistant;
        art.apps = game->applications;
        level1 = game::Level1DataLoader::Load(
            eng::LoadJsonFile(assets.contentDir() + "/levels/level1.json",
                              "content/levels/level1.json", problems),
            assets, art, problems);
        levels = game::LevelListLoader::LoadFile(assets, art, problems);
    }
};

// Checks a statistics row "prefix N suffix" with lo <= N <= hi.
inline void ExpectNumberRow(const std::string& row, const std::string& prefix,
                            const std::string& suffix, int lo, int hi) {
    SCOPED_TRACE(row);
    ASSERT_EQ(row.rfind(prefix, 0), 0u);
    ASSERT_GE(row.size(), prefix.size() + suffix.size());
    ASSERT_EQ(row.compare(row.size() - suffix.size(), suffix.size(), suffix), 0);
    const std::string digits =
        row.substr(prefix.size(), row.size() - prefix.size() - suffix.size());
    ASSERT_FALSE(digits.empty());
    ASSERT_EQ(digits.find_first_not_of("0123456789"), std::string::npos);
    const int n = std::stoi(digits);
    EXPECT_GE(n, lo);
    EXPECT_LE(n, hi);
}

struct LevelScene {
    eng::World world;
    eng::TestDriver d{world, 0.02};
    game::GameSceneParts parts;
    std::vector<std::string> sounds;  // effects asked for, in order

    // The real level list, or level 1 made from `level1` (e.g. with another correct setting).
    LevelScene() { Build(RealContent::Get().levels); }
    // The real level list, starting at level `startLevel` (as `laoyeji --level N` does).
    explicit LevelScene(int startLevel) { Build(RealContent::Get().levels, startLevel); }
    // Another level list, starting at level `startLevel`.
    LevelScene(std::vector<game::LevelData> levels, int startLevel) {
        Build(std::move(levels), startLevel);
    }
    explicit LevelScene(const game::Level1Data& level1) {
        Build({{1, game::Level1Template::Build(level1, RealContent::Get().art)}});
    }
    // Nothing built yet: a derived scene calls Build with its own level list.
    struct Deferred {};
    explicit LevelScene(Deferred) {}

    void Build(std::vector<game::LevelData> levels, int startLevel = 1) {
        eng::Log::SetEcho(false);
        eng::Log::Clear();
        static const bool font =
            eng::Fonts::LoadDefault("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
        if (!font) throw std::runtime_error("no font for the labels");
        const RealContent& content = RealContent::Get();
        // Missing assets show up here as problems that say which target to build.
        if (!content.game || !content.problems.empty())
            throw std::runtime_error(game::GameContent::FailureMessage(content.problems));
        const game::GameContent& c = *content.game;
        game::GameSceneSetup setup;
        setup.apps = c.applications;
        setup.sounds = c.sounds;
        setup.sprites = c.desktop.sprites;
        setup.assistant = c.assistant;
        setup.chat = content.chat;
        setup.browser = c.browser;
        setup.options = c.desktop.options;
        setup.firstSetting = c.desktop.iconSetting;
        setup.doubleClickTime = c.desktop.doubleClickTime;
        setup.levels = std::move(levels);
        setup.startLoadLevel = startLevel;
        setup.audio.mode = eng::AudioDeviceOptions::Mode::Null;
        parts = game::GameScene::Build(world, setup);
        game::AudioManager::Instance()->OnSfxRequested += eng::Delegate<const std::string&>(
            [this](const std::string& name) { sounds.push_back(name); });
        d.Frames(2);  // the first frame loads the start level, the second lays it out
    }

    // ---- What is on screen ----

    game::Level1* level() const {
        return dynamic_cast<game::Level1*>(parts.levelManager->currentLevel());
    }
    game::DesktopManager& desk() const { return *parts.desktop.desk; }
    game::Property& dialog() const { return *parts.desktop.property; }
    game::PetController& pet() const { return *parts.pet; }
    game::App* Icon(int id) const { return desk().GetApplicationById(id); }
    game::App* Game() const { return Icon(game::Level1::kGameAppId); }
    int IconCount(int id) const {
        int n = 0;
        for (auto& a : desk().applications)
            n += a && a->appId == id && !a->gameObject().destroyPending();
        return n;
    }
    bool LayerShown(const game::LayeredCanvas& window) const {
        return window.GetCanvas() && window.GetCanvas()->enabled();
    }
    bool LevelLayerShown() const {
        return level() && level()->canvas && level()->canvas->enabled();
    }
    bool PetShown() const { return pet().fadeGroup->alpha > 0.99f; }
    bool PetHidden() const { return pet().fadeGroup->alpha < 0.01f; }
    std::string PetSays() const { return pet().PetText->text(); }
    glm::vec3 PetAt() const { return pet().rectTrans->position(); }
    game::WorldBox PetBox() const { return game::WorldBox::Of(*pet().rectTrans); }
    static game::WorldBox BoxOf(const eng::GameObject& o) {
        return game::WorldBox::Of(*o.rectTransform());
    }
    // What a hint must leave free, on view now: the reply buttons, the messages that hold a
    // link, a warning, the property dialog, the desktop's icons.
    std::vector<std::pair<std::string, game::WorldBox>> MustStayClear() const {
        std::vector<std::pair<std::string, game::WorldBox>> out;
        auto add = [&](const eng::GameObject& o) {
            if (game::PetController::OnView(o)) out.push_back({o.path(), BoxOf(o)});
        };
        for (game::ChatReplyObject* r : Replies())
            add(r->gameObject());
        for (game::MessageObject* m : world.FindComponents<game::MessageObject>())
            if (!m->text->layout().links.empty()) add(m->gameObject());
        for (game::Warn* w : world.FindComponents<game::Warn>())
            add(w->gameObject());
        add(dialog().gameObject());
        for (auto& a : desk().applications)
            if (a) add(a->gameObject());
        return out;
    }
    // The pet on view covers none of MustStayClear and stands inside the view.
    void ExpectPetClear(const std::string& when) const {
        const game::WorldBox pet = PetBox();
        for (const auto& [what, box] : MustStayClear())
            EXPECT_FALSE(pet.Overlaps(box)) << when << ": the pet covers " << what;
        EXPECT_GE(pet.min.x, -0.5f) << when;
        EXPECT_GE(pet.min.y, -0.5f) << when;
        EXPECT_LE(pet.max.x, 1920.5f) << when;
        EXPECT_LE(pet.max.y, 1080.5f) << when;
    }
    // The pet stands right beside `o`: clear of it, its rect within `reach` of it.
    void ExpectPetBeside(const eng::GameObject& o, float reach, const std::string& when) const {
        const game::WorldBox pet = PetBox(), box = BoxOf(o);
        const float dx = std::max({0.f, box.min.x - pet.max.x, pet.min.x - box.max.x});
        const float dy = std::max({0.f, box.min.y - pet.max.y, pet.min.y - box.max.y});
        EXPECT_LE(std::max(dx, dy), reach) << when << ": the pet is far from " << o.path();
    }
    size_t CountSound(const std::string& name) const {
        size_t n = 0;
        for (auto& s : sounds)
            n += s == name;
        return n;
    }
    game::Warn* WarnDialog() const { return level() ? level()->warn.get() : nullptr; }
    bool WarnShown() const {
        return WarnDialog() && WarnDialog()->gameObject().activeInHierarchy();
    }
    game::CompletePlate* Panel() const { return level() ? level()->completePlate.get() : nullptr; }
    // The completion panel's rows, top first.
    std::vector<std::string> PanelRows() const {
        std::vector<std::string> rows;
        if (auto* plate = Panel())
            for (auto* row : plate->contentRectTrans->gameObject().children())
                if (auto* content = row->GetComponent<game::CompleteContent>())
                    rows.push_back(content->text->text());
        return rows;
    }
    bool PanelClickable() const {
        auto* plate = Panel();
        return plate && plate->fadeGroup->alpha >= 1.f && plate->fadeGroup->blocksRaycasts;
    }

    // Reply buttons on screen, in button order.
    std::vector<game::ChatReplyObject*> Replies() const {
        std::vector<game::ChatReplyObject*> out;
        for (auto& r : parts.chatWindow->ChatReplyList)
            if (r && r->gameObject().activeInHierarchy()) out.push_back(r.get());
        return out;
    }
    // The bubble holding link `id` in the conversation of `friendId`, or none.
    game::MessageObject* BubbleWithLink(const std::string& id, int friendId = 0) const {
        if (auto* entry = parts.chatWindow->FindFriendObjectById(friendId))
            for (auto& bubble : entry->MessageList)
                if (bubble)
                    for (const auto& link : bubble->text->layout().links)
                        if (link.id == id) return bubble.get();
        return nullptr;
    }
    // Where a player aims at link `id`: the middle of its first line.
    glm::vec2 LinkPoint(const game::MessageObject& bubble, const std::string& id) const {
        const eng::Label& label = *bubble.text;
        for (const auto& link : label.layout().links)
            if (link.id == id) {
                const auto& r = link.rects.front();
                return parts.cameraController->Camera->WorldToScreenPoint(
                    label.transform().TransformPoint(
                        {r.xMin + r.width * 0.5f, r.yMin + r.height * 0.5f, 0.f}));
            }
        return glm::vec2(-1.f);
    }
    bool Reachable(const eng::GameObject& object, glm::vec2 screen) const {
        const eng::GameObject* top = d.TopAt(screen);
        return top && top->IsChildOf(&object);
    }

    // ---- Playing ----

    // Runs frames until `done` holds, for at most `seconds` of game time.
    template <class F>
    bool RunUntil(F done, double seconds) {
        const double end = world.time() + seconds;
        while (!done()) {
            if (world.time() >= end) return false;
            d.Frames(1);
        }
        return true;
    }
    // Clicks the middle of `object`; fails the test when something else would take the click.
    void ClickOn(const eng::GameObject& object) {
        EXPECT_TRUE(d.ClickOn(object)) << "a click on " << object.path() << " does not reach it";
    }
    void ClickOn(const eng::Component& c) { ClickOn(c.gameObject()); }
    void DoubleClick(const eng::Component& c) {
        ClickOn(c);
        ClickOn(c);
    }
    void TripleClick(const eng::Component& c) {
        ClickOn(c);
        ClickOn(c);
        ClickOn(c);
    }
    // Clicks link `id` where it is shown; fails the test when something covers it.
    void ClickLink(const std::string& id) {
        game::MessageObject* bubble = BubbleWithLink(id);
        ASSERT_NE(bubble, nullptr) << "no message shows the link " << id;
        const glm::vec2 p = LinkPoint(*bubble, id);
        EXPECT_TRUE(Reachable(bubble->gameObject(), p)) << "the link " << id << " is covered";
        d.Click(p);
    }

    // The chat of the level up to the game's link: waits for the first segment and answers it
    // with reply `choice`, then waits for the answer to show the link.
    void ChatUntilTheLink(size_t choice = 0) {
        ASSERT_TRUE(RunUntil([&] { return !Replies().empty(); }, 15.0))
            << "the first segment offers its replies";
        ASSERT_GT(Replies().size(), choice);
        ClickOn(*Replies()[choice]);
        ASSERT_TRUE(
            RunUntil([&] { return BubbleWithLink(game::Level1::kGameLink) != nullptr; }, 15.0))
            << "the answer carries the game's link";
        d.Frames(1);  // laid out
    }
    // Waits until the link can be clicked (a hint of the pet may lie over it for a while), then
    // clicks it.
    void InstallTheGame() {
        ASSERT_TRUE(RunUntil(
            [&] {
                auto* bubble = BubbleWithLink(game::Level1::kGameLink);
                return bubble &&
                       Reachable(bubble->gameObject(), LinkPoint(*bubble, game::Level1::kGameLink));
            },
            8.0))
            << "the link comes free to click";
        ClickLink(game::Level1::kGameLink);
        ASSERT_NE(Game(), nullptr) << "the link installs the game";
        d.Frames(1);
    }
    // Opens the game's property dialog (triple click), sets compatibility and its mode with
    // clicks in the dialog, and saves with OK.
    void SetCompatibility(bool on, game::CompatibilityMode mode) {
        ASSERT_NE(Game(), nullptr);
        ASSERT_TRUE(RunUntil(
            [&] { return Reachable(Game()->gameObject(), d.ScreenPointOf(Game()->gameObject())); },
            4.0))
            << "the icon comes free to click";
        TripleClick(*Game());
        ASSERT_TRUE(LayerShown(dialog())) << "a triple click opens the property dialog";
        d.Frames(1);
        if (dialog().CompToggle->isOn() != on) ClickOn(*dialog().CompToggle);
        EXPECT_EQ(dialog().CompToggle->isOn(), on);
        ClickOn(*dialog().ComDropDown);
        ASSERT_TRUE(dialog().ComDropDown->IsExpanded()) << "a click opens the list of systems";
        d.Frames(1);
        eng::GameObject* option = dialog().ComDropDown->item(static_cast<int>(mode));
        ASSERT_NE(option, nullptr);
        ClickOn(*option);
        EXPECT_FALSE(dialog().ComDropDown->IsExpanded());
        EXPECT_EQ(dialog().ComDropDown->value(), static_cast<int>(mode));
        ClickOn(*dialog().DecideButton);
        EXPECT_FALSE(LayerShown(dialog())) << "OK closes the dialog";
    }
    // Opens `app`'s property dialog (triple click), sets compatibility, its mode and
    // run-as-administrator with clicks in the dialog, and saves with OK.
    void SetCompatAndAdmin(game::App& app, bool on, game::CompatibilityMode mode, bool admin) {
        ASSERT_TRUE(RunUntil(
            [&] { return Reachable(app.gameObject(), d.ScreenPointOf(app.gameObject())); }, 4.0))
            << "the icon comes free to click";
        TripleClick(app);
        ASSERT_TRUE(LayerShown(dialog())) << "a triple click opens the property dialog";
        d.Frames(1);
        if (dialog().CompToggle->isOn() != on) ClickOn(*dialog().CompToggle);
        ClickOn(*dialog().ComDropDown);
        ASSERT_TRUE(dialog().ComDropDown->IsExpanded()) << "a click opens the list of systems";
        d.Frames(1);
        eng::GameObject* option = dialog().ComDropDown->item(static_cast<int>(mode));
        ASSERT_NE(option, nullptr);
        ClickOn(*option);
        if (dialog().RunByAdminToggle->isOn() != admin) ClickOn(*dialog().RunByAdminToggle);
        EXPECT_EQ(dialog().CompToggle->isOn(), on);
        EXPECT_EQ(dialog().ComDropDown->value(), static_cast<int>(mode));
        EXPECT_EQ(dialog().RunByAdminToggle->isOn(), admin);
        ClickOn(*dialog().DecideButton);
        EXPECT_FALSE(LayerShown(dialog())) << "OK closes the dialog";
    }
    // Launches the game with a double click (the launch comes when the click window runs out).
    void Launch() {
        ASSERT_NE(Game(), nullptr);
        const size_t opened = CountSound("Open");
        DoubleClick(*Game());
        ASSERT_TRUE(RunUntil([&] { return CountSound("Open") > opened; }, 1.0))
            << "a double click launches the game";
    }
};

}  // namespace leveltest
