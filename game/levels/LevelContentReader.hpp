#pragma once
// The fields every puzzle level's content file shares (content/levels/levelN.json): the
// applications its link installs, its correct settings, the completion panel's icons, its
// warning catalogue, its pictures and its texts. Each reader reports what is wrong with the file
// and the JSON path and returns what it could read, so a broken file still yields a level that
// can be built.

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Json.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/assistant/WarnSo.hpp"
#include "game/content/ContentAssets.hpp"
#include "game/desktop/PropertySetting.hpp"
#include "game/flow/ContentIcon.hpp"
#include "game/levels/LevelArt.hpp"

namespace game {

class LevelContentReader {
public:
    // Application ids the catalogue knows, beginning with `firstAppId` (the level's game: the
    // check reads the first application).
    static std::vector<int> Applist(const eng::JsonField& f, const LevelArt& art, int firstAppId);
    // The completion panel's rows: { "sprite": picture, "color": optional tint }, at least
    // `minimum` of them.
    static std::vector<ContentIcon> Icons(const eng::JsonField& f, ContentAssets& assets,
                                          size_t minimum);
    // The path of a warning catalogue under content/ with at least `minimum` entries.
    static std::shared_ptr<const WarnSo> Warnings(const eng::JsonField& f, ContentAssets& assets,
                                                  eng::Problems& problems, size_t minimum);
    // A required picture; `what` says what it shows in the message when it is missing.
    static eng::SpritePtr Picture(const eng::JsonField& f, ContentAssets& assets, const char* what);
    // A settings record (PropertySettingReader) in which each of `compared` is written out: a
    // field left out would quietly mean "off" or the first system to the level's check.
    static PropertySetting Setting(const eng::JsonField& f,
                                   std::initializer_list<const char*> compared);
    // The texts a level puts on the property dialog's labels: one per label, `labels` of them.
    static std::vector<std::string> LabelTexts(const eng::JsonField& f, size_t labels);
    // A required text that says something; `what` says what it is for in the message.
    static std::string Line(const eng::JsonField& f, const char* what);
};

}  // namespace game
