#include <gtest/gtest.h>

#include "UiFixture.hpp"

using namespace eng;
using namespace eng::testui;

namespace {

std::vector<std::string> events;

// Writes "name:Event:button" for every pointer event it receives.
class Probe : public Component,
              public PointerDownHandler,
              public PointerUpHandler,
              public PointerClickHandler,
              public PointerEnterHandler,
              public PointerExitHandler,
              public DeselectHandler {
public:
    void OnPointerDown(PointerEventData& e) override { Add("Down", e); }
    void OnPointerUp(PointerEventData& e) override { Add("Up", e); }
    void OnPointerClick(PointerEventData& e) override { Add("Click", e); }
    void OnPointerEnter(PointerEventData&) override {
        events.push_back(gameObject().name() + ":Enter");
    }
    void OnPointerExit(PointerEventData&) override {
        events.push_back(gameObject().name() + ":Exit");
    }
    void OnDeselect() override { events.push_back(gameObject().name() + ":Deselect"); }

private:
    void Add(const char* what, PointerEventData& e) {
        events.push_back(gameObject().name() + ":" + what + ":" + std::to_string(e.buttonNumber()));
    }
};

// A probe that can also be dragged.
class DragProbe : public Probe, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override {
        events.push_back(gameObject().name() + ":BeginDrag");
    }
    void OnDrag(PointerEventData& e) override { dragged += e.delta; }
    void OnEndDrag(PointerEventData&) override {
        events.push_back(gameObject().name() + ":EndDrag");
    }
    glm::vec2 dragged{0.f};
};

// Only clicks (so presses bubble past it to whoever handles downs).
class ClickOnly : public Component, public PointerClickHandler {
public:
    void OnPointerClick(PointerEventData& e) override {
        events.push_back(gameObject().name() + ":Click:" + std::to_string(e.buttonNumber()));
    }
};

using Events = std::vector<std::string>;

}  // namespace

// Tree: layer > panel (Probe) > label (image, no handler); other (Probe) beside it.
class PointerEventTest : public ::testing::Test {
protected:
    void SetUp() override { events.clear(); }
    UiWorld ui;
    TestDriver& d = ui.driver;
    GameObject& layer = ui.Layer("layer", 0);
    GameObject& panel = ui.Box("panel", layer, 400, 400, 200, 200);
    GameObject& label = ui.Box("label", panel, 400, 400, 50, 50);
    GameObject& other = ui.Box("other", layer, 800, 400, 200, 200);
    Probe& panelProbe = panel.AddComponent<Probe>();
    Probe& otherProbe = other.AddComponent<Probe>();
    glm::vec2 onLabel{400, 400}, onOther{800, 400}, nowhere{1500, 1000};
};

TEST_F(PointerEventTest, ClickNeedsPressAndReleaseOnTheSameElement) {
    d.Move(nowhere);
    events.clear();
    d.Press(onLabel);
    d.Release(onOther);  // the release lands elsewhere: no click
    d.Press(onOther);
    d.Release(onOther);
    EXPECT_EQ(events, (Events{"panel:Enter", "panel:Down:0", "panel:Exit", "other:Enter",
                              "panel:Up:0", "other:Down:0", "other:Up:0", "other:Click:0"}));
}

TEST_F(PointerEventTest, ButtonNumbersAndBubblingToNearestHandler) {
    struct Case {
        PointerButton button;
        const char* expectedClick;
    } cases[] = {{PointerButton::Left, "panel:Click:0"},
                 {PointerButton::Right, "panel:Click:1"},
                 {PointerButton::Middle, "panel:Click:2"}};
    d.Move(onLabel);
    for (auto& c : cases) {
        events.clear();
        d.Click(onLabel, c.button);  // the label has no handler: its parent gets the events
        ASSERT_EQ(events.size(), 3u);
        EXPECT_EQ(events[2], c.expectedClick);
    }
    // A touch counts as the left button, with enter on press and exit on release.
    events.clear();
    d.Tap(onOther);
    EXPECT_EQ(events,
              (Events{"other:Enter", "other:Down:0", "other:Up:0", "other:Click:0", "other:Exit"}));
}

TEST_F(PointerEventTest, ClickHandlerAboveADownHandlerStillClicksWhenAlone) {
    // On `solo`, only a click handler: a press and release on it clicks it.
    auto& solo = ui.Box("solo", layer, 1200, 400, 100, 100);
    solo.AddComponent<ClickOnly>();
    d.Click({1200, 400});
    EXPECT_EQ(events, (Events{"solo:Click:0"}));
}

