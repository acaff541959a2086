/*
 * Steps the position by velocity times frame time; each axis turns round on its own.
 */
#include "app/Bouncer.hpp"

#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"

namespace app {

void Bouncer::Update() {
    glm::vec3 p = transform().position();
    p.x += velocity.x * float(world().deltaTime());
    p.y += velocity.y * float(world().deltaTime());
    // The direction test keeps an object that is still outside from being turned outward again
    // next frame.
    if ((p.x < area.x && velocity.x < 0) || (p.x > area.z && velocity.x > 0))
        velocity.x = -velocity.x;
    if ((p.y < area.y && velocity.y < 0) || (p.y > area.w && velocity.y > 0))
        velocity.y = -velocity.y;
    transform().SetPosition(p);
}

}  // namespace app
