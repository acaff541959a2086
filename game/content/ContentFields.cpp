/*
 * Gives the content loaders shared checks that report a problem at the field and leave the loader
 * to decide how to go on.
 */
#include "game/content/ContentFields.hpp"

#include <string>

namespace game {

bool ContentFields::RequireObject(const eng::JsonField& field) {
    if (!field.exists()) {
        field.Problem("missing (an object is required)");
        return false;
    }
    if (!field.raw()->is_object()) {
        field.Problem("expected an object");
        return false;
    }
    return true;
}

void ContentFields::CheckKnown(const eng::JsonField& field,
                               std::initializer_list<std::string_view> known) {
    for (const auto& key : field.Keys()) {
        if (key == "about") continue;
        bool found = false;
        for (auto k : known)
            found = found || k == key;
        if (found) continue;
        // Lists the accepted names for the message: with picture and border known, a member named
        // bordr gives "unknown field (known: picture, border)".
        std::string allowed;
        for (auto k : known)
            allowed += (allowed.empty() ? "" : ", ") + std::string(k);
        field[key].Problem("unknown field (known: " + allowed + ")");
    }
}

}  // namespace game
