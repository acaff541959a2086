#pragma once
// A marker the scene may carry; it does nothing.

#include "engine/core/Component.hpp"

namespace game {

class SystemError : public eng::Component {};

}  // namespace game
