/*
 * Compares two settings records field by field; the two public comparisons differ only in when a
 * mode counts, and both end in SameFlags.
 */
#include "game/desktop/PropertySetting.hpp"

namespace game {

namespace {
bool SameFlags(const PropertySetting& a, const PropertySetting& b) {
    return a.IsLowResolution == b.IsLowResolution && a.IsfullScreenOptim == b.IsfullScreenOptim &&
           a.IsRunByAdmin == b.IsRunByAdmin && a.IsReResgister == b.IsReResgister &&
           a.IsIccMode == b.IsIccMode;
}
}  // namespace

bool PropertySetting::IsEqual(const PropertySetting& s) const {
    if (IsCompatibility != s.IsCompatibility) return false;
    // The boxes are known to match here, so testing this side covers both; with both off, windosXP
    // against windos7 still passes.
    if (IsCompatibility && compatMode != s.compatMode) return false;
    if (IsColorMode != s.IsColorMode) return false;
    if (IsColorMode && colorMode != s.colorMode) return false;
    return SameFlags(*this, s);
}

bool PropertySetting::IsLevel4Equal(const PropertySetting& s) const {
    if (IsCompatibility != s.IsCompatibility) return false;
    // The same pair fails here, and would pass with both boxes on.
    if (!IsCompatibility && compatMode != s.compatMode) return false;
    if (IsColorMode != s.IsColorMode) return false;
    if (!IsColorMode && colorMode != s.colorMode) return false;
    return SameFlags(*this, s);
}

}  // namespace game
