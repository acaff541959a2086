/*
 * Builds the desktop shell in code: wallpaper, icon column, task bar, icon menu and property
 * dialog, and the template for icons. BuildDesktop calls the other builders and hands their
 * results to a DesktopManager; the wallpaper and icon column share its layer, while the other
 * three make layers of their own. Each builder creates its objects between BeginBuild and
 * EndBuild, and sets the handles its component needs before EndBuild. Where a picture is missing
 * from the sprites, several parts are drawn from plain fills and bevels instead.
 */
#include "game/desktop/DesktopLayout.hpp"

#include <algorithm>

#include "engine/text/Utf.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/widgets/Button.hpp"
#include "engine/widgets/Dropdown.hpp"
#include "engine/widgets/Toggle.hpp"
#include "engine/widgets/VerticalLayout.hpp"
#include "game/desktop/App.hpp"
#include "game/desktop/BackGroundController.hpp"
#include "game/desktop/ClickMenu.hpp"
#include "game/desktop/DesktopManager.hpp"
#include "game/desktop/DraggableUI.hpp"
#include "game/desktop/Property.hpp"
#include "game/desktop/TaskBar.hpp"
#include "game/desktop/TrayClock.hpp"
#include "game/input/CloseOnEscape.hpp"
#include "game/input/IfClickNotThisHidden.hpp"
#include "game/input/WorldSpaceCanvasScaler.hpp"
#include "game/shell/Chrome.hpp"

