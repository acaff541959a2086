#pragma once
// Handler of the chat's segment-end event: told the id of the segment that played out.

#include "engine/core/Event.hpp"

namespace game {

using MessageDelegate = eng::Delegate<int>;

}  // namespace game
