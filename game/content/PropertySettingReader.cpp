/*
 * Turns one settings object from content into a PropertySetting. Read starts from a default
 * record, stops early if the field is no object, has the key list checked, then overwrites the
 * record field by field. The two name lists serve as lookup tables for the modes.
 */
#include "game/content/PropertySettingReader.hpp"

#include "game/content/ContentFields.hpp"

namespace game {

const std::vector<std::string>& PropertySettingReader::CompatibilityModeNames() {
    // The position in this list becomes the enumeration value, so "windosXP" at index 2 gives mode
    // 2. Reordering the names would change what existing content means.
    static const std::vector<std::string> names{"windos95", "windos97", "windosXP", "windosVisit",
                                                "windos7",  "windos8",  "windos9",  "windos10"};
    return names;
}

const std::vector<std::string>& PropertySettingReader::ColorModeNames() {
    static const std::vector<std::string> names{"_8Bit", "_16Bit"};
    return names;
}

PropertySetting PropertySettingReader::Read(const eng::JsonField& field) {
    PropertySetting s;
    if (!ContentFields::RequireObject(field)) return s;
    ContentFields::CheckKnown(
        field, {"IsCompatibility", "compatMode", "IsColorMode", "colorMode", "IsLowResolution",
                "IsfullScreenOptim", "IsRunByAdmin", "IsReResgister", "IsIccMode"});
    s.IsCompatibility = field["IsCompatibility"].OptBool(false);
    // Read whether or not IsCompatibility is set, so a record can carry a mode that is switched
    // off.
    if (field["compatMode"].exists())
        s.compatMode =
            static_cast<CompatibilityMode>(field["compatMode"].Enum(CompatibilityModeNames()));
    s.IsColorMode = field["IsColorMode"].OptBool(false);
    if (field["colorMode"].exists())
        s.colorMode = static_cast<ColorMode>(field["colorMode"].Enum(ColorModeNames()));
    s.IsLowResolution = field["IsLowResolution"].OptBool(false);
    s.IsfullScreenOptim = field["IsfullScreenOptim"].OptBool(false);
    s.IsRunByAdmin = field["IsRunByAdmin"].OptBool(false);
    s.IsReResgister = field["IsReResgister"].OptBool(false);
    s.IsIccMode = field["IsIccMode"].OptBool(false);
    return s;
}

}  // namespace game
