/*
 * Builds level templates whose copies record the calls routed to them. A click on the completion
 * panel reaches OnCompleteLevel through the listener added in Awake, and the level manager then
 * loads nextLevelId. Chat replies are just stored, while the link "install" also adds the level's
 * apps.
 */
#include "tests/game/flow/TestLevel.hpp"

#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/flow/CompletePlate.hpp"
#include "game/flow/FlowLayout.hpp"
#include "game/flow/LevelManager.hpp"

namespace flowtest {

void TestLevel::Awake() {
    BasicLevel::Awake();
    // The listener is added only if completePlate is already set, so the builder in MakeTemplate
    // must have filled it in before Awake runs.
    if (completePlate && completePlate->button)
        completePlate->button->onClick.AddListener(
            eng::Delegate<>(this, &TestLevel::OnCompleteLevel));
}

void TestLevel::Init(game::LevelManager* manager) {
    BasicLevel::Init(manager);
    ++initCount;
}

void TestLevel::OnCompleteLevel() {
    ++completeCount;
    // The click is counted even when the level has no manager.
    if (auto* manager = GetLevelManager()) manager->LoadLevelById(nextLevelId);
}

void TestLevel::OnHyperLinkClick(const std::string& link) {
    links.push_back(link);
    if (link == "install") AddApps();
}

void TestLevel::OnChatReplyClick(int replyId) {
    replies.push_back(replyId);
}

eng::Template TestLevel::MakeTemplate(const std::string& name, int levelId, std::vector<int> apps,
                                      int nextLevelId) {
    // Capturing by copy lets the builder run after MakeTemplate's arguments are gone.
    return eng::Template(
        name,
        [=](eng::GameObject& root) {
            auto& layer = root.world().CreateUIObject("LevelCanvas", &root);
            layer.rectTransform()->SetSizeDelta({1920.f, 1080.f});
            layer.rectTransform()->SetLocalPosition({960.f, 540.f, 0.f});
            auto& canvas = layer.AddComponent<eng::Canvas>();
            canvas.SetSortingOrder(800);
            auto& plate = game::BuildCompletePlate(layer);
            auto& level = root.AddComponent<TestLevel>();
            level.levelId = levelId;
            level.canvas = &canvas;
            level.completePlate = &plate;
            level.ApplistId = apps;
            level.contentIcons = {game::ContentIcon{}, game::ContentIcon{}};
            level.nextLevelId = nextLevelId;
        },
        false);
}

}  // namespace flowtest
