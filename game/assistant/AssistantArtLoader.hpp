#pragma once
// content/assistant/assistant.json -> the assistant's pictures:
//   { "pictures": { "pet": "art/assistant/pet.svg", "bubble": "art/assistant/bubble.svg",
//                   "shadow": "art/assistant/shadow.svg" } }
// Every picture must be given and exist; unknown fields are reported with file and JSON path.

#include "engine/data/Json.hpp"
#include "game/assistant/AssistantLayout.hpp"
#include "game/content/ContentAssets.hpp"

namespace game {

class AssistantArtLoader {
public:
    static AssistantSprites Load(const eng::JsonFile& file, ContentAssets& assets,
                                 eng::Problems& problems);
};

}  // namespace game
