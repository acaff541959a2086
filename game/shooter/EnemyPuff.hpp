#pragma once
// The sign that an enemy is gone: a white copy of its picture that swells and fades out where
// it died, a fifth of a second long. Pooled by the spawner like the enemies themselves.

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/Image.hpp"

namespace game {

class EnemyPuff : public eng::Component {
public:
    static constexpr float kSeconds = 0.2f;
    static constexpr float kGrowth = 0.8f;  // the picture ends this much larger than it began

    eng::Handle<eng::Image> image;

    // Shows `sprite` at `position` and plays once; the object goes back to the pool after.
    void Play(glm::vec3 position, const eng::SpritePtr& sprite);

private:
    eng::Routine Run();
};

}  // namespace game
