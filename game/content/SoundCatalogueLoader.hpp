#pragma once
// content/sounds.json -> the sound catalogue. Each entry of "sounds" has a "name" (letters,
// digits and _; it names the built file assets/sounds/<name>.wav), a "kind" ("effect" or
// "music") and the recipe tools/make_sounds.py synthesises it from (read by that script only).
// Checked: names well formed and not repeated, kinds known, every sound the game asks for
// present, every clip built and readable.

#include <memory>
#include <string>
#include <vector>

#include "engine/data/Json.hpp"
#include "game/assistant/AudioSo.hpp"
#include "game/content/ContentAssets.hpp"

namespace game {

class SoundCatalogueLoader {
public:
    static std::shared_ptr<AudioSo> Load(const eng::JsonFile& file, ContentAssets& assets,
                                         eng::Problems& problems);

    // Every name the game plays: effects and the boss-fight music.
    static const std::vector<std::string>& RequiredNames();
};

}  // namespace game
