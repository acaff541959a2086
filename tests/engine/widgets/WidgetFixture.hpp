#pragma once
// A world with a camera whose screen pixels equal world units (1920 x 1080, origin at the
// bottom-left), a test driver, the layout system and helpers to build layers, boxes and labels.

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

namespace eng::testwidgets {

inline constexpr const char* kFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

inline bool LoadFont() {
    static const bool ok = Fonts::Default() || Fonts::LoadDefault(kFontPath);
    return ok;
}

struct WidgetWorld {
    World world;
    Camera* camera = nullptr;
    TestDriver driver{world};

    WidgetWorld() {
        Log::SetEcho(false);
        auto& cam = world.CreateObject("Camera");
        cam.transform().SetLocalPosition({960, 540, -10});
        camera = &cam.AddComponent<Camera>();
        camera->SetPixelRect({0, 0, 1920, 1080});
        LayoutSystem::Ensure(world);
    }

    GameObject& Layer(const std::string& name, int order) {
        auto& go = world.CreateUIObject(name);
        auto* rt = go.rectTransform();
        rt->SetSizeDelta({1920, 1080});
        rt->SetLocalPosition({960, 540, 0});
        go.AddComponent<Canvas>().SetSortingOrder(order);
        return go;
    }

    // A rectangle with an image, centred at (x, y) in screen/world units.
    GameObject& Box(const std::string& name, GameObject& parent, float x, float y, float w,
                    float h) {
        auto& go = world.CreateObject(name, &parent);
        auto* rt = go.rectTransform();
        rt->SetSizeDelta({w, h});
        rt->SetPosition({x, y, 0});
        go.AddComponent<Image>();
        return go;
    }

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
