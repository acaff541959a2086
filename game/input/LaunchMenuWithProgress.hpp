#pragma once
// A launch menu whose authored content holds a progress bar; it behaves like LaunchMenu.

#include "game/input/LaunchMenu.hpp"

namespace game {

class LaunchMenuWithProgress : public LaunchMenu {};

}  // namespace game
