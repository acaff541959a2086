#pragma once
// An icon's compatibility settings, and the two comparisons the levels judge them by.

#include <memory>

namespace game {

// The system that compatibility mode imitates; the drop-down's option index is the value.
enum class CompatibilityMode {
    windos95 = 0,
    windos97 = 1,
    windosXP = 2,
    windosVisit = 3,
    windos7 = 4,
    windos8 = 5,
    windos9 = 6,
    windos10 = 7,
};

enum class ColorMode { _8Bit = 0, _16Bit = 1 };

struct PropertySetting {
    bool IsCompatibility = false;
    CompatibilityMode compatMode = CompatibilityMode::windos95;
    bool IsColorMode = false;
    ColorMode colorMode = ColorMode::_8Bit;
    bool IsLowResolution = false;
    bool IsfullScreenOptim = false;
    bool IsRunByAdmin = false;
    bool IsReResgister = false;
    bool IsIccMode = false;

    // Equal flags; each mode compared only when its check box is on (in both).
    bool IsEqual(const PropertySetting& setting2) const;
    // Equal flags; each mode compared only when its check box is off (in both): the fourth
    // level's computer behaves in reverse.
    bool IsLevel4Equal(const PropertySetting& setting2) const;
};

// Records are shared by reference: an icon's record is the very one the dialog edits.
using PropertySettingPtr = std::shared_ptr<PropertySetting>;

}  // namespace game
