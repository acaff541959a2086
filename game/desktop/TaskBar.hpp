#pragma once
// The task bar. Its picture's fill amount doubles as the final level's health bar.

#include "engine/core/Component.hpp"
#include "engine/ui/Image.hpp"

namespace game {

class TaskBar : public eng::Component {
public:
    eng::Handle<eng::Image> taskBarImage;
};

}  // namespace game
