/*
 * Checks that a layout pass redoes only what a change touched, and that the outcome matches a
 * layout of the whole list. The fixture builds a list of 40 message rows and runs one frame, so
 * that later counts start from a settled layout. The tests read the layout system's counters, make
 * a change, run the layout and compare the counters again. The first test also takes the rects
 * before and after a forced rebuild; the second appends a row and lays it out without waiting for
 * a frame.
 */
#include <functional>
#include <string>
#include <vector>

#include "WidgetFixture.hpp"
#include "engine/widgets/ContentSizeFitter.hpp"
#include "engine/widgets/HorizontalLayout.hpp"
#include "engine/widgets/LayoutElement.hpp"
#include "engine/widgets/VerticalLayout.hpp"

using namespace eng;
using namespace eng::testwidgets;

namespace {

// A conversation in miniature: a fitted column of rows under a 400-wide view, each row an
// avatar and a bubble (a padded column around a wrapped label).
class ConversationLayout : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadFont());
        // Anchored along the view's top edge with no extra size, the list takes its width from the
        // view. With the pivot at the top as well, the height set by the fitter extends downwards
        // and the top edge stays where it is.
        list.rectTransform()->SetAnchors({0.f, 1.f}, {1.f, 1.f});
        list.rectTransform()->SetPivot({0.5f, 1.f});
        list.rectTransform()->SetSizeDelta({0.f, 0.f});
        auto& column = list.AddComponent<VerticalLayout>();
        column.spacing = 6.f;
        column.padding = {8.f, 8.f, 8.f, 8.f};
        column.childForceExpandHeight = false;
        list.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
        for (int i = 0; i < 40; ++i)
            Add("第" + std::to_string(i) + "条消息");
        // Uses up the first layout of all the rows; without it the first case would count that
        // work as its own.
        ui.driver.Frames(1);
    }

    // Only builds the row and records it; nothing here runs a layout. The caller has to run a
    // frame or LayOutChanges before reading the new rects.
    GameObject& Add(const std::string& text) {
        auto& row = ui.world.CreateObject("row" + std::to_string(rows.size()), &list);
        auto& h = row.AddComponent<HorizontalLayout>();
        h.spacing = 4.f;
        h.childForceExpandWidth = false;
        h.childForceExpandHeight = false;
        auto& avatar = ui.world.CreateObject("avatar", &row);
        auto& e = avatar.AddComponent<LayoutElement>();
        e.preferredWidth = e.preferredHeight = 30.f;
        auto& bubble = ui.world.CreateObject("bubble", &row);
        auto& b = bubble.AddComponent<VerticalLayout>();
        b.padding = {6.f, 6.f, 4.f, 4.f};
        b.childForceExpandHeight = false;
        bubble.AddComponent<LayoutElement>().preferredWidth = 300.f;
        auto& textGo = ui.world.CreateObject("text", &bubble);
        textGo.AddComponent<Label>().fontSize = 16.f;
        textGo.GetComponent<Label>()->SetText(text);
        rows.push_back(&row);
        return row;
    }

    uint64_t Count(const GameObject& go) const { return layout().LayoutCount(go); }
    LayoutSystem& layout() const { return *ui.world.GetSystem<LayoutSystem>(); }
    Label& TextOf(size_t i) const { return *rows[i]->Find("bubble/text")->GetComponent<Label>(); }
    Rect R(const GameObject& go) const { return WidgetWorld::WorldRect(go); }

    // Every row's rect and the list's, to compare with a layout computed in full.
    std::vector<Rect> Snapshot() const {
        // The list comes first, then four rects per row, so index i > 0 belongs to row (i - 1) /
        // 4. A failure at #29 is row 7 itself, and #32 is its label.
        std::vector<Rect> out{R(list)};
        for (auto* row : rows)
            for (const GameObject* o :
                 {row, row->Find("avatar"), row->Find("bubble"), row->Find("bubble/text")})
                out.push_back(R(*o));
        return out;
    }

    // The world has to be declared before the references below, which are initialised in this
    // order from objects created in it.
    WidgetWorld ui;
    GameObject& layer = ui.Layer("layer", 0);
    GameObject& view = ui.Box("view", layer, 300, 400, 400, 300);
    GameObject& list = ui.world.CreateObject("list", &view);
    std::vector<GameObject*> rows;
};

}  // namespace

