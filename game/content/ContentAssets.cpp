/*
 * Resolves content paths and sound names against two folders, the content sources and the built
 * assets, and reports a picture or sound that cannot be found or loaded at the field that named
 * it. Json reads the text of a file first, then takes the parsed form from the pack or from the
 * parser. Picture picks the source or the built file, opens it and keeps the sprite in pictures_,
 * which AllPictures later lists. SetAtlasGroup has to be called before Picture for the group to
 * reach a new sprite.
 */
#include "game/content/ContentAssets.hpp"

#include <filesystem>

#include "engine/core/Log.hpp"
#include "engine/render/ImageLoader.hpp"

namespace game {

namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The error_code form keeps a failed lookup from throwing; it counts as no such file.
bool IsFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

ContentAssets::ContentAssets(std::string contentDir, std::string assetDir, eng::JsonPack* record)
    : contentDir_(std::move(contentDir)), assetDir_(std::move(assetDir)), record_(record) {
    const std::string pack = assetDir_ + "/" + kPackFile;
    // With a recorder the pack is left unread, so Json parses each file and has a fresh form to
    // record.
    if (record_ || !IsFile(pack)) return;
    std::string error;
    pack_ = eng::JsonPack::ReadFile(pack, error);
    if (!pack_) eng::Log::Warning("content: " + error + "; reading every file from its text");
}

eng::JsonFile ContentAssets::Json(const std::string& rel, eng::Problems& problems) {
    const std::string shown = "content/" + rel;
    std::optional<std::string> text = eng::ReadJsonText(contentDir_ + "/" + rel, shown, problems);
    if (!text) {
        eng::JsonFile f;
        f.path = shown;
        return f;
    }
    if (pack_) {
        if (const nlohmann::json* packed = pack_->Find(rel, *text)) {
            eng::JsonFile f;
            f.path = shown;
            f.root = *packed;
            f.loaded = true;
            return f;
        }
    }
    eng::JsonFile f = eng::ParseJson(*text, shown, problems);
    if (record_ && f.ok()) record_->Add(rel, *text, f.root);
    return f;
}

std::shared_ptr<eng::Sprite> ContentAssets::Picture(const eng::JsonField& field) {
    if (field.exists() && !field.raw()->is_string()) {
        field.Problem("expected the path of a picture under content/ (a text)");
        return nullptr;
    }
    const std::string text = field.String();
    if (!field.exists()) return nullptr;
    auto rel = eng::ContentRelativePath(field, text);
    if (!rel) return nullptr;
    if (auto it = pictures_.find(*rel); it != pictures_.end()) return it->second;

    const bool svg = EndsWith(*rel, ".svg");
    if (!svg && !EndsWith(*rel, ".png")) {
        field.Problem("picture \"" + *rel + "\" must be an .svg source (or a .png)");
        return nullptr;
    }
    std::string file = contentDir_ + "/" + *rel;
    // Both accepted endings are four characters long, so art/apps/chat.svg leaves the stem
    // art/apps/chat.
    const std::string stem = assetDir_ + "/" + rel->substr(0, rel->size() - 4);
    // Rasterised to PNG; the web package ships a large opaque picture as JPEG instead.
    const std::string built =
        IsFile(stem + ".png") || !IsFile(stem + ".jpg") ? stem + ".png" : stem + ".jpg";
    // A package without the SVG sources (the web build's) has the pictures made from them.
    if (!IsFile(file) && !(svg && IsFile(built))) {
        // A missing .png ends here, and so does an .svg with neither its source nor a built
        // picture. An .svg whose source is there but not yet built gets the message about
        // rasterising below.
        field.Problem("no picture " + *rel + " in the content folder");
        return nullptr;
    }
    if (svg) {
        file = built;
        if (!IsFile(file)) {
            field.Problem(*rel + " has not been rasterised (no " + file +
                          "): build the laoyeji_assets target");
            return nullptr;
        }
    }
    std::string error;
    auto sprite = eng::ImageLoader::Open(file, &error);
    if (!sprite) {
        field.Problem("cannot load the picture of " + *rel + ": " + error);
        return nullptr;
    }
    sprite->atlasGroup = group_;
    // Failures return before this line, so a picture that cannot be loaded is tried and reported
    // again at the next field naming it.
    pictures_[*rel] = sprite;
    return sprite;
}

std::shared_ptr<const eng::AudioClip> ContentAssets::Sound(const eng::JsonField& field,
                                                           const std::string& name) {
    // The desktop build keeps the synthesised WAV files; the web build ships them as Ogg.
    const std::string base = assetDir_ + "/sounds/" + name;
    std::string file = base + ".wav";
    if (!IsFile(file)) file = base + ".ogg";
    if (!IsFile(file)) {
        field.Problem("\"" + name + "\" has not been synthesised (no " + base +
                      ".wav or .ogg): build the laoyeji_sounds target");
        return nullptr;
    }
    // Clips are not kept in this class as pictures are, so a sound named twice goes through
    // LoadFile twice.
    auto result = eng::AudioClip::LoadFile(file);
    if (!result) {
        field.Problem("cannot load the sound \"" + name + "\": " + result.error);
        return nullptr;
    }
    return result.clip;
}

std::vector<eng::SpritePtr> ContentAssets::AllPictures() const {
    std::vector<eng::SpritePtr> out;
    for (const auto& [path, sprite] : pictures_)
        if (sprite) out.push_back(sprite);
    return out;
}

}  // namespace game
