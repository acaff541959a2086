/*
 * Checks when a layer's kept hit list is made again and when it is reused. Each Canvas counts its
 * builds in hitListBuilds, so the tests note the counts, change something, ask for hits and
 * compare. Changes to the tree or to what is enabled cost the affected layer one new list, while
 * moves and raycast flags are read at the time of the query and cost none.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.hpp"

using namespace eng;
using namespace eng::testui;

// The hit test walks the lists the layers keep. Fixture (every box covers (500, 500)):
//   desk (layer 0): panel > button, note        note drawn above panel
//   tray (layer 1): clock                      at (1800, 50), away from the rest
class HitListTest : public ::testing::Test {
protected:
    // Declared first because the objects below are created in it, and the order they are created
    // in is their sibling order.
    UiWorld ui;
    GameObject& desk = ui.Layer("desk", 0);
    GameObject& panel = ui.Box("panel", desk, 500, 500, 400, 400);
    GameObject& button = ui.Box("button", panel, 500, 500, 100, 60);
    GameObject& note = ui.Box("note", desk, 500, 500, 200, 200);
    GameObject& tray = ui.Layer("tray", 1);
    GameObject& clock = ui.Box("clock", tray, 1800, 50, 100, 40);

    Canvas& Layer(GameObject& go) { return *go.GetComponent<Canvas>(); }
    std::vector<std::string> Hits(glm::vec2 p = {500, 500}) { return ui.driver.HitNames(p); }
};

TEST_F(HitListTest, PointerMovesAndMovingObjectsUseTheKeptList) {
    ui.driver.Frames(1);
    EXPECT_EQ(Hits(), (std::vector<std::string>{"note", "button", "panel"}));
    // Noted only after the first query, so that the initial builds aren't counted.
    const int desks = Layer(desk).hitListBuilds(), trays = Layer(tray).hitListBuilds();
    // Sweeps x from 300 to 692 along y 500, over the edges of the note and the button, so the hits
    // change while the list must not.
    for (int i = 0; i < 50; ++i)
        ui.driver.Move({300.f + float(i) * 8.f, 500.f});
    // An object that moves is found where it now is, from the same list.
    note.transform().SetPosition({1000, 800, 0});
    EXPECT_EQ(Hits({1000, 800}), (std::vector<std::string>{"note"}));
    EXPECT_EQ(Hits(), (std::vector<std::string>{"button", "panel"}));
    EXPECT_EQ(Layer(desk).hitListBuilds(), desks) << "no change in the tree, no new list";
    EXPECT_EQ(Layer(tray).hitListBuilds(), trays);
}

TEST_F(HitListTest, TheListFollowsEachChangeOfItsLayerOnly) {
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> expected;
    };
    // Shared by the first two cases: one creates the box and the other destroys it.
    GameObject* added = nullptr;
    // The cases build on each other, so their order matters. By the last one the button is a child
    // of the note, and both keep their world position when the note goes under the mask. The mask
    // covers only x 1175..1225, so both are clipped at (500, 500) and the panel alone is left.
    const Case cases[] = {
        {"a box added",
         [&] { added = &ui.Box("added", desk, 500, 500, 50, 50); },
         {"added", "note", "button", "panel"}},
        {"the added box removed",
         [&] {
             ui.world.Destroy(added);
             ui.driver.Frames(1);
         },
         {"note", "button", "panel"}},
        {"the note's picture disabled",
         [&] { note.GetComponent<Image>()->SetEnabled(false); },
         {"button", "panel"}},
        {"enabled again",
         [&] { note.GetComponent<Image>()->SetEnabled(true); },
         {"note", "button", "panel"}},
        {"the panel hidden with its button", [&] { panel.SetActive(false); }, {"note"}},
        {"shown again", [&] { panel.SetActive(true); }, {"note", "button", "panel"}},
        {"the panel raised above the note",
         [&] { panel.SetAsLastSibling(); },
         {"button", "panel", "note"}},
        {"the button moved under the note",
         [&] { button.SetParent(&note, true); },
         {"panel", "button", "note"}},
        {"the note given a mask away from the point",
         [&] {
             auto& maskObject = ui.Box("mask", desk, 1200, 200, 50, 50);
             maskObject.AddComponent<RectMask>();
             note.SetParent(&maskObject, true);
         },
         {"panel"}},
    };
    // Settles the tree and makes the first lists, so that each case below starts from lists that
    // are up to date.
    ui.driver.Frames(1);
    Hits();
    for (const Case& c : cases) {
        const int desks = Layer(desk).hitListBuilds(), trays = Layer(tray).hitListBuilds();
        c.change();
        EXPECT_EQ(Hits(), c.expected) << c.what;
        // A second query at another point must reuse the list the first one made, or the count
        // would rise by two.
        Hits({510, 490});
        EXPECT_EQ(Layer(desk).hitListBuilds(), desks + 1) << c.what << ": made again once";
        EXPECT_EQ(Layer(tray).hitListBuilds(), trays) << c.what << ": the other layer kept";
    }
    // What is checked as it is asked, without a new list: the flags of graphics and groups.
    const int desks = Layer(desk).hitListBuilds();
    panel.GetComponent<Image>()->raycastTarget = false;
    // Empty because the panel was the last thing that could be hit here; the note and button are
    // still clipped by the mask.
    EXPECT_TRUE(Hits().empty());
    // Adding the component changes the tree and costs the one build counted below; switching its
    // blocksRaycasts later costs none.
    auto& fade = desk.AddComponent<FadeGroup>();
    panel.GetComponent<Image>()->raycastTarget = true;
    EXPECT_EQ(Hits(), (std::vector<std::string>{"panel"}));
    fade.blocksRaycasts = false;
    EXPECT_TRUE(Hits().empty());
    EXPECT_EQ(Layer(desk).hitListBuilds(), desks + 1) << "only the new fade group made a list";
    // The group on the desk has no say over the tray, so the clock is still hit.
    EXPECT_EQ(Hits({1800, 50}), (std::vector<std::string>{"clock"}));
}
