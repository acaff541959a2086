/*
 * Drives a button with simulated pointer input and checks its clicks, its selection and its tint.
 * A ButtonScene sets up the world, registers a counting listener and runs one frame; the tests
 * then act through the TestDriver, or call the button directly, and compare the click count, the
 * event system's selection or the colour of the button's image. Interactivity is switched off both
 * on the button and through a fade group on its parent panel, which must have the same effect on
 * clicks.
 */
#include <functional>

#include "WidgetFixture.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/widgets/Button.hpp"

using namespace eng;
using namespace eng::testwidgets;

namespace {

// layer > panel > button (centre 500,500); `other` beside it; nothing at `empty`.
struct ButtonScene {
    // The order of the members matters: each reference is initialised from ones declared above it,
    // starting with the world.
    WidgetWorld ui;
    TestDriver& d = ui.driver;
    GameObject& layer = ui.Layer("layer", 0);
    GameObject& panel = ui.Box("panel", layer, 600, 500, 600, 300);
    GameObject& buttonObj = ui.Box("button", panel, 500, 500, 200, 80);
    GameObject& other = ui.Box("other", panel, 800, 500, 100, 80);
    Button& button = buttonObj.AddComponent<Button>();
    int clicks = 0;
    glm::vec2 on{500, 500}, onOther{800, 500}, empty{1500, 900};

    ButtonScene() {
        // The listener holds a pointer to this scene, so the scene must stay where it was built
        // and outlive its input.
        button.onClick.AddListener(Delegate<>([this] { ++clicks; }));
        d.Frames(1);
    }
};

}  // namespace

TEST(WidgetButton, ClicksOnlyOnALeftPressAndReleaseOnAnInteractableButton) {
    struct Case {
        const char* what;
        std::function<void(ButtonScene&)> act;
        int clicks;
        bool selected;  // the button is the event system's selection afterwards
    } cases[] = {
        {"press and release on it", [](ButtonScene& s) { s.d.Click(s.on); }, 1, true},
        {"released on another element",
         [](ButtonScene& s) {
             // The press alone selects the button; the release elsewhere costs the click but not
             // the selection.
             s.d.Press(s.on);
             s.d.Release(s.onOther);
         },
         0, true},
        {"released on empty space",
         [](ButtonScene& s) {
             s.d.Press(s.on);
             s.d.Release(s.empty);
         },
         0, true},
        {"pressed elsewhere, released on it",
         [](ButtonScene& s) {
             // The selection is decided by the press as well, so releasing on the button neither
             // clicks nor selects it.
             s.d.Press(s.onOther);
             s.d.Release(s.on);
         },
         0, false},
        {"right button", [](ButtonScene& s) { s.d.Click(s.on, PointerButton::Right); }, 0, false},
        {"a finger's tap", [](ButtonScene& s) { s.d.Tap(s.on); }, 1, true},
        {"not interactable",
         [](ButtonScene& s) {
             s.button.SetInteractable(false);
             s.d.Click(s.on);
         },
         0, false},
        {"inside a fade group that is not interactable",
         [](ButtonScene& s) {
             // The group sits on the parent panel, so the button is gated from above while its own
             // interactable flag stays on.
             s.panel.AddComponent<FadeGroup>().interactable = false;
             s.d.Click(s.on);
         },
         0, false},
        {"a disabled fade group does not gate",
         [](ButtonScene& s) {
             auto& g = s.panel.AddComponent<FadeGroup>();
             g.interactable = false;
             g.SetEnabled(false);
             s.d.Click(s.on);
         },
         1, true},
        {"clicked twice, then elsewhere (the selection moves away)",
         [](ButtonScene& s) {
             s.d.Click(s.on);
             s.d.Click(s.on);
             // This press hits nothing and clears the selection, while the two earlier clicks
             // still count.
             s.d.Click(s.empty);
         },
         2, false},
    };
    for (auto& c : cases) {
        // A new scene for each case keeps a fade group, a flag or a selection from leaking into
        // the next one.
        ButtonScene s;
        c.act(s);
        EXPECT_EQ(s.clicks, c.clicks) << c.what;
        EXPECT_EQ(s.d.events().currentSelected() == &s.buttonObj, c.selected) << c.what;
    }
}

