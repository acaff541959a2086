/*
 * Builds the start menu, its dialogs, the volume pop-up and the desktop's right-click menu, and
 * carries out what their buttons do. StartMenu::Build creates the objects up front, most of them
 * hidden, and wires clicks to methods that later show, hide or fill them. Level choices are worked
 * out from the shared Progress and go through ChooseLevel to the LevelManager, a handle that Build
 * itself does not set. Volume changes are written to Progress, whose change event runs
 * VolumeControl::Apply to update the audio device and the controls. The handlers check object
 * handles before use, so an unset one makes an action do less.
 */
#include "game/desktop/StartMenu.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/widgets/LayoutSystem.hpp"
#include "game/desktop/BackGroundController.hpp"
#include "game/desktop/DesktopManager.hpp"
#include "game/desktop/DraggableUI.hpp"
#include "game/desktop/TaskBar.hpp"
#include "game/flow/LevelManager.hpp"
#include "game/flow/Progress.hpp"
#include "game/input/IfClickNotThisHidden.hpp"
#include "game/shell/Chrome.hpp"

namespace game {

using namespace chrome;

namespace {

constexpr float kItemHeight = 34.f;
constexpr float kBand = 30.f;  // the menu's name band along its left
constexpr float kMenuWidth = 250.f;
const glm::vec4 kGreyText{0.5f, 0.5f, 0.5f, 1.f};

std::string LevelName(int id) {
    return "第 " + std::to_string(id) + " 关";
}

// A menu entry: grey until the pointer is over it; `arrow` marks one that opens a sub-menu.
eng::Button& Item(eng::GameObject& parent, const std::string& name, const std::string& caption,
                  float x, float y, float w, const eng::SpritePtr& sprite, bool arrow = false) {
    auto& go = Child(parent, name);
    Place(go, x, y, w, kItemHeight);
    Fill(go, sprite, kGrey);
    // The child's name matters: Build finds the caption again with Find("Text") to rewrite or
    // recolour it.
    auto& text = Child(go, "Text");
    Inset(text, 14.f, 0.f, 24.f, 0.f);
    Text(text, caption, kTextSize, kBlack).wordWrap = false;
    if (arrow) {
        // A small triangle pointing right, drawn as stacked bars two units wide, so that it
        // still reads as a triangle when the screen is shown smaller than its design size.
        for (int i = 0; i < 5; ++i) {
            auto& bar = Child(go, "Arrow");
            // The bars are 11, 9, 7, 5 and 3 units high, each centred in the entry, so their tops
            // go from 11.5 down to 15.5 while their left edges move from w - 22 to w - 14.
            const float bh = 11.f - 2.f * float(i);
            Place(bar, w - 22.f + 2.f * float(i), (kItemHeight - bh) * 0.5f, 2.f, bh);
            Fill(bar, nullptr, kBlack, false);
        }
    }
    auto& button = go.AddComponent<eng::Button>();
    // With a sprite the normal colour is white, so that the picture gives the look; without one
    // the button's own grey has to.
    button.colors.normal = sprite ? kWhite : kGrey;
    button.colors.highlighted = kMenuHover;
    button.colors.pressed = kMenuPressed;
    return button;
}

// A pop-up panel on its own layer above the task bar; a press beside it or Esc hides it.
eng::GameObject& Popup(eng::World& world, const std::string& name, float x, float y, float w,
                       float h, const DesktopSprites& sprites) {
    // Only the pop-up inside is switched on and off; its layer stays active. It starts hidden, and
    // whoever opens it calls SetActive(true).
    auto& layer = DesktopLayout::BuildLayer(world, name + "Layer", DesktopLayout::kMenuOrder);
    auto& popup = Child(layer, name);
    Place(popup, x, y, w, h);
    Fill(popup, sprites.panel, kGrey);
    Bevel(popup, true, sprites.panel);
    popup.AddComponent<IfClickNotThisHidden>();
    popup.AddComponent<CloseOnEscape>();
    popup.SetActive(false);
    return popup;
}

// A title-bar button (× or _) at the right end of a title bar `barWidth` wide, `slot` buttons
// from the right.
eng::Button& TitleButton(eng::GameObject& bar, const std::string& name, const std::string& glyph,
                         float barWidth, int slot, const DesktopSprites& sprites) {
    // In a bar 432 wide, slot 0 starts at 406 and ends at 428, four units short of the bar's end;
    // each further slot lies 24 to the left, leaving a gap of two.
    return PushButton(bar, name, glyph, barWidth - 26.f - 24.f * float(slot), 5.f, 22.f, 20.f,
                      sprites.button);
}

// A small window: its own layer, a title bar to drag it by, a × that closes it.
ShellWindow& Window(eng::World& world, const std::string& name, const std::string& title, float w,
                    float h, const DesktopSprites& sprites, eng::GameObject*& body) {
    // The ShellWindow goes on the layer while the visible frame is a child, so showing and hiding
    // act on the layer and dragging moves only the frame. `body` returns that frame for the caller
    // to fill.
    auto& layer = DesktopLayout::BuildLayer(world, name, 0);
    auto& window = Child(layer, "Window");
    auto* rt = window.rectTransform();
    rt->SetSizeDelta({w, h});
    rt->SetAnchoredPosition({0.f, 40.f});
    auto frame = FrameWindow(window, w, title, sprites.panel, sprites.titleBar);
    auto& drag = frame.titleBar->AddComponent<DraggableUI>();
    // The title bar takes the drag but the whole window must follow, so the target is the window's
    // rectangle.
    drag.DragTargetRect = rt;
    auto& close = TitleButton(*frame.titleBar, "CloseButton", "×", w - 8.f, 0, sprites);
    auto& shell = layer.AddComponent<ShellWindow>();
    close.onClick.AddListener(eng::Delegate<>(&shell, &ShellWindow::Close));
    body = &window;
    return shell;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

void ShellWindow::Show() {
    LayeredCanvas::Show();
    // Esc goes through Close rather than straight to UnShow, so an `onClose` handler sees it just
    // as it sees the × button.
    escape_.Hold(world(), [this] { Close(); });
}

void ShellWindow::UnShow() {
    // The hook is given back before hiding, so that a hidden window no longer answers Esc.
    escape_.Release();
    LayeredCanvas::UnShow();
}

void ShellWindow::Close() {
    // A handler replaces the hiding, it does not add to it: one that wants the window gone must
    // call UnShow itself.
    if (onClose)
        onClose();
    else
        UnShow();
}

void ShellWindow::OnDestroy() {
    // The held callback captures `this`, so it must not outlive the window, even one destroyed
    // while still shown.
    escape_.Release();
    LayeredCanvas::OnDestroy();
}

// ---------------------------------------------------------------------------------------------

void VolumeControl::Start() {
    // Listeners are attached just once, from the handles as they are now, so slider, box and
    // progress must be set before Start runs. The closing Apply puts the remembered sound into
    // effect without waiting for a change.
    if (auto* s = slider.get())
        s->onValueChanged.Add(eng::Delegate<float>(this, &VolumeControl::OnSlider));
    if (auto* m = muteBox.get())
        m->onValueChanged.Add(eng::Delegate<bool>(this, &VolumeControl::OnMute));
    if (progress) progress->onChanged.Add(eng::Delegate<>(this, &VolumeControl::Apply));
    Apply();
}

void VolumeControl::Apply() {
    // Without a Progress the control falls back to full volume, unmuted.
    const int volume = progress ? progress->data().volume : 100;
    const bool muted = progress && progress->data().muted;
    // Muting affects only what the device gets: at volume 60 and muted the device is set to 0,
    // while the slider and the number still show 60. Unmuted, it gets 0.6.
    if (auto* audio = eng::AudioSystem::Of(world()))
        audio->device().SetMasterVolume(muted ? 0.f : float(volume) / 100.f);
    // The controls are set without notifying; otherwise showing a remembered value would come back
    // through OnSlider or OnMute and be written to Progress again.
    if (auto* s = slider.get()) s->SetValueWithoutNotify(float(volume) / 100.f);
    if (auto* m = muteBox.get()) m->SetIsOnWithoutNotify(muted);
    if (auto* t = valueText.get()) t->SetText(std::to_string(volume));
    if (auto* x = mutedMark.get()) x->SetActive(muted);
}

void VolumeControl::Toggle() {
    auto* p = popup.get();
    if (!p) return;
    if (p->activeSelf())
        p->SetActive(false);
    else
        Open();
}

void VolumeControl::Open() {
    if (auto* p = popup.get()) p->SetActive(true);
    // Brings the controls up to date with Progress each time the pop-up opens.
    Apply();
}

void VolumeControl::OnSlider(float value) {
    if (!progress) return;
    // Rounds to the nearest whole percent, since a float such as 0.57 times 100 may land just
    // below 57 and plain truncation would store 56. The mute flag is passed on unchanged.
    progress->SetSound(int(std::lround(value * 100.f)), progress->data().muted);
}

void VolumeControl::OnMute(bool on) {
    if (!progress) return;
    // The volume is kept while muting, so unmuting returns to the old loudness.
    progress->SetSound(progress->data().volume, on);
}

// ---------------------------------------------------------------------------------------------

void StartRightClick::OnPointerClick(eng::PointerEventData& e) {
    // Left clicks must not pass: the Button already handles them, and a second call of
    // OnStartButton would undo the first.
    if (e.button == eng::PointerButton::Right)
        if (auto* s = start.get()) s->OnStartButton();
}

void DesktopMenu::OnWallpaperPress(eng::PointerEventData& e) {
    auto* p = popup.get();
    const eng::Camera* cam = eng::Camera::Main(world());
    // Any other button, or no main camera to convert the position with, leaves the menu as it is.
    if (!p || !cam || e.button != eng::PointerButton::Right) return;
    const glm::vec3 at = cam->ScreenToWorldPoint(e.position);
    // The pointer's position is in screen units, so it is converted to world space first; the menu
    // is placed before it is shown.
    if (auto* rt = p->rectTransform()) DesktopManager::OpenAt(*rt, at);
    p->SetActive(true);
}

void DesktopMenu::Refresh() {
    // Hides the menu first, then lays the icons out at once; without an icon area the entry just
    // closes the menu.
    if (auto* p = popup.get()) p->SetActive(false);
    if (auto* area = iconArea.get()) eng::LayoutSystem::ForceRebuild(*area);
}

// ---------------------------------------------------------------------------------------------

std::vector<int> StartMenu::ReachedLevels() const {
    // Without a Progress only ids up to 1 count as reached.
    const int furthest = progress ? progress->data().furthestLevel : 1;
    std::vector<int> out;
    // The first id is taken even if it lies beyond `furthest`, so a non-empty list gives at least
    // one level: ids 2, 3 with furthest 1 give just 2, and ids 1, 2, 3, 4 with furthest 3 give 1,
    // 2, 3.
    for (int id : levelIds)
        if (id <= furthest || out.empty()) out.push_back(id);
    return out;
}

int StartMenu::ContinueLevel() const {
    auto reached = ReachedLevels();
    // Takes the last entry in play order, not the largest id. Level 1 is the answer only when
    // `levelIds` is empty.
    return reached.empty() ? 1 : reached.back();
}

void StartMenu::OnStartButton() {
    // The task bar's override comes first: when it returns true the click is used up and the menu
    // neither opens nor closes.
    if (auto* bar = taskBar.get(); bar && bar->RunStartOverride()) return;
    auto* m = menu.get();
    if (m && m->activeSelf())
        Close();
    else
        Open();
}

void StartMenu::Open() {
    // The caption is rewritten at each opening because progress may have moved on since; it uses
    // the same ContinueLevel that the click will load.
    if (auto* t = continueText.get()) t->SetText("继续　" + LevelName(ContinueLevel()));
    if (auto* m = menu.get()) m->SetActive(true);
}

void StartMenu::Close() {
    // The list is a child of the menu with its own active flag; left on, it would be there again
    // as soon as the menu next opened.
    if (auto* l = levelList.get()) l->SetActive(false);
    if (auto* m = menu.get()) m->SetActive(false);
}

void StartMenu::ShowLevelList() {
    auto* list = levelList.get();
    auto* items = levelListItems.get();
    if (!list || !items) return;
    // Entries from the last opening are removed so they don't pile up. The loop walks a copy of
    // the child list, because destroying a child may change the original.
    for (auto* c : std::vector<eng::GameObject*>(items->children()))
        world().Destroy(c);
    const auto reached = ReachedLevels();
    const float w = 170.f;
    // Three levels give 3 * 34 + 8 = 110 units, with four spare above and below the entries.
    const float h = float(reached.size()) * kItemHeight + 8.f;
    // Beside the menu, its bottom on the entry that opened it, growing upwards within the view.
    const float entryBottom = 4.f + 2.f * kItemHeight;
    // The menu's top edge in the view, worked out from the same height formula as `menuH` in
    // Build; the two must change together.
    const float menuTop =
        DesktopLayout::kViewHeight - DesktopLayout::kTaskBarHeight - (5.f * kItemHeight + 16.f);
    // The list's position is relative to the menu, where -menuTop is the top of the view. With 110
    // units the list starts at 72 - 110 = -38; one too tall to fit starts at the view's top and
    // reaches below the entry instead.
    const float y0 = std::max(entryBottom - h, -menuTop);
    Place(*list, kMenuWidth - 4.f, y0, w, h);
    float y = 4.f;
    for (int id : reached) {
        auto& b =
            Item(*items, "Level" + std::to_string(id), LevelName(id), 3.f, y, w - 6.f, itemSprite);
        // The id is captured by value, as each entry must keep its own after the loop ends.
        b.onClick.AddListener([this, id] { ChooseLevel(id); });
        y += kItemHeight;
    }
    list->SetActive(true);
}

void StartMenu::Continue() {
    ChooseLevel(ContinueLevel());
}

void StartMenu::ChooseLevel(int id) {
    Close();
    // Without a level manager a choice does no more than close the menu.
    if (auto* manager = levelManager.get()) manager->LoadLevelById(id);
}

void StartMenu::OpenSound() {
    Close();
    if (auto* v = volume.get()) v->Open();
}

void StartMenu::OpenAbout() {
    Close();
    if (auto* a = about.get()) a->Show();
}

void StartMenu::AskShutDown() {
    Close();
    if (auto* s = shutDownAsk.get()) s->Show();
}

void StartMenu::ConfirmShutDown() {
    // The question goes away first, whatever follows, so it is not left open behind the black
    // screen.
    if (auto* s = shutDownAsk.get()) s->UnShow();
    auto* platform = eng::Platform::Current();
    // A page cannot close itself: the web shows the shut-down screen and stays there.
    if (platform && platform->kind() == eng::PlatformKind::Web) {
        if (auto* screen = shutDownScreen.get()) screen->SetActive(true);
        return;
    }
    // With no current platform there is nothing to quit and only the dialog closes.
    if (platform) platform->Quit();
}

// ---------------------------------------------------------------------------------------------

StartMenu& StartMenu::Build(eng::World& world, const Setup& setup) {
    // `setup.sprites` must not be null; the wallpaper and the icon area may be, and their wiring
    // is then skipped.
    const DesktopSprites& sprites = *setup.sprites;
    world.BeginBuild();
    auto& host = DesktopLayout::BuildLayer(world, "StartLayer", DesktopLayout::kTaskBarOrder + 1);
    auto& start = host.AddComponent<StartMenu>();
    start.taskBar = setup.taskBar;
    start.progress = setup.progress;
    start.levelIds = setup.levelIds;
    // Kept beyond Build because ShowLevelList makes new entries at each opening.
    start.itemSprite = sprites.button;
    const float viewH = DesktopLayout::kViewHeight, barH = DesktopLayout::kTaskBarHeight;

    // The hit areas over what the task bar draws: 开始 at its left, the speaker in its tray.
    auto& startButton = Child(host, "StartButton");
    // These positions have to match where the task bar draws its button and speaker; moving either
    // there means moving the area here.
    Place(startButton, 6.f, viewH - 42.f, 112.f, 36.f);
    Fill(startButton, nullptr, kClear);
    startButton.AddComponent<eng::Button>().onClick.AddListener(
        eng::Delegate<>(&start, &StartMenu::OnStartButton));
    startButton.AddComponent<StartRightClick>().start = &start;
    auto& speaker = Child(host, "Speaker");
    Place(speaker, 1788.f, viewH - 42.f, 34.f, 36.f);
    Fill(speaker, nullptr, kClear);
    auto& speakerButton = speaker.AddComponent<eng::Button>();
    auto& cross = Child(speaker, "Muted");
    Place(cross, 14.f, 16.f, 18.f, 18.f);
    Text(cross, "×", 18.f, glm::vec4(0.8f, 0.f, 0.f, 1.f), eng::TextAlignH::Center).raycastTarget =
        false;
    // Hidden until VolumeControl::Apply finds the sound muted.
    cross.SetActive(false);

    // The menu itself.
    const float menuH = 5.f * kItemHeight + 16.f;
    // Five entries of 34 and 16 spare units make 186; placing the top at viewH - barH - menuH
    // rests the menu on the task bar.
    auto& menu = Popup(world, "StartMenu", 4.f, viewH - barH - menuH, kMenuWidth, menuH, sprites);
    auto& band = Child(menu, "Band");
    Place(band, 3.f, 3.f, kBand, menuH - 6.f);
    Fill(band, nullptr, kNavy, false);
    auto& bandText = Child(band, "Text");
    Inset(bandText, 0.f, 0.f, 0.f, 8.f);
    Text(bandText, "老\n爷\n机", 17.f, kWhite, eng::TextAlignH::Center, eng::TextAlignV::Bottom);
    // Entries begin at 34, just right of the band, and are 213 wide, ending at 247 of 250 so that
    // the frame stays visible.
    const float x = kBand + 4.f, w = kMenuWidth - kBand - 7.f;
    auto& cont = Item(menu, "Continue", "继续", x, 4.f, w, sprites.button);
    auto& choose =
        Item(menu, "ChooseLevel", "选择关卡", x, 4.f + kItemHeight, w, sprites.button, true);
    auto& sound = Item(menu, "Sound", "声音", x, 4.f + 2.f * kItemHeight, w, sprites.button);
    auto& aboutItem =
        Item(menu, "About", "关于老爷机", x, 4.f + 3.f * kItemHeight, w, sprites.button);
    auto& rule = Child(menu, "Rule");
    // The last entry is pushed down eight units to make room for this line: the fourth ends at
    // 140, the line covers 143 to 145 and the shut-down entry starts at 148.
    Place(rule, x + 4.f, 4.f + 4.f * kItemHeight + 3.f, w - 8.f, 2.f);
    Edge(rule, Side::Top, 1.f, 0.f, kShadow);
    Edge(rule, Side::Bottom, 1.f, 0.f, kLight);
    auto& shut =
        Item(menu, "ShutDown", "关机…", x, 4.f + 4.f * kItemHeight + 8.f, w, sprites.button);
    start.menu = &menu;
    // OnStartButton goes by whether the menu is active when the click arrives. If the press on the
    // button had already hidden the menu, that click would open it again, so the button is named
    // as its opener.
    menu.GetComponent<IfClickNotThisHidden>()->opener = &startButton.transform();
    start.continueButton = &cont;
    start.continueText = cont.gameObject().Find("Text")->GetComponent<eng::Label>();
    cont.onClick.AddListener(eng::Delegate<>(&start, &StartMenu::Continue));
    choose.onClick.AddListener(eng::Delegate<>(&start, &StartMenu::ShowLevelList));
    sound.onClick.AddListener(eng::Delegate<>(&start, &StartMenu::OpenSound));
    aboutItem.onClick.AddListener(eng::Delegate<>(&start, &StartMenu::OpenAbout));
    shut.onClick.AddListener(eng::Delegate<>(&start, &StartMenu::AskShutDown));

    // The level list: filled each time it opens. Part of the menu, so that a press on it is
    // a press on the menu; Esc folds it first.
    auto& list = Child(menu, "LevelList");
    // Position and height are only provisional; ShowLevelList sets both from the number of levels.
    // The left edge overlaps the menu by four units, leaving no gap between them.
    Place(list, kMenuWidth - 4.f, 0.f, 170.f, 40.f);
    Fill(list, sprites.panel, kGrey);
    Bevel(list, true, sprites.panel);
    list.AddComponent<CloseOnEscape>();
    list.SetActive(false);
    // Entries get a parent of their own, so ShowLevelList can destroy all its children without
    // touching the list's frame.
    auto& items = Child(list, "Items");
    items.rectTransform()->StretchToParent();
    start.levelList = &list;
    start.levelListItems = &items;

    // 关于老爷机.
    eng::GameObject* body = nullptr;
    auto& about = Window(world, "AboutDialog", " 关于老爷机", 440.f, 300.f, sprites, body);
    auto& aboutText = Child(*body, "Text");
    Place(aboutText, 24.f, 50.f, 392.f, 190.f);
    Text(aboutText,
         "老爷机　版本 " + setup.version +
             "\n\n一台上了年纪的电脑，一堆不肯好好运行的老游戏。"
             "\n本游戏为原创作品，人物、对话、论坛与图画均为虚构。"
             "\n\n制作：老爷机开发组"
             "\n美术、声音与文字：开发组自己动手",
         kTextSize, kBlack, eng::TextAlignH::Left, eng::TextAlignV::Top);
    auto& aboutOk = PushButton(*body, "OkButton", "确定", 176.f, 252.f, 88.f, 30.f, sprites.button);
    aboutOk.onClick.AddListener(eng::Delegate<>(&about, &ShellWindow::Close));
    start.about = &about;

    // 关机 asks first.
    auto& ask = Window(world, "ShutDownDialog", " 关机", 360.f, 170.f, sprites, body);
    auto& question = Child(*body, "Text");
    Place(question, 20.f, 50.f, 320.f, 60.f);
    Text(question, "确定要关机吗？", kTextSize, kBlack, eng::TextAlignH::Center);
    auto& yes = PushButton(*body, "OkButton", "确定", 80.f, 122.f, 88.f, 30.f, sprites.button);
    auto& no = PushButton(*body, "CancelButton", "取消", 192.f, 122.f, 88.f, 30.f, sprites.button);
    yes.onClick.AddListener(eng::Delegate<>(&start, &StartMenu::ConfirmShutDown));
    // Cancelling goes through the dialog's Close, the same path as × and Esc, while confirming
    // goes to the start menu.
    no.onClick.AddListener(eng::Delegate<>(&ask, &ShellWindow::Close));
    start.shutDownAsk = &ask;

    // The screen after shutting down: above everything, taking every press.
    auto& screenLayer = DesktopLayout::BuildLayer(world, "ShutDownScreen", 5000);
    auto& screen = Child(screenLayer, "Screen");
    screen.rectTransform()->StretchToParent();
    Fill(screen, nullptr, kBlack);
    auto& bye = Child(screen, "Text");
    bye.rectTransform()->StretchToParent();
    Text(bye, "现在可以放心地关掉电源了。\n\n（刷新页面即可重新开机）", 30.f,
         glm::vec4(1.f, 0.6f, 0.1f, 1.f), eng::TextAlignH::Center);
    screen.SetActive(false);
    start.shutDownScreen = &screen;

    // The volume pop-up above the tray.
    const float vw = 200.f, vh = 150.f;
    // The speaker's centre is at 1788 + 17 = 1805; the pop-up is centred on it and then shifted 60
    // to the left, covering 1645 to 1845.
    auto& pop =
        Popup(world, "VolumePopup", 1805.f - vw * 0.5f - 60.f, viewH - barH - vh, vw, vh, sprites);
    auto& caption = Child(pop, "Caption");
    Place(caption, 14.f, 8.f, 120.f, 28.f);
    Text(caption, "音量", kTextSize, kBlack);
    auto& value = Child(pop, "Value");
    Place(value, vw - 64.f, 8.f, 50.f, 28.f);
    auto& valueLabel = Text(value, "100", kTextSize, kBlack, eng::TextAlignH::Right);
    auto& track = Child(pop, "Slider");
    // The track is 30 high and the groove only 6, centred in it, so the area to press is much
    // taller than the line that is seen.
    Place(track, 18.f, 48.f, vw - 36.f, 30.f);
    Fill(track, nullptr, kClear);
    auto& groove = Child(track, "Groove");
    Place(groove, 0.f, 12.f, vw - 36.f, 6.f);
    Fill(groove, nullptr, kWhite, false);
    Bevel(groove, false);
    auto& handle = Child(track, "Handle");
    handle.rectTransform()->SetSizeDelta({14.f, 28.f});
    Fill(handle, sprites.button, kGrey, false);
    Bevel(handle, true, sprites.button);
    auto& slider = track.AddComponent<eng::Slider>();
    slider.SetTargetGraphic(nullptr);
    slider.SetHandle(handle.rectTransform());
    // The toggle sits on the whole row, so the caption's area belongs to it as well as the small
    // box.
    auto& muteRow = Child(pop, "Mute");
    Place(muteRow, 16.f, 96.f, vw - 32.f, 30.f);
    Fill(muteRow, nullptr, kClear);
    auto& box = Child(muteRow, "Box");
    Place(box, 0.f, 6.f, 18.f, 18.f);
    Fill(box, sprites.checkBox, kWhite, false);
    Bevel(box, false, sprites.checkBox);
    auto& mark = Child(box, "Checkmark");
    Place(mark, 2.f, 2.f, 14.f, 14.f);
    auto& markImage = Fill(mark, sprites.checkMark, kBlack, false);
    auto& muteText = Child(muteRow, "Label");
    Place(muteText, 28.f, 0.f, vw - 60.f, 30.f);
    Text(muteText, "静音", kTextSize, kBlack);
    auto& mute = muteRow.AddComponent<eng::Toggle>();
    mute.SetCheckmark(&markImage);

    pop.GetComponent<IfClickNotThisHidden>()->opener = &speaker.transform();
    auto& volume = host.AddComponent<VolumeControl>();
    // Every handle is filled in here because Start reads them to attach its listeners.
    volume.popup = &pop;
    volume.slider = &slider;
    volume.muteBox = &mute;
    volume.valueText = &valueLabel;
    volume.mutedMark = &cross;
    volume.progress = setup.progress;
    // The control stays on the always active layer: the remembered volume applies at start.
    start.volume = &volume;
    speakerButton.onClick.AddListener(eng::Delegate<>(&volume, &VolumeControl::Toggle));

    // The desktop's own menu, in the icon menu's look.
    auto& deskPop = Popup(world, "DesktopMenu", 0.f, 0.f, 150.f, 2.f * 32.f + 10.f, sprites);
    deskPop.rectTransform()->SetPivot({0.f, 1.f});
    auto& refresh = Item(deskPop, "Refresh", "刷新", 3.f, 4.f, 144.f, sprites.button);
    // Item makes entries 34 high; this menu uses 32, so both are resized afterwards.
    refresh.gameObject().rectTransform()->SetSizeDelta({144.f, 32.f});
    auto& props = Item(deskPop, "Properties", "属性", 3.f, 38.f, 144.f, sprites.button);
    props.gameObject().rectTransform()->SetSizeDelta({144.f, 32.f});
    // The entry is shown but cannot be pressed, and no listener is attached to it; the grey
    // caption makes that visible.
    props.SetInteractable(false);
    props.gameObject().Find("Text")->GetComponent<eng::Label>()->color = kGreyText;
    auto& desktopMenu = host.AddComponent<DesktopMenu>();
    desktopMenu.popup = &deskPop;
    if (setup.iconArea) desktopMenu.iconArea = &setup.iconArea->gameObject();
    refresh.onClick.AddListener(eng::Delegate<>(&desktopMenu, &DesktopMenu::Refresh));
    if (setup.wallpaper)
        setup.wallpaper->OnPointerDownEvent().Add(
            eng::Delegate<eng::PointerEventData&>(&desktopMenu, &DesktopMenu::OnWallpaperPress));

    // Closes the build begun at the top, after the last handle and listener are in place; anything
    // added to Build belongs before it.
    world.EndBuild(host);
    return start;
}

}  // namespace game
