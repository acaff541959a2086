#pragma once
// The game as both executables run it: the content read and checked first, then, on a platform
// with a current GL context, the renderer, the font and the scene, driven by one game loop.
// The desktop and the web executables differ only in how they open the platform and hand it
// frames.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/World.hpp"
#include "engine/platform/GameLoop.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/platform/SaveStore.hpp"
#include "engine/render/Renderer.hpp"
#include "game/content/GameContent.hpp"
#include "game/flow/Progress.hpp"

namespace app {

class GameSession {
public:
    // Reads content/ (`contentDir`) and what the build made of it (`assetDir`: font, pictures,
    // sounds) before any window opens. nullptr, with the message to show in `error`, when the
    // content is broken (every problem listed) or it has no level `level`.
    static std::unique_ptr<GameSession> Load(const std::string& contentDir,
                                             const std::string& assetDir, int level,
                                             std::string& error);
    // Tears the scene and the renderer down while the platform's GL context still exists.
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Reads what the player's earlier runs left in `store` (none: nothing is kept). Unless the
    // start level was given, a returning player starts at the furthest level reached. Call
    // between Load and Start.
    void UseProgress(std::unique_ptr<eng::SaveStore> store, bool levelGiven);
    // Decodes the pictures every start shows on its first frame (the desktop's wallpaper,
    // emblem and task bar), so that it can happen on a loading thread while the window opens;
    // the renderer uploads them and lets their pixels go on that frame. Touches nothing else.
    void DecodeFirstScreen() const;
    int startLevel() const { return level_; }
    const game::GameContent& content() const { return *content_; }

    // Keeps the platform (its GL context current) and makes it the current platform, then
    // creates the renderer, loads the font and builds the scene. False, with the reason in
    // `error`, when the renderer or the font cannot be made.
    bool Start(std::unique_ptr<eng::Platform> platform, std::string& error);

    // Valid after Start.
    eng::Platform& platform() { return *platform_; }
    eng::World& world() { return *world_; }
    // The loop draws with Draw unless the caller gives it another draw step.
    eng::GameLoop& loop() { return *loop_; }
    // Renders the world into the platform's drawable.
    void Draw();
    eng::Renderer& renderer() { return *renderer_; }

private:
    GameSession() = default;

    std::string assetDir_;
    int level_ = 1;
    std::optional<game::GameContent> content_;
    std::shared_ptr<game::Progress> progress_;
    // Destroyed in reverse: loop, world and renderer before the platform and its context.
    std::unique_ptr<eng::Platform> platform_;
    std::unique_ptr<eng::Renderer> renderer_;
    std::unique_ptr<eng::World> world_;
    std::unique_ptr<eng::GameLoop> loop_;
};

}  // namespace app