TEST(WidgetButton, ListenersCanBeRemovedAndCodeCanPress) {
    ButtonScene s;
    struct Owner : Component {
        int hits = 0;
        void Hit() { ++hits; }
    };
    auto& owner = s.other.AddComponent<Owner>();
    s.button.onClick.AddListener(Delegate<>(&owner, &Owner::Hit));
    s.d.Click(s.on);
    EXPECT_EQ(s.clicks, 1);
    EXPECT_EQ(owner.hits, 1);

    // A newly built Delegate removes the listener, so a match is made on the object and method,
    // not on the instance that was added. The scene's own counter stays registered.
    s.button.onClick.RemoveListener(Delegate<>(&owner, &Owner::Hit));
    s.d.Click(s.on);
    EXPECT_EQ(s.clicks, 2);
    EXPECT_EQ(owner.hits, 1);

    // Press runs the same listeners without any pointer input and returns whether the press was
    // accepted.
    EXPECT_TRUE(s.button.Press());
    EXPECT_EQ(s.clicks, 3);
    s.button.SetInteractable(false);
    EXPECT_FALSE(s.button.Press()) << "code presses respect interactable too";
    s.button.SetInteractable(true);

    // This drops the scene's counting listener too, so neither the click nor the Press below can
    // move `clicks` from 3.
    s.button.onClick.RemoveAllListeners();
    EXPECT_EQ(s.button.onClick.ListenerCount(), 0u);
    s.d.Click(s.on);
    s.button.Press();
    EXPECT_EQ(s.clicks, 3);
}

TEST(WidgetButton, StateTintsMultiplyTheBaseColourAndColoursSetByCodeStay) {
    ButtonScene s;
    auto& image = *s.buttonObj.GetComponent<Image>();
    const glm::vec4 base{0.5f, 1.f, 0.8f, 1.f};
    s.button.SetBaseColor(base);
    const ColorBlock& k = s.button.colors;
    // The product is taken channel by channel, and it shows right after SetBaseColor, without a
    // frame in between.
    EXPECT_EQ(image.color, base * k.normal);

    s.d.Move(s.on);
    EXPECT_EQ(s.button.state(), SelectableState::Highlighted);
    EXPECT_EQ(image.color, base * k.highlighted);
    s.d.Press(s.on);
    EXPECT_EQ(image.color, base * k.pressed);
    s.d.Release(s.on);
    // The click has also selected the button, yet the tint follows the pointer: highlighted while
    // it is over the button, normal once it leaves.
    EXPECT_EQ(image.color, base * k.highlighted);
    s.d.Move(s.empty);
    EXPECT_EQ(image.color, base * k.normal);

    // A fade group turning interaction off shows as disabled by the next frame, with no event.
    auto& fade = s.panel.AddComponent<FadeGroup>();
    fade.interactable = false;
    s.d.Frames(1);
    EXPECT_EQ(image.color, base * k.disabled);
    fade.interactable = true;
    s.d.Frames(1);
    EXPECT_EQ(image.color, base * k.normal);

    // Game code paints the graphic directly: that colour becomes the base and is only tinted.
    const glm::vec4 red{1.f, 0.f, 0.f, 1.f};
    image.color = red;
    // The write above goes past the button, so a frame runs before the pointer moves and the next
    // tint is applied.
    s.d.Frames(1);
    EXPECT_EQ(image.color, red);
    s.d.Move(s.on);
    EXPECT_EQ(image.color, red * k.highlighted);
    EXPECT_EQ(s.button.baseColor(), red);
    s.d.Move(s.empty);
    // The normal tint is back on a red base. Getting plain red needs that tint to be 1 in red and
    // alpha; green and blue are 0 whatever it holds.
    EXPECT_EQ(image.color, red);
}
