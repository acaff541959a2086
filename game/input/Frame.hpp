#pragma once
// On phones, tablets and mobile browsers: vertical sync off and the frame rate set to the
// display's refresh rate. Desktop platforms keep their default pacing.

#include "engine/core/Component.hpp"

namespace game {

class Frame : public eng::Component {
public:
    bool CheckIsMobile() const;
    bool IsMobileUserAgent() const;

protected:
    void Start() override;
};

}  // namespace game
