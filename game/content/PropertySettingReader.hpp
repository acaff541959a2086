#pragma once
// A compatibility settings record written in content:
//   { "IsCompatibility": true, "compatMode": "windosXP", "IsColorMode": false,
//     "colorMode": "_8Bit", "IsLowResolution": false, "IsfullScreenOptim": false,
//     "IsRunByAdmin": false, "IsReResgister": false, "IsIccMode": false }
// Field names are those of PropertySetting; the modes are enumeration names (or their values).
// A field left out keeps the default of a new record (false, mode 0); an unknown one is a problem.

#include <string>
#include <vector>

#include "engine/data/Json.hpp"
#include "game/desktop/PropertySetting.hpp"

namespace game {

class PropertySettingReader {
public:
    static PropertySetting Read(const eng::JsonField& field);

    // Enumeration names in value order, as content writes them.
    static const std::vector<std::string>& CompatibilityModeNames();
    static const std::vector<std::string>& ColorModeNames();
};

}  // namespace game
