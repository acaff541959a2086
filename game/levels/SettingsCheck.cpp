/*
 * Compares three fields of an icon's settings record with the expected ones, counting a missing
 * icon or record as a mismatch.
 */
#include "game/levels/SettingsCheck.hpp"

namespace game {

bool SettingsCheck::CompatModeAndAdmin(const App* app, const PropertySetting& correct) {
    const PropertySetting* setting = app ? app->proertySetting.get() : nullptr;
    return setting && setting->IsCompatibility == correct.IsCompatibility &&
           setting->compatMode == correct.compatMode &&
           setting->IsRunByAdmin == correct.IsRunByAdmin;
}

}  // namespace game
