/*
 * Reads the shell's settings, option texts and pictures into a DesktopContent, reporting problems
 * field by field and carrying on. Load reads the settings and option texts first, then walks a
 * table that pairs each picture name with the member to fill. ReadOptions turns an object keyed by
 * enumeration name into a list in the order of the names it is given, and ReadBorder puts checked
 * margins on a sprite. A file that did not parse, or whose root is not an object, yields the
 * defaults.
 */
#include "game/content/DesktopContentLoader.hpp"

#include <string>
#include <utility>
#include <vector>

#include "game/content/ContentFields.hpp"
#include "game/content/PropertySettingReader.hpp"

namespace game {

namespace {

// One text per enumeration name, in enumeration order.
std::vector<std::string> ReadOptions(const eng::JsonField& f,
                                     const std::vector<std::string>& names) {
    std::vector<std::string> texts;
    if (!ContentFields::RequireObject(f)) return texts;
    for (const auto& key : f.Keys()) {
        bool known = key == "about";
        for (const auto& n : names)
            known = known || n == key;
        if (!known) {
            std::string all;
            for (const auto& n : names)
                all += (all.empty() ? "" : ", ") + n;
            f[key].Problem("not a value of the enumeration (values: " + all + ")");
        }
    }
    // One entry is pushed per name even when its text is missing or empty, so the index of a text
    // stays that of its enumeration name: a bad second text does not move the third into its
    // place.
    for (const auto& n : names) {
        std::string text = f[n].String();
        if (f[n].exists() && f[n].raw()->is_string() && text.empty())
            f[n].Problem("the text is empty");
        texts.push_back(std::move(text));
    }
    return texts;
}

void ReadBorder(const eng::JsonField& f, eng::Sprite& sprite) {
    if (!f.exists()) return;
    if (!f.raw()->is_array() || f.raw()->size() != 4) {
        f.Problem("expected four numbers [left, bottom, right, top]");
        return;
    }
    float b[4];
    for (size_t i = 0; i < 4; ++i) {
        b[i] = f[i].Float();
        if (b[i] < 0.f) f[i].Problem("a border may not be negative");
    }
    // Opposite margins must leave some of the picture between them: with left and right both 4, a
    // width of 8 is refused and a width of 9 leaves one pixel.
    if (b[0] + b[2] >= float(sprite.width) || b[1] + b[3] >= float(sprite.height)) {
        f.Problem("the borders leave nothing of the " + std::to_string(sprite.width) + " x " +
                  std::to_string(sprite.height) + " picture to stretch");
        return;
    }
    sprite.border = {b[0], b[1], b[2], b[3]};
}

}  // namespace

DesktopContent DesktopContentLoader::Load(const eng::JsonFile& file, ContentAssets& assets,
                                          eng::Problems& problems) {
    DesktopContent d;
    if (!file.ok()) return d;
    auto root = eng::JsonField::Root(file, problems);
    if (!ContentFields::RequireObject(root)) return d;
    ContentFields::CheckKnown(root, {"doubleClickTime", "iconSetting", "compatModeOptions",
                                     "colorModeOptions", "pictures"});

    d.doubleClickTime = root["doubleClickTime"].Float(0.5f);
    // A missing field takes the 0.5 default and passes; zero or a negative number is reported and
    // set back to 0.5.
    if (d.doubleClickTime <= 0.f) {
        root["doubleClickTime"].Problem("must be more than 0 seconds");
        d.doubleClickTime = 0.5f;
    }
    d.iconSetting = PropertySettingReader::Read(root["iconSetting"]);
    d.options.compatModes =
        ReadOptions(root["compatModeOptions"], PropertySettingReader::CompatibilityModeNames());
    d.options.colorModes =
        ReadOptions(root["colorModeOptions"], PropertySettingReader::ColorModeNames());

    auto pics = root["pictures"];
    // The pointers lead into the local d, so the table must not outlive this call. The check for
    // unknown names and the loading loop both use it, so a new picture needs just one new row
    // here.
    const std::vector<std::pair<const char*, eng::SpritePtr*>> slots{
        {"wallpaper", &d.sprites.wallpaper}, {"emblem", &d.sprites.emblem},
        {"taskBar", &d.sprites.taskBar},     {"panel", &d.sprites.panel},
        {"titleBar", &d.sprites.titleBar},   {"button", &d.sprites.button},
        {"checkBox", &d.sprites.checkBox},   {"checkMark", &d.sprites.checkMark},
        {"dropDown", &d.sprites.dropDown},   {"dropDownArrow", &d.dropDownArrow},
        {"closeButton", &d.closeButton},     {"magnifier", &d.sprites.magnifier}};
    if (ContentFields::RequireObject(pics)) {
        for (const auto& key : pics.Keys()) {
            bool known = key == "about";
            for (const auto& s : slots)
                known = known || key == s.first;
            if (!known) pics[key].Problem("not a picture of the desktop shell");
        }
        for (const auto& [key, slot] : slots) {
            auto f = pics[key];
            if (!ContentFields::RequireObject(f)) continue;
            ContentFields::CheckKnown(f, {"picture", "border"});
            auto sprite = assets.Picture(f["picture"]);
            if (!sprite) continue;
            // Without a border the slot shares the sprite object that ContentAssets keeps, so
            // changing it later would change the picture for its other users too.
            if (!f["border"].exists()) {
                *slot = sprite;
                continue;
            }
            // The same picture may serve twice; each use gets its own borders.
            auto own = std::make_shared<eng::Sprite>(*sprite);
            ReadBorder(f["border"], *own);
            *slot = own;
        }
    }
    return d;
}

}  // namespace game
