#pragma once
// Turns the pictures and sounds that content files name into loaded sprites and clips.
//
// Pictures are named by their path under content/: "art/apps/chat.svg" is an SVG source that
// the build rasterises to ASSETS/art/apps/chat.png (target laoyeji_assets; the web package may
// hold ASSETS/art/apps/chat.jpg instead, and no SVG sources); a ".png" path is a
// picture kept in content/ as it is. Sounds are named by their catalogue name: "Warn" is
// ASSETS/sounds/Warn.wav, synthesised by the build from content/sounds.json (target
// laoyeji_sounds), or ASSETS/sounds/Warn.ogg where the build encoded it (the web build). Anything
// missing is a problem at the field that named it. A picture named twice is loaded once.
// Pictures are checked here but decoded only when first drawn (eng::ImageLoader::Open).
// Content files are read through Json: when the asset folder holds the build's pack of the
// checked content (kPackFile) and a file's text is the one packed, its parsed form comes from
// the pack; a file changed since (or missing from the pack) is parsed from its text as ever.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/data/Json.hpp"
#include "engine/data/JsonPack.hpp"
#include "engine/ui/Sprite.hpp"

namespace game {

class ContentAssets {
public:
    // The pack of the checked content the build leaves in the asset folder.
    static constexpr const char* kPackFile = "content.pack";

    // `record`: every content file read is also filed there (with its text), to make a pack;
    // a recording reader parses every file from its text.
    ContentAssets(std::string contentDir, std::string assetDir, eng::JsonPack* record = nullptr);

    // The content file at `rel` (a path under content/), named "content/<rel>" in problems.
    eng::JsonFile Json(const std::string& rel, eng::Problems& problems);

    const std::string& contentDir() const { return contentDir_; }
    const std::string& assetDir() const { return assetDir_; }

    // The picture `field` names (a text), or null with a problem at `field`.
    std::shared_ptr<eng::Sprite> Picture(const eng::JsonField& field);
    // The clip of sound `name`, or null with a problem at `field` (the field naming it).
    std::shared_ptr<const eng::AudioClip> Sound(const eng::JsonField& field,
                                                const std::string& name);

    // Every picture loaded so far.
    std::vector<eng::SpritePtr> AllPictures() const;

    // The atlas group given to pictures loaded from now on (a level's name while its file is
    // read; "" for the shell's). A picture keeps the group of the file that named it first.
    void SetAtlasGroup(std::string group) { group_ = std::move(group); }

private:
    std::string contentDir_;
    std::string assetDir_;
    std::map<std::string, std::shared_ptr<eng::Sprite>> pictures_;
    std::string group_;
    std::optional<eng::JsonPack> pack_;
    eng::JsonPack* record_ = nullptr;
};

}  // namespace game
