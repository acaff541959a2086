/*
 * Builds a fixed scene of camera, light, canvas and window, then wires up its moving and clickable
 * parts. Rect makes a centred child object, and Panel and Text put an image or a label on it;
 * Build calls them parent first, since a child needs its parent's object. After Build, Bouncer and
 * ClickCounter do the work frame by frame. Sprites reads the finished world, so it finds the
 * picture only after Build has run.
 */
#include "app/DemoScene.hpp"

#include "app/Bouncer.hpp"
#include "app/ClickCounter.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/GlobalLight.hpp"
#include "engine/render/ImageLoader.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"

namespace app {

namespace {

// Takes 0xRRGGBB and gives opaque colour parts from 0 to 1: 0x1F6F78 becomes 31/255, 111/255 and
// 120/255, about 0.12, 0.44 and 0.47.
glm::vec4 Rgb(unsigned hex) {
    return {float((hex >> 16) & 0xFF) / 255.f, float((hex >> 8) & 0xFF) / 255.f,
            float(hex & 0xFF) / 255.f, 1.f};
}

// A rectangle child of `parent` with its centre at `centre` in the parent's rect space.
eng::GameObject& Rect(eng::World& world, const char* name, eng::GameObject& parent,
                      glm::vec2 centre, glm::vec2 size) {
    auto& go = world.CreateUIObject(name, &parent);
    auto* rt = go.rectTransform();
    // With both anchors on the parent's centre, the size delta is the full size and does not
    // follow the parent's.
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    return go;
}

// The image has no sprite yet, so it is a plain coloured rectangle; Build uses the returned
// reference to set further fields such as the sprite.
eng::Image& Panel(eng::World& world, const char* name, eng::GameObject& parent, glm::vec2 centre,
                  glm::vec2 size, glm::vec4 color) {
    auto& img = Rect(world, name, parent, centre, size).AddComponent<eng::Image>();
    img.color = color;
    return img;
}

eng::Label& Text(eng::World& world, const char* name, eng::GameObject& parent, glm::vec2 centre,
                 glm::vec2 size, std::string text, float px, glm::vec4 color) {
    auto& label = Rect(world, name, parent, centre, size).AddComponent<eng::Label>();
    label.SetText(std::move(text));
    label.fontSize = px;
    label.color = color;
    return label;
}

}  // namespace

bool DemoScene::Build(eng::World& world, const std::string& assetDir) {
    auto& camObject = world.CreateObject("Main Camera");
    camObject.transform().SetLocalPosition({960.f, 540.f, -10.f});
    auto& camera = camObject.AddComponent<eng::Camera>();
    // Half of the canvas height of 1080. The camera also shares the canvas centre at (960, 540),
    // so change these numbers together.
    camera.SetOrthographicSize(540.f);
    camera.SetClearMode(eng::ClearMode::SolidColor);
    camera.SetBackgroundColor(Rgb(0x1F6F78));
    world.CreateObject("Global Light").AddComponent<eng::GlobalLight>();

    auto& canvas = world.CreateUIObject("Canvas");
    canvas.rectTransform()->SetSizeDelta({1920.f, 1080.f});
    canvas.rectTransform()->SetLocalPosition({960.f, 540.f, 0.f});
    canvas.AddComponent<eng::Canvas>();

    // The moving square runs under the window.
    auto& square = Panel(world, "Square", canvas, {-700.f, 300.f}, {90.f, 90.f}, Rgb(0xF39C12));
    square.raycastTarget = false;
    auto& bouncer = square.gameObject().AddComponent<Bouncer>();
    // The limits apply to the centre, so they are drawn in by 45, half the square's side of 90, to
    // keep its edges inside the canvas.
    bouncer.area = {45.f, 45.f, 1920.f - 45.f, 1080.f - 45.f};

    // A window: shadow, frame, title bar.
    Panel(world, "Shadow", canvas, {12.f, -12.f}, {1200.f, 680.f}, {0.f, 0.f, 0.f, 0.35f});
    auto& frame = Panel(world, "Window", canvas, {0.f, 0.f}, {1200.f, 680.f}, Rgb(0xD4D0C8));
    auto& win = frame.gameObject();
    // The window's top edge is 340 above its centre. A bar 58 high centred at 305 reaches up to
    // 334, which leaves 6 units of frame, the same as (1200 - 1188) / 2 at the sides.
    Panel(world, "TitleBar", win, {0.f, 305.f}, {1188.f, 58.f}, Rgb(0x0A246A));
    auto& title = Text(world, "Title", win, {10.f, 305.f}, {1150.f, 58.f}, "老爷机 — 引擎演示",
                       34.f, Rgb(0xFFFFFF));
    title.alignV = eng::TextAlignV::Middle;

    // The picture.
    std::string error;
    auto monitor = eng::ImageLoader::Load(assetDir + "/art/demo/monitor.png", &error);
    // Nothing is rolled back: the camera, the canvas and the window made so far stay in the world.
    if (!monitor) return false;
    auto& picture = Panel(world, "Monitor", win, {-380.f, 40.f}, {320.f, 320.f}, Rgb(0xFFFFFF));
    picture.sprite = monitor;
    picture.preserveAspect = true;
    picture.material.lit = true;

    // Text with a coloured word and a link.
    Text(world, "Welcome", win, {200.f, 90.f}, {780.f, 300.f},
         "欢迎来到<color=#C0392B>老爷机</color>！这台旧电脑还能开机吗？<br>"
         "想知道答案，请看<color=#1E5BD8><link=\"help\">使用说明</link></color>。",
         40.f, Rgb(0x202020));

    // The button and what it reports.
    auto& status = Text(world, "Status", win, {200.f, -220.f}, {780.f, 76.f}, "还没有按过按钮",
                        34.f, Rgb(0x404040));
    status.alignV = eng::TextAlignV::Middle;
    auto& button = Panel(world, "Button", win, {-380.f, -220.f}, {260.f, 76.f}, Rgb(0x3A6EA5));
    auto& caption = Text(world, "Caption", button.gameObject(), {0.f, 0.f}, {260.f, 76.f},
                         "按我试试", 34.f, Rgb(0xFFFFFF));
    caption.alignH = eng::TextAlignH::Center;
    caption.alignV = eng::TextAlignV::Middle;
    auto& counter = button.gameObject().AddComponent<ClickCounter>();
    // The counter keeps handles to the label and the picture, and asks each handle for its object
    // at every use, skipping one that gives null.
    counter.status = &status;
    counter.flashTarget = &picture;
    return true;
}

std::vector<eng::SpritePtr> DemoScene::Sprites(const eng::World& world) {
    std::vector<eng::SpritePtr> out;
    // Covers the images of the whole world, not just those Build made. Plain panels have no sprite
    // and are skipped; a sprite shared by two images is listed twice.
    for (auto* image : world.FindComponents<eng::Image>(true))
        if (image->sprite) out.push_back(image->sprite);
    return out;
}

}  // namespace app
