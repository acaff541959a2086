/*
 * Links a browser tab to its page by id: a press hands the stored id to the browser window, which
 * does the switching. Init has to run first, since without a window a press does nothing.
 */
#include "game/browser/Title.hpp"

#include "game/browser/ExplorerController.hpp"

namespace game {

namespace {
constexpr float kAlphaHit = 0.1f;
}

void Title::Init(game::ExplorerController* expController, const std::string& text, int id) {
    ExplorerController = expController;
    SetTitle(text, id);
    if (auto* image = BackImage.get()) image->alphaHitTestMinimumThreshold = kAlphaHit;
    if (auto* image = hiddenImage.get()) image->alphaHitTestMinimumThreshold = kAlphaHit;
}

// Caption and id change together, so a press leads to the page the caption names.
void Title::SetTitle(const std::string& text, int id) {
    if (auto* label = titleText.get()) label->SetText(text);
    pageId = id;
}

void Title::ChangeTitleColor(glm::vec4 color) {
    if (auto* image = hiddenImage.get()) image->color = color;
    if (auto* image = BackImage.get()) image->color = color;
}

void Title::OnPointerDown(eng::PointerEventData&) {
    if (auto* browser = ExplorerController.get()) browser->SwitchPageById(pageId);
}

}  // namespace game
