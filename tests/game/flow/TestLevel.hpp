#pragma once
// A level for the flow tests: it records what the level manager routes to it, installs its
// applications when the link "install" is clicked, and loads `nextLevelId` from its completion
// panel's button.

#include <string>
#include <vector>

#include "engine/core/Template.hpp"
#include "game/flow/BasicLevel.hpp"

namespace flowtest {

class TestLevel : public game::BasicLevel {
public:
    int initCount = 0;
    int completeCount = 0;
    int nextLevelId = 0;
    std::vector<std::string> links;
    std::vector<int> replies;

    void Init(game::LevelManager* manager) override;
    void OnCompleteLevel() override;
    void OnHyperLinkClick(const std::string& link) override;
    void OnChatReplyClick(int replyId) override;

    // Root "<name>(Clone)" carrying a TestLevel, with a UI layer "LevelCanvas" (order 800)
    // holding the completion panel.
    static eng::Template MakeTemplate(const std::string& name, int levelId, std::vector<int> apps,
                                      int nextLevelId);

protected:
    void Awake() override;
};

}  // namespace flowtest
