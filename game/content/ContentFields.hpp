#pragma once
// Checks shared by the content loaders: objects that must be objects, and fields that nobody
// reads (a misspelt name would otherwise fall back to its default without a word).

#include <initializer_list>
#include <string_view>

#include "engine/data/Json.hpp"

namespace game {

class ContentFields {
public:
    // True when `field` is an object; otherwise reports it missing or of the wrong kind.
    static bool RequireObject(const eng::JsonField& field);
    // Reports every member of the object `field` whose name is not in `known`. Members named
    // "about" (notes for the author) are always allowed.
    static void CheckKnown(const eng::JsonField& field,
                           std::initializer_list<std::string_view> known);
};

}  // namespace game
