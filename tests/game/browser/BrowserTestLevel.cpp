/*
 * Fills the explorer when a browser-test level is initialised, from three values that the
 * template's callback writes into the component; Init reads them, so the callback must have run
 * first.
 */
#include "tests/game/browser/BrowserTestLevel.hpp"

#include "game/browser/ExplorerManager.hpp"
#include "game/flow/LevelManager.hpp"

namespace browsertest {

void BrowserTestLevel::Init(game::LevelManager* manager) {
    BasicLevel::Init(manager);
    game::ExplorerManager* explorer = manager->explorerManager.get();
    explorer->ShowTiebaById(postId);
    // Without the site the level ends its set-up here, with the thread alone.
    if (!opensSite) return;
    explorer->AddPatchHomeController();
    explorer->AddPageById(2);
}

eng::Template BrowserTestLevel::MakeTemplate(const std::string& name, int levelId, int postId,
                                             bool opensSite) {
    // Captured by copy, because the callback may run after the arguments are gone.
    return eng::Template(
        name,
        [=](eng::GameObject& root) {
            auto& level = root.AddComponent<BrowserTestLevel>();
            level.levelId = levelId;
            level.postId = postId;
            level.opensSite = opensSite;
        },
        false);
}

}  // namespace browsertest
