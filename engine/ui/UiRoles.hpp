#pragma once
// The role bits the UI gives its components (Component::roles), for the per-frame walks of
// drawing and hit testing.

#include <cstdint>

namespace eng::ui_role {

inline constexpr uint32_t kCanvas = 1u << 0;
inline constexpr uint32_t kGraphic = 1u << 1;
inline constexpr uint32_t kFadeGroup = 1u << 2;
inline constexpr uint32_t kRectMask = 1u << 3;

}  // namespace eng::ui_role
