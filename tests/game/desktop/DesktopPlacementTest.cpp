/*
 * Checks where desktop rects end up when they are placed, dragged or popped up near the screen's
 * edges. One table feeds rects straight to the two adjusting functions, another drags the property
 * dialog by its title bar and compares its corner before and after the release. The remaining
 * tests cover the corner helpers, a window taller than the screen, and the menu and dialog opening
 * at the pointer. Coordinates have y growing upwards, and the bottom safety band counts as
 * occupied when a rect must be shown fully.
 */
#include <gtest/gtest.h>

#include "DesktopScene.hpp"
#include "engine/ui/Image.hpp"
#include "game/desktop/DraggableUI.hpp"

using namespace gametest;
using game::DesktopManager;
using game::UIAdjustType;

namespace {

// A rect on a full-view layer, placed by its bottom-left corner whatever its pivot.
eng::RectTransform& RectAt(GameFixture& f, eng::GameObject& layer, glm::vec2 size, glm::vec2 pivot,
                           glm::vec2 bottomLeft) {
    auto& go = f.world.CreateObject("Rect", &layer);
    auto* rt = go.rectTransform();
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    // The position is that of the pivot, so the pivot's offset is added to the wanted corner. Size
    // 300 x 200 with pivot (0, 1) and corner (1800, 10) is positioned at (1800, 210).
    rt->SetPosition({bottomLeft + pivot * size, 0.f});
    return *rt;
}

glm::vec2 BottomLeft(const eng::RectTransform& rt) {
    return glm::vec2(DesktopManager::GetRectBottomLeftPosition(rt));
}

// Both from and to are bottom-left corners, so cases with different pivots can be compared
// directly.
struct PlacementCase {
    const char* name;
    bool fully;  // FullyShowAdjust, else PartlyShowAdjust
    glm::vec2 size, pivot, from, to;
};

void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

class DesktopPlacement : public ::testing::TestWithParam<PlacementCase> {};

// Full showing moves the whole rect inside: 300 wide ends at x 1920 - 300 = 1620, and y 10 rises
// to 48. A rect 1200 high cannot fit, so its top is aligned: 1080 - 1200 = -120. Partial showing
// keeps only a strip: off the right edge, 60 stay visible (x 1860), but a rect just 40 wide needs
// no more than its own width (x 1880).
TEST_P(DesktopPlacement, MovesOnlyAsFarAsNeeded) {
    const PlacementCase& c = GetParam();
    GameFixture f;
    auto& rt = RectAt(f, f.Layer("L"), c.size, c.pivot, c.from);
    if (c.fully)
        DesktopManager::FullyShowAdjust(rt);
    else
        DesktopManager::PartlyShowAdjust(rt);
    const glm::vec2 got = BottomLeft(rt);
    EXPECT_FLOAT_EQ(got.x, c.to.x);
    EXPECT_FLOAT_EQ(got.y, c.to.y);
}

// Screen (0, 0) to (1920, 1080), safety edge (60, 48).
INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopPlacement,
    ::testing::Values(
        PlacementCase{"MenuAtBottomRight", true, {300, 200}, {0, 1}, {1800, 10}, {1620, 48}},
        PlacementCase{"WiderThanScreen", true, {2000, 100}, {0.5f, 0.5f}, {100, 500}, {-80, 500}},
        PlacementCase{"TallerThanScreen", true, {300, 1200}, {0, 0}, {50, -300}, {50, -120}},
        PlacementCase{"AboveTopLeft", true, {300, 200}, {0.5f, 0.5f}, {-50, 1000}, {0, 880}},
        PlacementCase{"AlreadyOnScreen", true, {300, 200}, {0, 1}, {700, 300}, {700, 300}},
        PlacementCase{"PartlyOffRight", false, {400, 300}, {0, 1}, {1900, 500}, {1860, 500}},
        PlacementCase{
            "PartlyBelowBottom", false, {400, 300}, {0.5f, 0.5f}, {500, -280}, {500, -236}},
        PlacementCase{"NarrowOffRight", false, {40, 300}, {0, 1}, {1990, 500}, {1880, 500}},
        PlacementCase{"PartlyOffLeft", false, {400, 300}, {1, 0}, {-1000, 500}, {-340, 500}},
        PlacementCase{"PartlyAboveTop", false, {400, 300}, {0, 1}, {300, 1100}, {300, 1032}},
        PlacementCase{"ShortAboveTop", false, {400, 20}, {0, 1}, {300, 1100}, {300, 1060}},
        PlacementCase{"PartlyVisibleStays", false, {400, 300}, {0, 1}, {1700, -200}, {1700, -200}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DesktopPlacementCorners, FromPositionAndLocalRect) {
    GameFixture f;
    auto& layer = f.Layer("L");
    auto& go = f.world.CreateObject("R", &layer);
    auto* rt = go.rectTransform();
    // An off-centre pivot that differs per axis exposes mixed-up axes or signs. The left edge is
    // 500 - 0.25 * 200 = 450 and the bottom 400 - 0.75 * 100 = 325; the centre is (550, 375), not
    // the position. The z of 3 must come through unchanged.
    rt->SetPivot({0.25f, 0.75f});
    rt->SetSizeDelta({200, 100});
    rt->SetPosition({500, 400, 3});
    const std::pair<glm::vec3, glm::vec3> table[] = {
        {DesktopManager::GetRectBottomLeftPosition(*rt), {450, 325, 3}},
        {DesktopManager::GetRectBottomRightPosition(*rt), {650, 325, 3}},
        {DesktopManager::GetRectTopLeftPosition(*rt), {450, 425, 3}},
        {DesktopManager::GetRectTopRightPosition(*rt), {650, 425, 3}},
        {DesktopManager::GetCentrePosition(*rt), {550, 375, 3}},
    };
    for (auto& [got, want] : table) {
        EXPECT_FLOAT_EQ(got.x, want.x);
        EXPECT_FLOAT_EQ(got.y, want.y);
        EXPECT_FLOAT_EQ(got.z, want.z);
    }
}

// ---- dragging the property dialog by its title bar -----------------------------------------

struct DragCase {
    const char* name;
    UIAdjustType type;
    glm::vec2 dropTopLeft;  // where the drag alone puts the window's top-left corner
    glm::vec2 endTopLeft;   // after the correction at drag end
};

void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

// The type decides which rect is corrected and how far. With fullyDraggable the whole title bar
// must be visible, so x 1700 becomes 1920 - 496 = 1424. With fullyTarget the whole window must be,
// giving 1920 - 500 = 1420, and a top of 300 is lifted to 48 + 600 = 648. With partlyDraggable a
// strip of the bar is enough, so x 1700 stays.
class DesktopDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(DesktopDrag, FollowsThePointerThenCorrects) {
    const DragCase& c = GetParam();
    DesktopScene s;
    auto& window = *s.parts.property->rectTrans;
    auto* handle = s.parts.property->gameObject().FindDeep("TitleBar");
    ASSERT_NE(handle, nullptr);
    handle->GetComponent<game::DraggableUI>()->AdjustType = c.type;
    s.parts.property->Show();
    s.driver.Frames(1);
    const glm::vec2 start = glm::vec2(DesktopManager::GetRectTopLeftPosition(window));
    // 250 is half the dialog's width, and -19 lies midway between the bar's edges at -4 and -34.
    const glm::vec2 grab = start + glm::vec2(250, -19);  // on the title bar, beside the title
    // Makes sure the press will land on the handle; a grab on anything else would make the rest
    // meaningless.
    ASSERT_EQ(s.driver.HitNames(grab).front(), "TitleBar");
    // The window moves by as much as the pointer does, so the wanted shift of the corner is added
    // to the grab point.
    const glm::vec2 drop = grab + (c.dropTopLeft - start);

    s.driver.Press(grab);
    for (int i = 1; i <= 8; ++i) {
        s.driver.Move(grab + (drop - grab) * (float(i) / 8.f));
        // The last step puts the pointer exactly on the drop point with the button still down, so
        // the window may still hang off the screen here.
        if (i == 8) {
            const glm::vec2 mid = glm::vec2(DesktopManager::GetRectTopLeftPosition(window));
            EXPECT_NEAR(mid.x, c.dropTopLeft.x, 0.01f) << "no correction while dragged";
            EXPECT_NEAR(mid.y, c.dropTopLeft.y, 0.01f);
        }
    }
    // The release ends the drag, and the corner read after it must be the corrected one.
    s.driver.Release(drop);
    const glm::vec2 end = glm::vec2(DesktopManager::GetRectTopLeftPosition(window));
    EXPECT_NEAR(end.x, c.endTopLeft.x, 0.01f);
    EXPECT_NEAR(end.y, c.endTopLeft.y, 0.01f);
}

// The dialog is 500 x 600; its title bar spans x 4..496 and y -4..-34 from the top-left corner.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopDrag,
    ::testing::Values(
        DragCase{"PlainMove", UIAdjustType::fullyDraggable, {900, 900}, {900, 900}},
        DragCase{"HandleBackOnScreen", UIAdjustType::fullyDraggable, {1700, 800}, {1424, 800}},
        DragCase{"HandleStripStays", UIAdjustType::partlyDraggable, {1700, 800}, {1700, 800}},
        DragCase{"WindowBackOnScreen", UIAdjustType::fullyTarget, {1700, 800}, {1420, 800}},
        DragCase{"WindowLiftedAboveBand", UIAdjustType::fullyTarget, {600, 300}, {600, 648}},
        DragCase{"HandleVisibleWindowLow", UIAdjustType::fullyDraggable, {600, 300}, {600, 300}},
        DragCase{"StripAtBottomRight", UIAdjustType::partlyDraggable, {1900, 40}, {1856, 68}},
        DragCase{"HandleOffTopLeft", UIAdjustType::fullyDraggable, {-300, 1200}, {-4, 1084}}),
    [](const auto& info) { return std::string(info.param.name); });

// With its top at 1080 the window's bottom lies at 1080 - 1300 = -220, so it cannot clear the
// bottom band as well. The top has to win, both at the start and after a drag.
TEST(DesktopDragHandle, WholeWindowTallerThanScreenEndsAtTheTop) {
    GameFixture f;
    auto& layer = f.Layer("L");
    f.world.BeginBuild();
    auto& window = f.world.CreateObject("Window", &layer);
    window.rectTransform()->SetSizeDelta({400, 1300});
    window.rectTransform()->SetPosition({800, 500, 0});
    window.AddComponent<eng::Image>();
    auto& bar = f.world.CreateObject("Bar", &window);
    bar.rectTransform()->SetSizeDelta({400, 40});
    bar.rectTransform()->SetAnchoredPosition({0, 300});
    auto& picture = bar.AddComponent<eng::Image>();
    // Gives the bar a picture with pixels to read, which raises its hit threshold to 0.1. The
    // other object has an image without a sprite, and its threshold stays 0.
    picture.sprite = eng::Sprite::Solid("bar", 8, 8, {0, 0, 128, 255});
    auto& drag = bar.AddComponent<game::DraggableUI>();
    drag.DragTargetRect = window.rectTransform();
    drag.AdjustType = UIAdjustType::fullyTarget;
    // Has neither a drag target nor a sprite set, so it also shows that the component copes with
    // bare defaults in the first frame.
    auto& plain = f.world.CreateObject("Plain", &layer);
    plain.AddComponent<eng::Image>();
    plain.AddComponent<game::DraggableUI>();
    f.world.EndBuild(layer);
    f.driver.Frames(1);
    EXPECT_FLOAT_EQ(picture.alphaHitTestMinimumThreshold, 0.1f) << "a readable picture";
    EXPECT_FLOAT_EQ(plain.GetComponent<eng::Image>()->alphaHitTestMinimumThreshold, 0.f);
    EXPECT_FLOAT_EQ(DesktopManager::GetRectTopLeftPosition(*window.rectTransform()).y, 1080.f)
        << "kept on screen from its first frame";

    const glm::vec2 grab = f.driver.ScreenPointOf(bar);
    // Pulls the window past the left edge and 200 down from the top. The correction at the end
    // brings the left side to 0 and the top back to 1080.
    f.driver.Drag(grab, grab + glm::vec2(-900, -200));
    const glm::vec3 tl = DesktopManager::GetRectTopLeftPosition(*window.rectTransform());
    EXPECT_FLOAT_EQ(tl.x, 0.f);
    EXPECT_FLOAT_EQ(tl.y, 1080.f);
}

TEST(DesktopPopUps, MenuAndDialogOpenAtThePointerAndStayOnScreen) {
    DesktopScene s;
    game::App* a = s.Icon(0);
    // The middle row needs correcting: from (1850, 60) the dialog goes to 1920 - 500 = 1420 and 48
    // + 600 = 648, while the smaller menu moves less. The other rows fit as they are, so the
    // corner stays at the pointer.
    struct Case {
        glm::vec2 pointer, menuTopLeft, dialogTopLeft;
    } table[] = {
        {{400, 700}, {400, 700}, {400, 700}},
        {{1850, 60}, {1770, 120}, {1420, 648}},
        {{10, 1075}, {10, 1075}, {10, 1075}},
    };
    for (const Case& c : table) {
        // Neither call below is given a position; both take it from where the pointer is now.
        s.driver.Move(c.pointer);
        s.desk->ShowClickMenu(a);
        EXPECT_TRUE(s.MenuOpen());
        glm::vec2 got = glm::vec2(DesktopManager::GetRectTopLeftPosition(*s.parts.menu->rectTrans));
        EXPECT_FLOAT_EQ(got.x, c.menuTopLeft.x);
        EXPECT_FLOAT_EQ(got.y, c.menuTopLeft.y);
        // Opening the dialog must also close the menu. The dialog is left open between rows, so
        // later rows check that one already showing moves to the new pointer position.
        s.desk->ShowProperty(a);
        EXPECT_FALSE(s.MenuOpen());
        EXPECT_TRUE(s.DialogOpen());
        got = glm::vec2(DesktopManager::GetRectTopLeftPosition(*s.parts.property->rectTrans));
        EXPECT_FLOAT_EQ(got.x, c.dialogTopLeft.x);
        EXPECT_FLOAT_EQ(got.y, c.dialogTopLeft.y);
    }
}

}  // namespace
