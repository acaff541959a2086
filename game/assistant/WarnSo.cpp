/*
 * Looks up a warning by position and returns null, with an error in the log, when the position is
 * negative or past the end.
 */
#include "game/assistant/WarnSo.hpp"

#include <string>

#include "engine/core/Log.hpp"

namespace game {

const WarnData* WarnSo::GetWarnData(int position) const {
    if (position < 0 || position >= GetCount()) {
        eng::Log::Error("WarnSo: no warning at position " + std::to_string(position) +
                        " (the catalogue holds " + std::to_string(GetCount()) + ")");
        return nullptr;
    }
    // Points into WarnDatas itself, so it holds until that list is changed.
    return &WarnDatas[static_cast<size_t>(position)];
}

}  // namespace game
