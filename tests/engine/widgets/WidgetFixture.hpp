#pragma once
// The UI test world (a camera whose screen pixels equal world units, a test driver, layers and
// boxes) with the layout system, and helpers for labels and rects.

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Camera.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/testing/TestDriver.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Fonts.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/widgets/LayoutSystem.hpp"
#include "tests/engine/ui/UiFixture.hpp"

namespace eng::testwidgets {

inline constexpr const char* kFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

inline bool LoadFont() {
    static const bool ok = Fonts::Default() || Fonts::LoadDefault(kFontPath);
    return ok;
}

// The UI test world, plus the layout system.
struct WidgetWorld : testui::UiWorld {
    WidgetWorld() { LayoutSystem::Ensure(world); }

    // A label filling its parent.
    Label& TextIn(GameObject& parent, const std::string& text, float fontSize = 24.f) {
        auto& go = world.CreateObject(parent.name() + "Text", &parent);
        go.rectTransform()->StretchToParent();
        auto& l = go.AddComponent<Label>();
        l.SetText(text);
        l.fontSize = fontSize;
        return l;
    }

    // The object's rect in world units (= screen pixels): x, y of the bottom-left corner.
    static Rect WorldRect(const GameObject& go) {
        auto c = go.rectTransform()->GetWorldCorners();
        return Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
};

}  // namespace eng::testwidgets
