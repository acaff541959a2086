// Frame cost of the game's own scenes through the real renderer, beside an empty SDL2 + GLES2
// program (a window, a context, clear and swap) measured in the same run on the same GL.
//
//   laoyeji_framebench [--rounds N] [--frames N] [--scene NAME [--screenshot PNG]]
//
// Each scene runs in a child process of its own (this program started again with --scene), so
// that one scene's pictures, glyphs and threads do not weigh on the next; every round runs the
// empty program and then each scene once. Printed per scene: the median over the rounds of
// the process CPU per frame (every thread: the GL driver's too), of the wall time per frame,
// the draw calls, the pixels drawn again and the pixels the draws cover (each layer of overdraw
// again, and the copy to the screen: about what software GL shades) per frame, and the CPU's
// ratio to the empty program's. Frames run back to back without pacing, in a 1280 x 720 window: on
// the X server of DISPLAY (run it under xvfb-run for software GL with a real present), else in
// SDL's offscreen driver, whose present copies nothing.

#include <GLES2/gl2.h>
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Screenshot.hpp"
#include "engine/sdl/SdlPlatform.hpp"
#include "game/chat/ChatController.hpp"
#include "game/chat/FriendObject.hpp"
#include "game/chat/MessageSo.hpp"
#include "game/levels/Level_9.hpp"
#include "game/shooter/BasicEnemy.hpp"
#include "game/shooter/BasicPlayer.hpp"
#include "game/shooter/BossEnemy.hpp"
#include "game/shooter/EnemyManager.hpp"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr double kStep = 1.0 / 60.0;

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

struct Figures {
    double cpuMs = 0, wallMs = 0, drawCalls = 0, dirtyPixels = 0, coveredPixels = 0;
};

void Print(const std::string& scene, const Figures& f) {
    std::printf("%s %.4f %.4f %.1f %.0f %.0f\n", scene.c_str(), f.cpuMs, f.wallMs, f.drawCalls,
                f.dirtyPixels, f.coveredPixels);
    std::fflush(stdout);
}

// The empty program: what any SDL2 + GLES2 program pays for a frame on this GL.
int RunEmpty(int frames) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          kWidth, kHeight, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) return 1;
    SDL_GL_SetSwapInterval(0);
    auto frame = [&] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        glClearColor(0.1f, 0.4f, 0.45f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
    };
    for (int i = 0; i < 30; ++i)
        frame();
    const double cpu = CpuSeconds(), wall = double(SDL_GetTicks64());
    for (int i = 0; i < frames; ++i)
        frame();
    Figures f;
    f.cpuMs = (CpuSeconds() - cpu) * 1000.0 / frames;
    f.wallMs = (double(SDL_GetTicks64()) - wall) / frames;
    Print("empty", f);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

// The game at `level`, set up by `prepare` after `warmSeconds` of play, then measured while
// `each` runs before every frame.
struct Scene {
    int level = 1;
    double warmSeconds = 1.0;
    std::function<void(app::GameSession&)> prepare;
    std::function<void(app::GameSession&, int frame)> each;
};

template <class T>
T* Find(app::GameSession& s) {
    return s.world().FindComponent<T>(true);
}

void Play(app::GameSession& s, double seconds, double step = kStep) {
    for (double t = 0; t < seconds; t += step)
        s.loop().Step(step);
}

// The fight of the last level begun, with a player nothing can kill.
game::Level_9* Fight(app::GameSession& s) {
    auto* level = Find<game::Level_9>(s);
    if (!level) return nullptr;
    level->StartBossFight();
    Play(s, 0.5);
    if (auto* p = level->player.get()) p->MaxHp = p->nowHp = 1e9f;
    return level;
}

bool BossUp(game::Level_9& level) {
    for (auto& e : level.enemyManager->enemyPool)
        if (auto* boss = dynamic_cast<game::BossEnemy*>(e.get()))
            return boss->gameObject().activeInHierarchy();
    return false;
}

