#pragma once
// A level's warning catalogue from JSON:
//   { "WarnDatas": [ { "WarnIcon": "art/assistant/warn_error.svg",
//                      "WarnText": "此程序执行了非法操作，即将关闭。" }, ... ] }
// Warnings are taken by position, so the order of the list is the level's numbering. Checked:
// every entry an object with a picture that exists and a text that is not empty and holds only
// markup the labels understand; no unknown fields; at least `atLeast` entries (the positions the
// level uses). Every problem names the file and the JSON path.

#include <cstddef>
#include <memory>

#include "engine/data/Json.hpp"
#include "game/assistant/WarnSo.hpp"
#include "game/content/ContentAssets.hpp"

namespace game {

class WarnSoLoader {
public:
    // The catalogue holds what could be read; every problem goes to `problems`.
    static std::shared_ptr<WarnSo> Load(const eng::JsonFile& file, ContentAssets& assets,
                                        eng::Problems& problems, size_t atLeast = 0);
};

}  // namespace game
