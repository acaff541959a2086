/*
 * Decides once, on the first frame, whether the device is mobile, and if so adjusts the frame
 * pacing.
 */
#include "game/input/Frame.hpp"

#include <cmath>

#include "engine/platform/Platform.hpp"

namespace game {

bool Frame::IsMobileUserAgent() const {
    auto* p = eng::Platform::Current();
    if (!p) return false;
    const std::string os = p->operatingSystem();
    for (const char* name : {"Android", "iPhone", "iPad", "iPod"})
        if (os.find(name) != std::string::npos) return true;
    return false;
}

bool Frame::CheckIsMobile() const {
    auto* p = eng::Platform::Current();
    if (!p) return false;
    switch (p->kind()) {
        case eng::PlatformKind::Android:
        case eng::PlatformKind::IPhone:
            return true;
        case eng::PlatformKind::Web:
            // A browser may report another device type on a tablet, so a matching name in the
            // operating system string is enough too.
            return p->deviceType() == eng::DeviceType::Handheld || IsMobileUserAgent();
        default:
            return false;
    }
}

void Frame::Start() {
    if (!CheckIsMobile()) return;
    // Not null here: CheckIsMobile answers false without a platform.
    auto* p = eng::Platform::Current();
    p->SetVSync(false);
    const float rate = static_cast<float>(p->refreshRate().value());
    // Rounded up so that a fractional rate is not undershot: 59.94 gives 60.
    p->SetTargetFrameRate(static_cast<int>(std::ceil(rate)));
}

}  // namespace game