// A conversation of `count` messages on view, then one more every half second.
Scene Chat(int count) {
    Scene c;
    c.warmSeconds = 2.0;
    // Found once: a search of the whole world every few frames would weigh on the measure in
    // proportion to the conversation.
    auto found = std::make_shared<eng::Handle<game::ChatController>>();
    c.prepare = [count, found](app::GameSession& s) {
        auto* chat = Find<game::ChatController>(s);
        *found = chat;
        if (!chat || chat->FriendList.empty() || !chat->messageSo) return;
        game::FriendObject* friendObject = chat->nowChatFriend.get();
        if (!friendObject) friendObject = chat->FriendList.front().get();
        chat->SwitchChatToFriend(friendObject);
        const auto& all = chat->messageSo->messageList;
        for (int i = int(friendObject->MessageList.size()); i < count; ++i)
            chat->AddMessage(&all[size_t(i) % all.size()], friendObject);
    };
    c.each = [found](app::GameSession&, int frame) {
        if (frame % 30 != 29) return;
        game::ChatController* chat = found->get();
        if (!chat || !chat->nowChatFriend) return;
        const auto& all = chat->messageSo->messageList;
        chat->AddMessage(&all[size_t(frame) % all.size()], chat->nowChatFriend.get());
    };
    return c;
}

std::map<std::string, Scene> Scenes() {
    std::map<std::string, Scene> m;
    m["level1-idle"] = {1, 120.0, nullptr, nullptr};
    m["level1-typing"] = {1, 1.0, nullptr, nullptr};
    m["level5"] = {5, 5.0, nullptr, nullptr};
    Scene boss{9, 1.0, nullptr, nullptr};
    boss.prepare = [](app::GameSession& s) {
        game::Level_9* level = Fight(s);
        if (!level) return;
        // Short waves up to the last one, the boss's.
        auto& waves = level->enemyManager->waves;
        for (size_t i = 0; i + 1 < waves.size(); ++i)
            if (waves[i].limit) waves[i].limit = 2;
        for (double t = 0; t < 120 && !BossUp(*level); t += kStep)
            s.loop().Step(kStep);
        Play(s, 8.0);
    };
    m["level9-boss"] = boss;
    // The same while the camera stands (it follows the player only once the player nears the
    // edge of the view, and every step it takes changes every pixel).
    Scene still = boss;
    still.prepare = [prepare = boss.prepare](app::GameSession& s) {
        prepare(s);
        if (auto* level = Find<game::Level_9>(s)) level->isFollow = false;
    };
    m["level9-still"] = still;
    m["chat-10"] = Chat(10);
    m["chat-1000"] = Chat(1000);
    Scene horde{9, 1.0, nullptr, nullptr};
    horde.prepare = [](app::GameSession& s) {
        game::Level_9* level = Fight(s);
        if (!level) return;
        game::EnemyManager& spawner = *level->enemyManager;
        spawner.time = -1e9f;  // no spawns of its own
        for (int i = 0; i < 800; ++i) {
            game::BasicEnemy* e = spawner.CreateNewEnemy();
            if (!e) return;
            const glm::vec3 at{60.f + float(i % 40) * 45.f, 200.f + float(i / 40) * 40.f, 0.f};
            e->Init(spawner.AppSo->apps.at(size_t(i) % spawner.AppSo->apps.size()), 1e9f, 0.f, at,
                    nullptr, &spawner);
        }
        Play(s, 0.5);
    };
    m["enemies-800"] = horde;
    return m;
}

