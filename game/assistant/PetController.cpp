#include "game/assistant/PetController.hpp"

#include <utility>

namespace game {

void PetController::ShowAtWithTextThenDisappear(glm::vec3 position, std::string text,
                                                float disappearTime) {
    ++shownCount;
    lastPosition = position;
    lastText = std::move(text);
    lastDisappearTime = disappearTime;
}

}  // namespace game
