/*
 * Turns a warning catalogue's JSON into a WarnSo and collects problems instead of stopping at the
 * first. Load walks the list in order and hands each entry to ReadWarn, which uses StrayTag to
 * find tags that would reach the screen as plain text.
 */
#include "game/assistant/WarnSoLoader.hpp"

#include <string>

#include "engine/text/RichText.hpp"
#include "game/content/ContentFields.hpp"

namespace game {

namespace {

// Markup the labels would show as literal text (a misspelt or unclosed tag): the first such
// tag, or "" when there is none.
std::string StrayTag(const std::string& text) {
    // Known tags are gone after stripping, so a '<' still there starts a stray one. With
    // "a<colr>b" left, the result is "<colr>"; with "a<colr" and no '>', it is the rest of the
    // text.
    const std::string shown = eng::RichText::StripMarkup(text);
    const size_t open = shown.find('<');
    if (open == std::string::npos) return {};
    const size_t close = shown.find('>', open);
    return shown.substr(open, close == std::string::npos ? std::string::npos : close - open + 1);
}

WarnData ReadWarn(const eng::JsonField& f, ContentAssets& assets) {
    WarnData data;
    if (!ContentFields::RequireObject(f)) return data;
    ContentFields::CheckKnown(f, {"WarnIcon", "WarnText"});
    data.WarnIcon = assets.Picture(f["WarnIcon"]);
    const auto text = f["WarnText"];
    data.WarnText = text.String();
    // The text checks need a real string; a missing field or another type adds nothing here.
    if (text.exists() && text.raw()->is_string()) {
        if (data.WarnText.empty()) text.Problem("the warning text is empty");
        const std::string stray = StrayTag(data.WarnText);
        if (!stray.empty())
            text.Problem("\"" + stray +
                         "\" is not markup the labels understand (it would be shown as it is)");
    }
    return data;
}

}  // namespace

std::shared_ptr<WarnSo> WarnSoLoader::Load(const eng::JsonFile& file, ContentAssets& assets,
                                           eng::Problems& problems, size_t atLeast) {
    auto so = std::make_shared<WarnSo>();
    if (!file.ok()) return so;
    auto root = eng::JsonField::Root(file, problems);
    if (!ContentFields::RequireObject(root)) return so;
    ContentFields::CheckKnown(root, {"WarnDatas"});

    auto list = root["WarnDatas"];
    for (const auto& f : list.Elements())
        so->WarnDatas.push_back(ReadWarn(f, assets));
    // With `atLeast` 0 the size test cannot be true, so `atLeast - 1` never wraps below zero.
    if (list.exists() && list.raw()->is_array() && so->WarnDatas.size() < atLeast)
        list.Problem("the level uses warnings up to position " + std::to_string(atLeast - 1) +
                     ", so it needs at least " + std::to_string(atLeast) + " (there are " +
                     std::to_string(so->WarnDatas.size()) + ")");
    return so;
}

}  // namespace game