int RunScene(const std::string& name, int frames, const std::string& screenshot) {
    auto scenes = Scenes();
    auto it = scenes.find(name);
    if (it == scenes.end()) {
        std::fprintf(stderr, "laoyeji_framebench: no scene '%s'\n", name.c_str());
        return 2;
    }
    const Scene& scene = it->second;
    eng::Log::SetEcho(false);
    std::string error;
    auto session =
        app::GameSession::Load(LAOYEJI_CONTENT_DIR, LAOYEJI_ASSET_DIR, scene.level, error);
    eng::SdlPlatformOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = false;
    auto window = session ? eng::SdlPlatform::Create(options, &error) : nullptr;
    if (!window || !session->Start(std::move(window), error)) {
        std::fprintf(stderr, "laoyeji_framebench: %s: %s\n", name.c_str(), error.c_str());
        return 1;
    }
    // Warm-up in quarter seconds, then the scene's own set-up at frame steps.
    Play(*session, scene.warmSeconds, 0.25);
    if (scene.prepare) scene.prepare(*session);
    Play(*session, 0.5);
    const double cpu = CpuSeconds(), wall = session->platform().Now();
    double drawCalls = 0, dirty = 0, covered = 0;
    for (int i = 0; i < frames; ++i) {
        if (scene.each) scene.each(*session, i);
        session->loop().Step(kStep);
        drawCalls += session->renderer().stats().drawCalls;
        dirty += session->renderer().stats().dirtyPixels;
        covered += double(session->renderer().stats().coveredPixels);
    }
    Figures f;
    f.cpuMs = (CpuSeconds() - cpu) * 1000.0 / frames;
    f.wallMs = (session->platform().Now() - wall) * 1000.0 / frames;
    f.drawCalls = drawCalls / frames;
    f.dirtyPixels = dirty / frames;
    f.coveredPixels = covered / frames;
    Print(name, f);
    if (!screenshot.empty()) {  // the scene's last state, to look at
        session->renderer().ShowNextFrame();
        session->loop().draw = [&] {
            session->Draw();
            eng::Screenshot::Save(screenshot, session->platform().drawableSize());
        };
        session->loop().Step(kStep);
    }
    return 0;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 3, frames = 300;
    std::string scene, screenshot;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--rounds" && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (a == "--frames" && i + 1 < argc)
            frames = std::max(1, std::atoi(argv[++i]));
        else if (a == "--scene" && i + 1 < argc)
            scene = argv[++i];
        else if (a == "--screenshot" && i + 1 < argc)
            screenshot = argv[++i];
        else {
            std::fprintf(stderr,
                         "usage: %s [--rounds N] [--frames N] [--scene NAME [--screenshot PNG]]\n",
                         argv[0]);
            return 2;
        }
    }
    // Under an X server (Xvfb) the window is real; without one, SDL's offscreen driver.
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (scene == "empty") return RunEmpty(frames);
    if (!scene.empty()) return RunScene(scene, frames, screenshot);

    std::vector<std::string> order{"empty"};
    for (auto& [name, s] : Scenes())
        order.push_back(name);
    std::map<std::string, std::vector<Figures>> runs;
    for (int r = 0; r < rounds; ++r)
        for (const std::string& name : order) {
            std::string command =
                std::string(argv[0]) + " --scene " + name + " --frames " + std::to_string(frames);
            FILE* child = popen(command.c_str(), "r");
            if (!child) continue;
            char line[256];
            std::string label;
            Figures f;
            while (std::fgets(line, sizeof line, child)) {
                char word[64];
                if (std::sscanf(line, "%63s %lf %lf %lf %lf %lf", word, &f.cpuMs, &f.wallMs,
                                &f.drawCalls, &f.dirtyPixels, &f.coveredPixels) == 6)
                    label = word;
            }
            if (pclose(child) == 0 && label == name) runs[name].push_back(f);
        }
    auto median = [&](const std::string& name, double Figures::*field) {
        std::vector<double> v;
        for (const Figures& f : runs[name])
            v.push_back(f.*field);
        return Median(v);
    };
    const double reference = median("empty", &Figures::cpuMs);
    std::printf("%-14s %10s %10s %8s %10s %12s %12s   (%d frames, median of %d rounds)\n", "scene",
                "cpu ms", "wall ms", "ratio", "draws", "px redrawn", "px covered", frames, rounds);
    for (const std::string& name : order) {
        if (runs[name].empty()) {
            std::printf("%-14s failed\n", name.c_str());
            continue;
        }
        const double cpu = median(name, &Figures::cpuMs);
        std::printf("%-14s %10.3f %10.3f %7.2fx %10.1f %12.0f %12.0f\n", name.c_str(), cpu,
                    median(name, &Figures::wallMs), reference > 0 ? cpu / reference : 0.0,
                    median(name, &Figures::drawCalls), median(name, &Figures::dirtyPixels),
                    median(name, &Figures::coveredPixels));
    }
    return 0;
}
