/*
 * Finds an application by id, trying position `id` first, so a catalogue kept in id order answers
 * without a search.
 */
#include "game/desktop/ApplicationSo.hpp"

#include "engine/core/Log.hpp"

namespace game {

AppData ApplicationSo::GetAppDataById(int id) const {
    if (id >= 0 && id < GetCount() && apps[static_cast<size_t>(id)].AppId == id)
        return apps[static_cast<size_t>(id)];
    for (const auto& a : apps)
        if (a.AppId == id) return a;
    eng::Log::Warning("在ApplicationSo中找不到对应AppData。");
    return AppData("找不到对应AppData");
}

}  // namespace game
