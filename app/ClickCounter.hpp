#pragma once
// Demo button behaviour: counts clicks, writes the count into a label and flashes a picture.

#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/PointerEvents.hpp"

namespace app {

class ClickCounter : public eng::Component, public eng::PointerClickHandler {
public:
    eng::Handle<eng::Label> status;
    eng::Handle<eng::Image> flashTarget;
    float flashSeconds = 0.12f;

    int clicks() const { return clicks_; }
    void OnPointerClick(eng::PointerEventData& e) override;

protected:
    void Update() override;

private:
    int clicks_ = 0;
    double flashLeft_ = 0;
};

}  // namespace app
