#pragma once
// A world with a camera whose screen pixels equal world units (1920 x 1080, origin at the
// bottom-left) and helpers to build layers and rectangles.

#include <string>
#include <vector>

#include "engine/core/Camera.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/testing/TestDriver.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask.hpp"

namespace eng::testui {

struct UiWorld {
    World world;
    Camera* camera = nullptr;
    TestDriver driver{world};

    UiWorld() {
        Log::SetEcho(false);
        auto& cam = world.CreateObject("Camera");
        cam.transform().SetLocalPosition({960, 540, -10});
        camera = &cam.AddComponent<Camera>();
        camera->SetPixelRect({0, 0, 1920, 1080});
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
};

}  // namespace eng::testui