namespace game {

using namespace chrome;

namespace {

// Both pointers refer to components that belong to the row's game objects. BuildPropertyDialog
// stores the toggle under its own field and the caption in a list.
struct CheckRow {
    eng::Toggle* toggle;
    eng::Label* caption;
};

// A check box with its caption; the whole row takes the click.
CheckRow CheckBox(eng::GameObject& parent, const std::string& name, const std::string& caption,
                  float x, float y, float w, const DesktopSprites& sprites) {
    auto& row = Child(parent, name);
    Place(row, x, y, w, 26.f);
    // The clear fill gives the whole row a surface for the pointer, so a click on the caption also
    // reaches the toggle, which sits on the row and not on the box.
    Fill(row, nullptr, kClear);
    auto& box = Child(row, "Box");
    Place(box, 0.f, 4.f, 18.f, 18.f);
    Fill(box, sprites.checkBox, kWhite, false);
    Bevel(box, false, sprites.checkBox);
    auto& mark = Child(box, "Checkmark");
    // Both marks are centred in the 18-unit box: a picture of 14 leaves 2 on each side, the plain
    // black square of 8 leaves 5.
    if (sprites.checkMark)
        Place(mark, 2.f, 2.f, 14.f, 14.f);
    else
        Place(mark, 5.f, 5.f, 8.f, 8.f);
    auto& markImage = Fill(mark, sprites.checkMark, kBlack, false);
    auto& text = Child(row, "Label");
    Place(text, 28.f, 0.f, w - 28.f, 26.f);
    auto& label = Text(text, caption, kTextSize, kBlack);
    auto& toggle = row.AddComponent<eng::Toggle>();
    toggle.SetCheckmark(&markImage);
    return {&toggle, &label};
}

// A drop-down list: a sunken white field with the chosen option and an arrow button.
eng::Dropdown& DropDown(eng::GameObject& parent, const std::string& name, float x, float y, float w,
                        const std::vector<std::string>& options, const DesktopSprites& sprites) {
    const float h = 30.f;
    auto& go = Child(parent, name);
    Place(go, x, y, w, h);
    Fill(go, sprites.dropDown, kWhite);
    Bevel(go, false, sprites.dropDown);
    auto& text = Child(go, "Label");
    // The text ends at w - 32, six units before the arrow button starts at w - 26, and without
    // word wrap a long option stays on one line.
    Place(text, 8.f, 0.f, w - 40.f, h);
    auto& caption = Text(text, "", kTextSize, kBlack);
    caption.wordWrap = false;
    auto& arrow = Child(go, "Arrow");
    Place(arrow, w - 26.f, 4.f, 22.f, h - 8.f);
    Fill(arrow, nullptr, kGrey, false);
    Bevel(arrow, true);
    // A small triangle drawn as stacked bars, pointing down.
    for (int i = 0; i < 4; ++i) {
        auto& bar = Child(arrow, "Tip");
        // The bars are 7, 5, 3 and 1 wide, one unit high and centred in the 22-unit button: the
        // first starts at x 7.5, y 9, the last at x 10.5, y 12.
        const float bw = 7.f - 2.f * float(i);
        Place(bar, (22.f - bw) * 0.5f, 9.f + float(i), bw, 1.f);
        Fill(bar, nullptr, kBlack, false);
    }
    auto& dd = go.AddComponent<eng::Dropdown>();
    dd.itemHeight = 28.f;
    dd.listColor = kWhite;
    dd.itemColor = kWhite;
    dd.checkColor = kNavy;
    dd.SetCaptionLabel(&caption);
    dd.SetOptions(options);
    return dd;
}

// A menu entry: grey until the pointer is over it.
eng::Button& MenuItem(eng::GameObject& parent, const std::string& name, const std::string& caption,
                      float y, float w, const DesktopSprites& sprites) {
    auto& go = Child(parent, name);
    Place(go, 3.f, y, w - 6.f, 32.f);
    Fill(go, sprites.button, kWhite);
    auto& text = Child(go, "Text");
    Inset(text, 26.f, 0.f, 4.f, 0.f);
    Text(text, caption, kTextSize, kBlack);
    auto& button = go.AddComponent<eng::Button>();
    // White leaves the button picture's own colours unchanged. Without a picture the normal colour
    // has to supply the grey itself.
    button.colors.normal = sprites.button ? kWhite : kGrey;
    button.colors.highlighted = kMenuHover;
    button.colors.pressed = kMenuPressed;
    return button;
}

}  // namespace

const std::vector<std::string>& DesktopLayout::PropertyCaptions() {
    // The order is fixed by BuildPropertyDialog: index 0 is the compatibility row, 1 the colour
    // mode row, and 2 to 6 the five rows made in its loop. Moving an entry here would put its text
    // beside another setting's check box.
    static const std::vector<std::string> captions = {
        "以兼容模式运行这个程序",      "简化的颜色模式",
        "用 640 x 480 屏幕分辨率运行", "禁用全屏优化",
        "以管理员身份运行此程序",      "注册此程序以重新启动",
        "使用旧版显示器ICC颜色管理",
    };
    return captions;
}

eng::Template DesktopLayout::IconTemplate(const DesktopSprites& sprites, PropertySetting first) {
    (void)sprites;
    // The lambda keeps its own copy of `first`, so the template can be used long after this call
    // returns. Picture and title start out empty; App::Init fills them from the application's
    // record through the two handles set below.
    return eng::Template("Application", [first](eng::GameObject& root) {
        root.rectTransform()->SetSizeDelta({kIconWidth, kIconHeight});
        Fill(root, nullptr, kClear);  // the whole icon takes the pointer
        auto& picture = Child(root, "Icon");
        Place(picture, (kIconWidth - 64.f) * 0.5f, 6.f, 64.f, 64.f);
        auto& image = Fill(picture, nullptr, kWhite, false);
        image.preserveAspect = true;
        auto& title = Child(root, "Title");
        // The picture covers y 6 to 70; the title takes what is left of the icon's height from 72
        // down and wraps there.
        Place(title, 0.f, 72.f, kIconWidth, kIconHeight - 72.f);
        auto& label =
            Text(title, "", kTextSize, kWhite, eng::TextAlignH::Center, eng::TextAlignV::Top);
        label.wordWrap = true;
        auto& app = root.AddComponent<App>();
        app.iconImage = &image;
        app.titleText = &label;
        // Each icon gets a newly allocated record copied from `first`. Sharing one pointer would
        // make a settings change on one icon show up on all of them.
        app.proertySetting = std::make_shared<PropertySetting>(first);
    });
}

// Creates a view-sized canvas object placed at half the view's width and height. It opens no build
// of its own, so the callers here call BeginBuild first and pass the layer, or a part in it, to
// EndBuild.
eng::GameObject& DesktopLayout::BuildLayer(eng::World& world, const std::string& name, int order) {
    auto& go = world.CreateUIObject(name);
    go.rectTransform()->SetSizeDelta({kViewWidth, kViewHeight});
    go.rectTransform()->SetLocalPosition({kViewWidth * 0.5f, kViewHeight * 0.5f, 0.f});
    go.AddComponent<eng::Canvas>().SetSortingOrder(order);
    go.AddComponent<WorldSpaceCanvasScaler>();  // fitted to the camera's view when created
    return go;
}

BackGroundController& DesktopLayout::BuildWallpaper(eng::GameObject& layer,
                                                    const DesktopSprites& sprites) {
    eng::World& world = layer.world();
    world.BeginBuild();
    auto& bg = Child(layer, "BackGround");
    bg.rectTransform()->StretchToParent();
    auto& wallpaper = Fill(bg, sprites.wallpaper, kTeal);
    auto& emblem = Child(bg, "Icon");
    emblem.rectTransform()->SetSizeDelta({320.f, 320.f});
    // Raised by half the task bar's height, which is how far the middle of the area above the bar
    // lies over the middle of the whole view.
    emblem.rectTransform()->SetAnchoredPosition({0.f, kTaskBarHeight * 0.5f});
    auto& emblemImage = Fill(emblem, sprites.emblem, kEmblem);
    emblemImage.preserveAspect = true;
    auto& controller = bg.AddComponent<BackGroundController>();
    // Both handles must be set before EndBuild, because the controller's Awake reads the authored
    // colours through them.
    controller.BackGround = &wallpaper;
    controller.Icon = &emblemImage;
    world.EndBuild(bg);
    return controller;
}

eng::RectTransform& DesktopLayout::BuildIconArea(eng::GameObject& layer) {
    eng::World& world = layer.world();
    world.BeginBuild();
    auto& area = Child(layer, "DesktopIcons");
    auto* rt = area.rectTransform();
    // Anchored along the full left edge with its pivot at the top. The negative height in the size
    // delta therefore shortens the column at the bottom, where the task bar lies.
    rt->SetAnchors({0.f, 0.f}, {0.f, 1.f});
    rt->SetPivot({0.f, 1.f});
    rt->SetSizeDelta({kIconWidth + 30.f, -kTaskBarHeight});
    rt->SetAnchoredPosition({0.f, 0.f});
    auto& column = area.AddComponent<eng::VerticalLayout>();
    // The 15 units on the left and right use up the 30 added to the area's width, leaving exactly
    // kIconWidth for an icon.
    column.padding = {15.f, 15.f, 16.f, 16.f};
    column.spacing = 12.f;
    column.childAlignment = eng::ChildAlignment::UpperLeft;
    // Icons keep the size their template gives them; the column only positions them.
    column.controlChildWidth = column.controlChildHeight = false;
    column.childForceExpandWidth = column.childForceExpandHeight = false;
    world.EndBuild(area);
    return *rt;
}

// Builds the bar along the bottom edge of its own layer. The bar's image is handed to the TaskBar
// component, and its fill starts at 1, a full bar. The clock is created with or without a bar
// picture, the name plate and tray only without one.
TaskBar& DesktopLayout::BuildTaskBar(eng::World& world, const DesktopSprites& sprites) {
    world.BeginBuild();
    auto& layer = BuildLayer(world, "TaskBarLayer", kTaskBarOrder);
    auto& bar = Child(layer, "TaskBar");
    auto* rt = bar.rectTransform();
    rt->SetAnchors({0.f, 0.f}, {1.f, 0.f});
    rt->SetPivot({0.5f, 0.f});
    rt->SetSizeDelta({0.f, kTaskBarHeight});
    rt->SetAnchoredPosition({0.f, 0.f});
    auto& image = Fill(bar, sprites.taskBar, kGrey);
    // Filled from the left: the final level reads its fill amount as a health bar.
    image.type = eng::ImageType::Filled;
    image.fillMethod = eng::FillMethod::Horizontal;
    image.fillOrigin = 0;
    image.fillAmount = 1.f;
    // A bar picture already shows these details, so they are drawn only when there is none.
    if (!sprites.taskBar) {
        Edge(bar, Side::Top, 2.f, 0.f, kLight);
        // The machine's name plate on the left and a sunken tray with a clock on the right.
        auto& plate = Child(bar, "NamePlate");
        Place(plate, 6.f, 7.f, 112.f, 36.f);
        Fill(plate, nullptr, kGrey, false);
        Bevel(plate, true);
        auto& plateText = Child(plate, "Text");
        Inset(plateText, 0.f, 0.f, 0.f, 0.f);
        Text(plateText, "老爷机", 17.f, kBlack, eng::TextAlignH::Center);
        auto& tray = Child(bar, "Tray");
        auto* trt = tray.rectTransform();
        trt->SetAnchors({1.f, 0.5f}, {1.f, 0.5f});
        trt->SetPivot({1.f, 0.5f});
        trt->SetSizeDelta({96.f, 34.f});
        trt->SetAnchoredPosition({-6.f, -1.f});
        Fill(tray, nullptr, kGrey, false);
        Bevel(tray, false);
    }
    // The clock in the tray, right of the speaker the picture draws.
    auto& clock = Child(bar, "Clock");
    auto* crt = clock.rectTransform();
    crt->SetAnchors({1.f, 0.5f}, {1.f, 0.5f});
    crt->SetPivot({1.f, 0.5f});
    // Without a picture the clock is as wide as the 96-unit tray drawn above and shares its
    // offset, so the time is centred in it. With a picture it is 92 wide.
    crt->SetSizeDelta({sprites.taskBar ? 92.f : 96.f, 33.f});
    crt->SetAnchoredPosition({-6.f, -1.f});
    auto& clockText = Text(clock, "", kTextSize, kBlack, eng::TextAlignH::Center);
    clock.AddComponent<TrayClock>().text = &clockText;
    auto& taskBar = bar.AddComponent<TaskBar>();
    taskBar.taskBarImage = &image;
    world.EndBuild(layer);
    return taskBar;
}

ClickMenu& DesktopLayout::BuildClickMenu(eng::World& world, const DesktopSprites& sprites) {
    // Two entries of 32 plus 8 for margins give 72. The panel loses 2 to its inset, leaving 70:
    // the entries cover 3 to 35 and 37 to 69. A third entry needs a larger height here.
    const float w = 150.f, h = 2.f * 32.f + 8.f;
    world.BeginBuild();
    auto& layer = BuildLayer(world, "ClickMenuLayer", kMenuOrder);
    auto& menu = Child(layer, "ClickMenu");
    auto* rt = menu.rectTransform();
    rt->SetPivot({0.f, 1.f});  // opens below and to the right of the pointer
    rt->SetSizeDelta({w, h});
    // The panel keeps clear of the menu's corner, so the pointer that opened the menu is not
    // over it (the release of a long press still lands on the icon).
    auto& panel = Child(menu, "Panel");
    Inset(panel, 2.f, 2.f, 0.f, 0.f);
    Fill(panel, sprites.panel, kGrey);
    Bevel(panel, true, sprites.panel);
    auto& launch = MenuItem(panel, "LaunchButton", "打开", 3.f, w - 2.f, sprites);
    auto& open = MenuItem(panel, "PropertyButton", "属性", 37.f, w - 2.f, sprites);
    auto& clickMenu = menu.AddComponent<ClickMenu>();
    // No click handlers are attached here; the buttons are exposed through these handles for other
    // code to connect.
    clickMenu.rectTrans = rt;
    clickMenu.launchButton = &launch;
    clickMenu.openPropertyButton = &open;
    menu.AddComponent<IfClickNotThisHidden>();
    menu.AddComponent<CloseOnEscape>();
    world.EndBuild(layer);
    return clickMenu;
}

// Builds the dialog window and passes its controls to a Property component on the layer. Positions
// are in window units from the top-left corner, so most rows are laid out by adding fixed offsets.
// The option lists come from the caller, while the captions come from PropertyCaptions.
Property& DesktopLayout::BuildPropertyDialog(eng::World& world, const DesktopSprites& sprites,
                                             const PropertyOptions& options) {
    const float w = 500.f, h = 600.f;
    world.BeginBuild();
    auto& layer = BuildLayer(world, "PropertyDialog", 0);
    auto& window = Child(layer, "Window");
    auto* wrt = window.rectTransform();
    wrt->SetPivot({0.f, 1.f});  // opens with its top-left corner at the pointer
    wrt->SetSizeDelta({w, h});
    // The pivot is the top-left corner, so the window starts half its size to the left of and
    // above its anchor, which centres it there.
    wrt->SetAnchoredPosition({-w * 0.5f, h * 0.5f});
    auto frame = FrameWindow(window, w, " 属性", sprites.panel, sprites.titleBar);
    frame.icon->color = kWhite;
    auto& iconImage = *frame.icon;
    auto& title = *frame.title;
    // The component sits on the title bar but has the whole window as its target, so dragging the
    // bar moves the window and dragging elsewhere does not.
    auto& drag = frame.titleBar->AddComponent<DraggableUI>();
    drag.DragTargetRect = wrt;
    auto& close = PushButton(*frame.titleBar, "CloseButton", "×", w - 8.f - 26.f, 5.f, 22.f, 20.f,
                             sprites.button);

    // One page, "兼容性", drawn as a raised sheet with its tab on top.
    auto& page = Child(window, "Page");
    Place(page, 8.f, 70.f, w - 16.f, 470.f);
    Fill(page, nullptr, kGrey, false);
    Bevel(page, true);
    auto& tab = Child(window, "Tab");
    // The tab reaches from y 44 to 72 and so overlaps the page, which starts at 70, by the width
    // of its edge. With no bottom edge of its own it looks joined to the page.
    Place(tab, 10.f, 44.f, 86.f, 28.f);
    Fill(tab, nullptr, kGrey, false);
    Edge(tab, Side::Top, 2.f, 0.f, kLight);
    Edge(tab, Side::Left, 2.f, 0.f, kLight);
    Edge(tab, Side::Right, 2.f, 0.f, kDark);
    auto& tabText = Child(tab, "Text");
    Inset(tabText, 0.f, 0.f, 0.f, 0.f);
    Text(tabText, "兼容性", kTextSize, kBlack, eng::TextAlignH::Center);

    auto& hint = Child(window, "Hint");
    Place(hint, 24.f, 84.f, w - 48.f, 44.f);
    Text(hint, "如果这个程序在本机上运行不正常，可以试着让它按较早的系统的方式运行。", kTextSize,
         kBlack, eng::TextAlignH::Left, eng::TextAlignV::Top);

    const auto& captions = PropertyCaptions();
    // Rows are added in caption order, and the indices used for the toggles further down depend on
    // it.
    std::vector<CheckRow> rows;
    Group(window, "兼容模式", 20.f, 140.f, w - 40.f, 100.f);
    rows.push_back(CheckBox(window, "CompToggle", captions[0], 34.f, 158.f, w - 70.f, sprites));
    auto& compatDrop =
        DropDown(window, "ComDropDown", 62.f, 194.f, 280.f, options.compatModes, sprites);
    Group(window, "设置", 20.f, 258.f, w - 40.f, 270.f);
    rows.push_back(
        CheckBox(window, "ColorModeToggle", captions[1], 34.f, 276.f, w - 70.f, sprites));
    auto& colorDrop =
        DropDown(window, "ColorModeDropDown", 62.f, 308.f, 200.f, options.colorModes, sprites);
    // Same order as captions 2 to 6. The rows start at y 350 and follow every 34 units; the last
    // starts at 486 and ends at 512, inside the group that ends at 528.
    const char* names[] = {"lowResolutionToggle", "fullScreenOptimToggle", "RunByAdminToggle",
                           "ReResgisterToggle", "ICCModeToggle"};
    for (int i = 0; i < 5; ++i)
        rows.push_back(CheckBox(window, names[i], captions[size_t(i) + 2], 34.f,
                                350.f + 34.f * float(i), w - 70.f, sprites));

    // The three buttons start at x 204, 302 and 400, each 88 wide with gaps of 10, which leaves 12
    // to the window's right edge. They start at y 554, below the page's end at 540.
    auto& ok =
        PushButton(window, "DecideButton", "确定", w - 296.f, h - 46.f, 88.f, 30.f, sprites.button);
    auto& cancel =
        PushButton(window, "CancelButton", "取消", w - 198.f, h - 46.f, 88.f, 30.f, sprites.button);
    auto& apply =
        PushButton(window, "ApplyButton", "应用", w - 100.f, h - 46.f, 88.f, 30.f, sprites.button);

    auto& property = layer.AddComponent<Property>();
    property.iconImage = &iconImage;
    property.titleText = &title;
    property.rectTrans = wrt;
    property.CompToggle = rows[0].toggle;
    property.ComDropDown = &compatDrop;
    property.ColorModeToggle = rows[1].toggle;
    property.ColorModeDropDown = &colorDrop;
    property.lowResolutionToggle = rows[2].toggle;
    property.fullScreenOptimToggle = rows[3].toggle;
    property.RunByAdminToggle = rows[4].toggle;
    property.ReResgisterToggle = rows[5].toggle;
    property.ICCModeToggle = rows[6].toggle;
    // Fills textList in row order, so entry i is the label that shows entry i of textStringList.
    for (auto& r : rows)
        property.textList.emplace_back(r.caption);
    property.textStringList = captions;
    property.DecideButton = &ok;
    property.CancelButton = &cancel;
    property.ApplyButton = &apply;
    property.CloseButton = &close;
    world.EndBuild(layer);
    return property;
}

// Builds the whole shell and returns pointers to its parts, which belong to the world. The inner
// builders open and close their own builds inside this one, so the Begin and End calls must stay
// paired.
DesktopParts DesktopLayout::BuildDesktop(eng::World& world, const DesktopSprites& sprites,
                                         const PropertyOptions& options,
                                         std::shared_ptr<const ApplicationSo> catalogue) {
    DesktopParts parts;
    world.BeginBuild();
    auto& layer = BuildLayer(world, "Desktop", kDesktopOrder);
    parts.layer = &layer;
    parts.background = &BuildWallpaper(layer, sprites);
    parts.iconArea = &BuildIconArea(layer);
    parts.taskBar = &BuildTaskBar(world, sprites);
    parts.menu = &BuildClickMenu(world, sprites);
    parts.property = &BuildPropertyDialog(world, sprites, options);
    // Added after the parts exist and given all of them before EndBuild closes the layer, so the
    // manager does not start with empty handles.
    auto& desk = layer.AddComponent<DesktopManager>();
    desk.DesktopIconsRectTrans = parts.iconArea;
    desk.clickMenu = parts.menu;
    desk.property = parts.property;
    desk.taskBar = parts.taskBar;
    // No settings are passed, so new icons start from the default argument for `first`.
    desk.ApplicationTemplate = IconTemplate(sprites);
    desk.appSo = std::move(catalogue);
    parts.desk = &desk;
    world.EndBuild(layer);
    return parts;
}

}  // namespace game
