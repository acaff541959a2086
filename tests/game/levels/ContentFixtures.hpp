#pragma once
// Small pieces of level content files for the loaders' tests: an application catalogue and the
// JSON lists the level files hold.

#include <memory>
#include <string>

#include "game/desktop/ApplicationSo.hpp"
#include "game/levels/LevelArt.hpp"

namespace leveltest {

// The shared art with a catalogue of applications 0 to count - 1 (nothing else).
inline game::LevelArt Apps(int count) {
    auto apps = std::make_shared<game::ApplicationSo>();
    for (int id = 0; id < count; ++id)
        apps->apps.emplace_back(id, "App" + std::to_string(id), nullptr);
    game::LevelArt art;
    art.apps = apps;
    return art;
}

// A JSON list of `n` copies of `element`.
inline std::string List(int n, const std::string& element) {
    std::string s = "[";
    for (int i = 0; i < n; ++i)
        s += std::string(i ? ", " : "") + element;
    return s + "]";
}

// The completion panel's `n` row pictures.
inline std::string Icons(int n) {
    return List(n, R"({ "sprite": "art/a.svg" })");
}

// A warning catalogue with `n` entries.
inline std::string Warnings(int n) {
    return R"({ "WarnDatas": )" + List(n, R"({ "WarnIcon": "art/a.svg", "WarnText": "错" })") +
           " }";
}

}  // namespace leveltest