TEST_F(PointerEventTest, DragDeliversDeltasAndAClickOnlyIfReleasedOnThePressTarget) {
    auto& handle = ui.Box("handle", layer, 400, 800, 100, 100);
    auto& probe = handle.AddComponent<DragProbe>();
    d.Drag({400, 800}, {430, 810}, 5);  // stays on the handle
    EXPECT_EQ(events, (Events{"handle:Enter", "handle:Down:0", "handle:BeginDrag", "handle:Up:0",
                              "handle:Click:0", "handle:EndDrag"}));
    EXPECT_NEAR(probe.dragged.x, 30, 1e-3);
    EXPECT_NEAR(probe.dragged.y, 10, 1e-3);
    events.clear();
    d.Drag({430, 810}, {700, 810}, 5);  // ends off it: no click
    EXPECT_EQ(events, (Events{"handle:Down:0", "handle:Exit", "handle:BeginDrag", "handle:Up:0",
                              "handle:EndDrag"}));
}

// However slowly the pointer moves, the drag adds up to the whole way from the press: the
// steps below the drag threshold are not lost.
TEST_F(PointerEventTest, ADragFollowsThePointerFromThePress) {
    auto& handle = ui.Box("handle", layer, 400, 800, 100, 100);
    auto& probe = handle.AddComponent<DragProbe>();
    struct Case {
        glm::vec2 by;
        int steps;
    };
    for (const Case& c : {Case{{12, 0}, 12}, Case{{-7, 9}, 40}, Case{{30, -20}, 3}, Case{{4, 3}, 1},
                          Case{{40, 0}, 160}}) {
        probe.dragged = {0, 0};
        d.Drag({400, 800}, glm::vec2(400, 800) + c.by, c.steps);
        EXPECT_NEAR(probe.dragged.x, c.by.x, 1e-3) << c.steps << " steps";
        EXPECT_NEAR(probe.dragged.y, c.by.y, 1e-3) << c.steps << " steps";
    }
}

TEST_F(PointerEventTest, DragOnAParentCancelsTheChildsClick) {
    // The child takes presses; its parent is the drag handler (a window dragged by its title).
    auto& window = ui.Box("window", layer, 1200, 800, 300, 200);
    window.AddComponent<DragProbe>();
    auto& button = ui.Box("button", window, 1200, 800, 100, 50);
    button.AddComponent<Probe>();
    d.Move({1200, 800});
    events.clear();
    d.Drag({1200, 800}, {1220, 800}, 4);
    EXPECT_EQ(events,
              (Events{"button:Down:0", "window:BeginDrag", "button:Up:0", "window:EndDrag"}));
}

TEST_F(PointerEventTest, PressActionFiresOncePerPrimaryPressBeforeTheUi) {
    auto& es = d.events();
    int fired = 0;
    glm::vec2 seen{0.f};
    es.pressAction += Delegate<>([&] {
        ++fired;
        seen = es.pointerPosition();
        events.push_back("press");
    });
    d.Click(onLabel);
    d.Click(onLabel, PointerButton::Right);  // not the primary button
    d.Click(nowhere);                        // fires even when nothing is hit
    d.Tap(onOther);                          // a finger counts
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(seen, onOther);
    EXPECT_EQ(events[1], "press") << "before the UI's own down event";
    EXPECT_EQ(events[2], "panel:Down:0");
}

TEST_F(PointerEventTest, SelectionClearedByAPressElsewhere) {
    auto& es = d.events();
    es.SetSelected(&panel);
    d.Click(onLabel);  // inside the selection: kept
    EXPECT_EQ(es.currentSelected(), &panel);
    events.clear();
    d.Click(nowhere);
    EXPECT_EQ(es.currentSelected(), nullptr);
    EXPECT_EQ(events, (Events{"panel:Exit", "panel:Deselect"}));
}

TEST_F(PointerEventTest, HandlerDestroyingItsObjectMidClickIsSafe) {
    struct Killer : Component, PointerDownHandler {
        void OnPointerDown(PointerEventData&) override { world().Destroy(&gameObject()); }
    };
    auto& doomed = ui.Box("doomed", layer, 1200, 800, 100, 100);
    doomed.AddComponent<Killer>();
    d.Click({1200, 800});
    d.Click({1200, 800});
    EXPECT_EQ(ui.world.Find("doomed"), nullptr);
}

TEST_F(PointerEventTest, ClickOnTellsWhenSomethingCoversTheTarget) {
    EXPECT_TRUE(d.ClickOn(label)) << "a child of the target counts as the target";
    EXPECT_EQ(events.back(), "panel:Click:0");
    auto& cover = ui.Box("cover", layer, 800, 400, 50, 50);  // over `other`, drawn after it
    EXPECT_FALSE(d.ClickOn(other));
    EXPECT_TRUE(Log::Contains("'layer/cover' is on top"));
    cover.SetActive(false);
    EXPECT_TRUE(d.ClickOn(other));
}
