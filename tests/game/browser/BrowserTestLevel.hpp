#pragma once
// A level for the browser tests: in its set-up it opens its forum thread and, like the later
// levels, the download site and page 2.

#include "engine/core/Template.hpp"
#include "game/flow/BasicLevel.hpp"

namespace browsertest {

class BrowserTestLevel : public game::BasicLevel {
public:
    int postId = 0;
    bool opensSite = false;

    void Init(game::LevelManager* manager) override;

    static eng::Template MakeTemplate(const std::string& name, int levelId, int postId,
                                      bool opensSite);
};

}  // namespace browsertest
