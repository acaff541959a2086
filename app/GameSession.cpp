/*
 * Takes a run from data files to drawn frames. Load makes a session that holds checked content,
 * UseProgress may then change the start level, and Start takes over the platform and creates
 * renderer, font, world and loop in that order. From then on the loop's draw step calls Draw.
 * Start hands level_ and progress_ to the scene while building it, so both must be settled by
 * then.
 */
#include "app/GameSession.hpp"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.hpp"
#include "engine/render/AtlasPack.hpp"
#include "engine/render/ImageLoader.hpp"
#include "engine/ui/Fonts.hpp"
#include "game/scene/GameScene.hpp"

namespace app {

namespace {

// Used when the build's font subset is missing (a build that skipped the asset step).
const char* kFallbackFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// The atlas layout the build worked out (assets/atlas-pack.json). Without it, or with a broken
// one, every picture is packed when first drawn, as before.
void UseAtlasPack(eng::Renderer& renderer, const std::string& assetDir) {
    const std::string path = assetDir + "/atlas-pack.json";
    std::error_code ec;
    // A missing layout is passed over silently, while one that is broken or does not fit is
    // logged. Neither stops the start.
    if (!std::filesystem::is_regular_file(path, ec)) return;
    eng::Problems problems;
    auto pack = eng::AtlasPack::Load(path, path, problems);
    if (!pack)
        eng::Log::Error(problems.Report() + "\nthe pictures are packed as they are first drawn");
    else if (!renderer.UsePack(std::move(*pack)))
        eng::Log::Warning(path + " was made for other atlas pages than this renderer's; the " +
                          "pictures are packed as they are first drawn");
}

bool LoadFont(const std::string& assetDir) {
    const std::string gameFont = assetDir + "/laoyeji-font.ttf";
    if (eng::Fonts::LoadDefault(gameFont)) return true;
    eng::Log::Warning("falling back to " + std::string(kFallbackFont));
    return eng::Fonts::LoadDefault(kFallbackFont);
}

}  // namespace

std::unique_ptr<GameSession> GameSession::Load(const std::string& contentDir,
                                               const std::string& assetDir, int level,
                                               std::string& error) {
    eng::Problems problems;
    auto content = game::GameContent::Load(contentDir, assetDir, problems);
    if (!content) {
        error = game::GameContent::FailureMessage(problems);
        return nullptr;
    }
    // An empty text means the level can be played, so error ends up empty on success.
    error = content->StartProblem(level);
    if (!error.empty()) return nullptr;
    // The constructor is private, which std::make_unique cannot reach, hence the plain new.
    std::unique_ptr<GameSession> s(new GameSession());
    s->assetDir_ = assetDir;
    s->level_ = level;
    s->content_ = std::move(content);
    return s;
}

void GameSession::UseProgress(std::unique_ptr<eng::SaveStore> store, bool levelGiven) {
    // Shared, because Start gives the same object to the scene. Without a call to UseProgress it
    // stays null.
    progress_ = std::make_shared<game::Progress>(std::move(store));
    progress_->Load();
    std::vector<int> ids;
    for (const auto& l : content_->levels)
        ids.push_back(l.levelId);
    // level_ goes in as the level Load was given and comes out as the one to start at.
    level_ = game::Progress::StartLevel(progress_->data(), ids, level_, levelGiven);
}

void GameSession::DecodeFirstScreen() const {
    const game::DesktopSprites& s = content_->desktop.sprites;
    for (const eng::SpritePtr& sprite : {s.wallpaper, s.emblem, s.taskBar})
        if (sprite) sprite->LoadPixels();
}

// The loop was built on the platform and the world, so it goes first. Resetting an empty pointer
// does nothing, so this also works when Start failed halfway or was not called.
GameSession::~GameSession() {
    loop_.reset();
    world_.reset();
    renderer_.reset();
    // Clears the current platform before it is destroyed, so no dangling pointer stays behind, but
    // leaves another platform that has since been made current.
    if (platform_ && eng::Platform::Current() == platform_.get())
        eng::Platform::SetCurrent(nullptr);
    platform_.reset();
}

// On failure the session keeps the platform and whatever was made so far until it is destroyed;
// world_ and loop_ are still null then, so world() and loop() must not be used.
bool GameSession::Start(std::unique_ptr<eng::Platform> platform, std::string& error) {
    platform_ = std::move(platform);
    eng::Platform::SetCurrent(platform_.get());
    renderer_ = eng::Renderer::Create(&error);
    if (!renderer_) return false;
    UseAtlasPack(*renderer_, assetDir_);
    if (!LoadFont(assetDir_)) {
        error = "no font: neither " + assetDir_ + "/laoyeji-font.ttf nor " + kFallbackFont +
                " can be read";
        return false;
    }

    world_ = std::make_unique<eng::World>();
    const game::GameContent& c = *content_;
    game::GameSceneSetup setup;
    setup.apps = c.applications;
    setup.sounds = c.sounds;
    setup.sprites = c.desktop.sprites;
    setup.assistant = c.assistant;
    setup.chat = c.chat;
    setup.browser = c.browser;
    setup.levels = c.levels;
    setup.startLoadLevel = level_;
    setup.progress = progress_;
    setup.options = c.desktop.options;
    setup.firstSetting = c.desktop.iconSetting;
    setup.doubleClickTime = c.desktop.doubleClickTime;
    game::GameScene::Build(*world_, setup);
    // The pointer's pictures, drawn by the build from content/art/cursors (hot spots: the
    // arrow's tip, the hand's fingertip).
    const struct {
        eng::CursorShape shape;
        const char* file;
        glm::ivec2 hotSpot;
    } cursors[] = {{eng::CursorShape::Arrow, "arrow", {1, 1}},
                   {eng::CursorShape::Hand, "hand", {10, 1}},
                   {eng::CursorShape::Busy, "busy", {1, 1}}};
    // This c is a cursor entry and hides the content reference c above.
    for (const auto& c : cursors) {
        std::string why;
        // A picture that cannot be loaded only leaves its shape undefined here; the start goes on.
        auto picture = eng::ImageLoader::Load(assetDir_ + "/art/cursors/" + c.file + ".png", &why);
        if (picture)
            platform_->DefineCursor(c.shape, picture->width, picture->height, picture->pixels,
                                    c.hotSpot);
    }
    // Pictures are decoded and packed when first drawn: what the first screen shows, not all.

    loop_ = std::make_unique<eng::GameLoop>(*platform_, *world_);
    // Captures this, so the loop must not outlive the session. The caller may replace the step, as
    // main does to add the screenshot.
    loop_->draw = [this] { Draw(); };
    return true;
}

void GameSession::Draw() {
    // Comes before Render so that the full redraw takes effect in this same frame.
    if (loop_->pictureLost) renderer_->RedrawAll();
    renderer_->Render(*world_, platform_->drawableSize());
    // Read after Render, whose stats tell whether this frame was presented; if not, the loop is
    // told to skip its own present.
    loop_->skipPresent = !renderer_->stats().presented;
}

}  // namespace app
