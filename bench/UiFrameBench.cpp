// One UI frame of 2,000 elements: four windows, each its own layer with a frame image, a title
// label and a scrolling column of 249 rows (a background image holding a wrapped label) laid out
// by a vertical layout with fitted rows. A frame is the world's frame (layout included), the draw
// list and one hit test. The argument is how many rows get a new text each frame (0: nothing
// changes; otherwise labels are laid out again, as when messages arrive). Counters split the time
// between the world's frame (layout), the draw list and the hit test.

#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Camera.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/DrawList.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Fonts.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/UIDraw.hpp"
#include "engine/widgets/ContentSizeFitter.hpp"
#include "engine/widgets/LayoutSystem.hpp"
#include "engine/widgets/ScrollView.hpp"
#include "engine/widgets/VerticalLayout.hpp"

namespace {

using namespace eng;

constexpr int kWindows = 4;
constexpr int kRowsPerWindow = 249;  // 4 x (frame + title + 249 x (image + label)) = 2,000

std::string RowText(int n) {
    return "第" + std::to_string(n) + "条消息：今天下午三点在老地方见面，记得带上那张旧软盘。";
}

struct UiScene {
    World world;
    EventSystem* events = nullptr;
    std::vector<Label*> rowLabels;
    int elements = 0;

    UiScene() {
        auto& cam = world.CreateObject("Camera");
        cam.transform().SetLocalPosition({960, 540, -10});
        cam.AddComponent<Camera>().SetPixelRect({0, 0, 1920, 1080});
        events = &world.AddSystem<EventSystem>(world);
        LayoutSystem::Ensure(world);
        for (int w = 0; w < kWindows; ++w)
            Window(w);
    }

    GameObject& Ui(const std::string& name, GameObject* parent) {
        return world.CreateUIObject(name, parent);
    }

    void Window(int index) {
        auto& win = Ui("Window" + std::to_string(index), nullptr);
        win.AddComponent<Canvas>().SetSortingOrder(index);
        auto* rt = win.rectTransform();
        rt->SetSizeDelta({460, 1000});
        rt->SetLocalPosition({250.f + 470.f * float(index), 540, 0});
        win.AddComponent<Image>().color = {0.9f, 0.9f, 0.9f, 1.f};
        ++elements;

        auto& title = Ui("Title", &win);
        title.rectTransform()->SetAnchors({0, 1}, {1, 1});
        title.rectTransform()->SetPivot({0.5f, 1});
        title.rectTransform()->SetSizeDelta({-20, 40});
        auto& tl = title.AddComponent<Label>();
        tl.SetText("聊天窗口 " + std::to_string(index + 1));
        tl.fontSize = 28;
        ++elements;

        auto& view = Ui("Viewport", &win);
        view.rectTransform()->StretchToParent();
        view.rectTransform()->SetSizeDelta({-20, -70});
        view.rectTransform()->SetAnchoredPosition({0, -25});
        view.AddComponent<RectMask>();
        auto& content = Ui("Content", &view);
        auto* crt = content.rectTransform();
        crt->SetAnchors({0, 1}, {1, 1});
        crt->SetPivot({0.5f, 1});
        crt->SetSizeDelta({0, 0});
        auto& col = content.AddComponent<VerticalLayout>();
        col.spacing = 6;
        col.padding = {4, 4, 4, 4};
        col.childForceExpandHeight = false;
        content.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
        auto& scroll = win.AddComponent<ScrollView>();
        scroll.SetViewport(view.rectTransform());
        scroll.SetContent(crt);

        for (int r = 0; r < kRowsPerWindow; ++r) {
            auto& row = Ui("Row" + std::to_string(r), &content);
            row.AddComponent<Image>().color = {1, 1, 1, 1};
            auto& pad = row.AddComponent<VerticalLayout>();
            pad.padding = {8, 8, 6, 6};
            pad.childForceExpandHeight = false;
            auto& text = Ui("Text", &row);
            auto& label = text.AddComponent<Label>();
            label.SetText(RowText(r));
            label.fontSize = 20;
            label.color = {0.1f, 0.1f, 0.1f, 1.f};
            rowLabels.push_back(&label);
            elements += 2;
        }
    }
};

void BM_UiFrame(benchmark::State& state) {
    Log::SetEcho(false);
    if (!Fonts::Default() &&
        !Fonts::LoadDefault("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")) {
        state.SkipWithError("font /usr/share/fonts/truetype/wqy/wqy-microhei.ttc not found");
        return;
    }
    UiScene scene;
    DrawList list;
    const int changes = static_cast<int>(state.range(0));
    // Warm up: first layout, glyphs into the atlas.
    scene.world.RunFrame(1.0 / 60.0);
    CollectDrawList(scene.world, list);
    size_t hits = 0;
    int serial = 0;
    // Milliseconds spent per part (the world's frame with layout, the draw list, the hit test).
    double frameMs = 0, drawMs = 0, hitMs = 0;
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    for (auto _ : state) {
        for (int i = 0; i < changes; ++i) {
            const size_t row = static_cast<size_t>(serial * 7919) % scene.rowLabels.size();
            scene.rowLabels[row]->SetText(RowText(++serial));
        }
        const auto t0 = Clock::now();
        scene.world.RunFrame(1.0 / 60.0);
        const auto t1 = Clock::now();
        list.Clear();
        CollectDrawList(scene.world, list);
        const auto t2 = Clock::now();
        hits += scene.events->RaycastAll({720, 600}).size();
        const auto t3 = Clock::now();
        frameMs += ms(t0, t1);
        drawMs += ms(t1, t2);
        hitMs += ms(t2, t3);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    const double n = double(state.iterations());
    state.counters["frame_ms"] = frameMs / n;
    state.counters["draw_ms"] = drawMs / n;
    state.counters["hit_ms"] = hitMs / n;
    state.counters["elements"] = scene.elements;
    state.counters["vertices"] = double(list.vertices.size());
    state.counters["batches"] = double(list.batches.size());
    state.counters["hits"] = double(hits) / n;
}
BENCHMARK(BM_UiFrame)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
