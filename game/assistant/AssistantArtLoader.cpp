/*
 * Turns the parsed file into sprites, giving back empty ones as soon as the file or an object it
 * needs is unusable.
 */
#include "game/assistant/AssistantArtLoader.hpp"

#include "game/content/ContentFields.hpp"

namespace game {

AssistantSprites AssistantArtLoader::Load(const eng::JsonFile& file, ContentAssets& assets,
                                          eng::Problems& problems) {
    AssistantSprites art;
    if (!file.ok()) return art;
    auto root = eng::JsonField::Root(file, problems);
    if (!ContentFields::RequireObject(root)) return art;
    ContentFields::CheckKnown(root, {"pictures"});
    auto pictures = root["pictures"];
    if (!ContentFields::RequireObject(pictures)) return art;
    ContentFields::CheckKnown(pictures, {"pet", "bubble", "shadow"});
    // Each picture is fetched independently: a null one does not stop the others, and
    // AssistantLayout draws a plain shape for it.
    art.pet = assets.Picture(pictures["pet"]);
    art.bubble = assets.Picture(pictures["bubble"]);
    art.shadow = assets.Picture(pictures["shadow"]);
    return art;
}

}  // namespace game