// Each change lays out again what it touches and nothing else; what it lays out comes out as a
// full layout of the whole list would.
TEST_F(ConversationLayout, EachChangeLaysOutWhatItTouchesAndTheResultEqualsAFullLayout) {
    // The cases run in order on the same list and build on each other: row 7 keeps its long text
    // and the view stays narrow for the cases that follow.
    struct Case {
        const char* what;
        std::function<void()> change;
        // Indices into rows, which keeps the order of creation. Moving row 3 to the end of its
        // siblings leaves its index at 3.
        std::vector<size_t> relaid;  // rows laid out again (all: every row)
        bool all = false;
        // True by default, because hiding, moving or resizing a row shifts its neighbours: the
        // list is laid out again even when no row is.
        bool listRelaid = true;
    } cases[] = {
        {"an idle frame", [] {}, {}, false, false},
        {"a new text in row 7 (now wrapped on three lines)",
         [&] {
             TextOf(7).SetText(
                 "这一条消息变得很长很长，长到一行放不下，于是气泡要换行，变成好几行那么高，"
                 "后面的消息都得往下挪一挪。");
         },
         {7}},
        {"the same text again", [&] { TextOf(7).SetText(TextOf(7).text()); }, {}, false, false},
        {"row 12 hidden", [&] { rows[12]->SetActive(false); }, {}},
        {"row 12 shown again", [&] { rows[12]->SetActive(true); }, {12}},
        {"row 20's bubble narrower",
         [&] { rows[20]->Find("bubble")->GetComponent<LayoutElement>()->preferredWidth = 120.f; },
         {20}},
        {"the list's spacing", [&] { list.GetComponent<VerticalLayout>()->spacing = 10.f; }, {}},
        {"the view narrower: every row's width changes",
         [&] {
             // The list follows the view's width, so the space inside its padding falls from 384
             // to 344 and no row can keep its old layout.
             view.rectTransform()->SetSize({360.f, 300.f});
         },
         {},
         true},
        {"row 3 moved to the end", [&] { rows[3]->SetAsLastSibling(); }, {}},
    };
    for (const auto& c : cases) {
        // Read anew for each case, so that layouts done for earlier cases, the forced rebuild
        // included, are not counted in this one.
        std::vector<uint64_t> before;
        for (auto* row : rows)
            before.push_back(Count(*row));
        const uint64_t listBefore = Count(list);
        c.change();
        ui.driver.Frames(1);
        for (size_t i = 0; i < rows.size(); ++i) {
            const bool expected =
                c.all || std::find(c.relaid.begin(), c.relaid.end(), i) != c.relaid.end();
            EXPECT_EQ(Count(*rows[i]) - before[i], expected ? 1u : 0u) << c.what << ": row " << i;
        }
        EXPECT_EQ(Count(list) - listBefore, c.listRelaid ? 1u : 0u) << c.what;

        // Has to be taken before the forced rebuild; afterwards the full layout would only be
        // compared with itself.
        const auto incremental = Snapshot();
        LayoutSystem::ForceRebuild(list);
        const auto full = Snapshot();
        // Stops the test here if the sizes differ, as the loop below indexes both lists by the
        // size of one.
        ASSERT_EQ(incremental.size(), full.size());
        for (size_t i = 0; i < full.size(); ++i) {
            EXPECT_NEAR(incremental[i].x, full[i].x, 1e-3) << c.what << " #" << i;
            EXPECT_NEAR(incremental[i].yMax(), full[i].yMax(), 1e-3) << c.what << " #" << i;
            EXPECT_NEAR(incremental[i].width, full[i].width, 1e-3) << c.what << " #" << i;
            EXPECT_NEAR(incremental[i].height, full[i].height, 1e-3) << c.what << " #" << i;
        }
    }
    EXPECT_GT(R(*rows[7]).height, R(*rows[8]).height * 2) << "the long text wraps";
}

// One more message lays out that message and moves the list's extent, and the list's other
// rows are not laid out again; in the same frame it is already placed, for scrolling to it.
TEST_F(ConversationLayout, OneMoreMessageLaysOutOnlyThatMessage) {
    const float bottomBefore = R(list).y;
    const uint64_t before = layout().objectsLaidOut();
    // Holds the 40 old rows only. Add then appends a 41st, which is why the loop below stops one
    // short of the end of rows.
    std::vector<uint64_t> counts;
    for (auto* row : rows)
        counts.push_back(Count(*row));
    GameObject& added = Add("新消息");
    LayoutSystem::LayOutChanges(ui.world);

    EXPECT_EQ(Count(added), 1u);
    for (size_t i = 0; i + 1 < rows.size(); ++i)
        EXPECT_EQ(Count(*rows[i]), counts[i]) << "row " << i;
    // The list, the new row and its four objects.
    EXPECT_EQ(layout().objectsLaidOut() - before, 5u);
    // Index size - 2 is the row that was last before the addition, and 6 is the column's spacing.
    EXPECT_NEAR(R(added).yMax(), R(*rows[rows.size() - 2]).y - 6.f, 1e-3) << "below the last";
    EXPECT_NEAR(R(list).y, bottomBefore - R(added).height - 6.f, 1e-3) << "the list grew";
    // The view is 300 high around y 400, which puts its top edge at 400 + 150 = 550.
    EXPECT_NEAR(R(list).yMax(), 550.f, 1e-3) << "from the view's top edge";

    ui.driver.Frames(1);
    EXPECT_EQ(layout().objectsLaidOut() - before, 5u) << "nothing left for the frame's layout";
}
