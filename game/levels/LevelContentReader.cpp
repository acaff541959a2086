/*
 * Reads the kinds of field that level files have in common, adding the checks a level needs to the
 * plain JSON access. A reader reports to the field it was given and then returns a value that can
 * still be used: a shorter list, an empty catalogue, a null picture or an empty text. Checks on a
 * whole list come after its loop and run only if the field really is an array, so a missing or
 * mistyped field does not draw a second, misleading message about its length.
 */
#include "game/levels/LevelContentReader.hpp"

#include <algorithm>
#include <string>

#include "game/assistant/WarnSoLoader.hpp"
#include "game/content/ContentFields.hpp"
#include "game/content/PropertySettingReader.hpp"

namespace game {

namespace {

// A plain search through the catalogue for each id, which needs no order among the applications.
bool CatalogueHas(const ApplicationSo& apps, int id) {
    return std::any_of(apps.apps.begin(), apps.apps.end(),
                       [id](const AppData& a) { return a.AppId == id; });
}

}  // namespace

std::vector<int> LevelContentReader::Applist(const eng::JsonField& f, const LevelArt& art,
                                             int firstAppId) {
    std::vector<int> ids;
    for (const auto& e : f.Elements()) {
        // Elements without an integer are dropped, so the first id is the first readable one:
        // ["x", 6] gives {6} and passes the check for 6 below.
        const auto given = e.IntValue();
        if (!given) continue;
        const int id = *given;
        if (art.apps && !CatalogueHas(*art.apps, id))
            e.Problem("the application catalogue has no AppId " + std::to_string(id));
        // An id the catalogue lacks is reported but still kept, so the list keeps its order and
        // its first entry.
        ids.push_back(id);
    }
    // An empty array fails here as well; the test for empty has to come first, because front() on
    // an empty vector is undefined.
    if (f.exists() && f.raw()->is_array() && (ids.empty() || ids.front() != firstAppId))
        f.Problem("must begin with " + std::to_string(firstAppId) +
                  ": the link installs that game and the check reads the first application");
    return ids;
}

std::vector<ContentIcon> LevelContentReader::Icons(const eng::JsonField& f, ContentAssets& assets,
                                                   size_t minimum) {
    std::vector<ContentIcon> icons;
    for (const auto& e : f.Elements()) {
        if (!ContentFields::RequireObject(e)) continue;
        ContentFields::CheckKnown(e, {"sprite", "color"});
        ContentIcon icon;
        icon.sprite = Picture(e["sprite"], assets, "the row's picture");
        // Without a colour the icon keeps the default tint of ContentIcon, and nothing is
        // reported.
        if (e["color"].exists()) {
            const auto c = e["color"].Color();
            icon.color = {c[0], c[1], c[2], c[3]};
        }
        icons.push_back(icon);
    }
    if (f.exists() && f.raw()->is_array() && icons.size() < minimum)
        f.Problem("the completion panel shows " + std::to_string(minimum) +
                  " rows, so it needs at least " + std::to_string(minimum) + " icons (there are " +
                  std::to_string(icons.size()) + ")");
    return icons;
}

std::shared_ptr<const WarnSo> LevelContentReader::Warnings(const eng::JsonField& f,
                                                           ContentAssets& assets,
                                                           eng::Problems& problems,
                                                           size_t minimum) {
    // Each early way out returns an empty catalogue instead of null, so the level can follow the
    // pointer without testing it.
    if (!f.exists() || !f.raw()->is_string()) {
        f.Problem(f.exists() ? "expected the path of a warning catalogue under content/ (a text)"
                             : "missing (the path of the level's warning catalogue)");
        return std::make_shared<WarnSo>();
    }
    const auto rel = eng::ContentRelativePath(f, f.String());
    if (!rel) return std::make_shared<WarnSo>();
    const eng::JsonFile file = assets.Json(*rel, problems);
    if (!file.ok()) {
        // Reported at the field that names the catalogue, so the message leads back to the level's
        // file and not just to the one that failed.
        f.Problem("the warning catalogue " + *rel + " could not be read");
        return std::make_shared<WarnSo>();
    }
    return WarnSoLoader::Load(file, assets, problems, minimum);
}

eng::SpritePtr LevelContentReader::Picture(const eng::JsonField& f, ContentAssets& assets,
                                           const char* what) {
    if (!f.exists()) {
        f.Problem(std::string("missing (") + what + ")");
        return nullptr;
    }
    return assets.Picture(f);
}

PropertySetting LevelContentReader::Setting(const eng::JsonField& f,
                                            std::initializer_list<const char*> compared) {
    const PropertySetting setting = PropertySettingReader::Read(f);
    // Only an object is searched for the compared fields; anything else would draw one message for
    // each name.
    if (f.exists() && f.raw()->is_object())
        for (const char* field : compared)
            if (!f[field].exists()) f[field].Problem("missing (the level's check compares it)");
    return setting;
}

std::vector<std::string> LevelContentReader::LabelTexts(const eng::JsonField& f, size_t labels) {
    std::vector<std::string> texts;
    // No element is skipped, so a text's index stays that of its label. Spare texts beyond the
    // number of labels are accepted.
    for (const auto& e : f.Elements())
        texts.push_back(e.String());
    if (f.exists() && f.raw()->is_array() && texts.size() < labels)
        f.Problem("the property dialog has " + std::to_string(labels) +
                  " labels, so it needs a text for each (there are " +
                  std::to_string(texts.size()) + ")");
    return texts;
}

std::string LevelContentReader::Line(const eng::JsonField& f, const char* what) {
    if (!f.exists()) {
        f.Problem(std::string("missing (") + what + ")");
        return {};
    }
    std::string text = f.String();
    // Only a real string can be called empty here, so a value of another type is not reported as
    // an empty text too.
    if (f.raw()->is_string() && text.empty()) f.Problem(std::string("empty (") + what + ")");
    return text;
}

}  // namespace game
