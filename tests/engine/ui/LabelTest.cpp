/*
 * Checks a rich-text label from its markup down to the quads it draws. The fixture loads a font
 * and builds one label in one layer; a test sets text and style, then reads the result back as a
 * layout, as the link found at a screen point, or as the vertices CollectDrawList gathers from the
 * world. Drawn glyphs are told apart by their place in the vertex list, four vertices to a quad in
 * text order, so the expected indices change with the text.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.hpp"
#include "engine/ui/Fonts.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/UIDraw.hpp"

using namespace eng;
using namespace eng::testui;

namespace {
// Read from the machine that runs the tests; if it can't be loaded, SetUp fails and the test body
// doesn't run.
const char* kFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

class LabelTest : public ::testing::Test {
protected:
    // The members below are initialised before SetUp runs, so the label exists before the font
    // does; text is first set in the test bodies.
    void SetUp() override { ASSERT_TRUE(Fonts::LoadDefault(kFont)) << kFont; }
    UiWorld ui;
    GameObject& layer = ui.Layer("layer", 0);
    // A 600 x 200 label with its top-left corner at (100, 900).
    GameObject& go = [&]() -> GameObject& {
        auto& g = ui.world.CreateObject("label", &layer);
        auto* rt = g.rectTransform();
        // With the pivot at the top left, the position set below names that corner: the rect
        // covers x 100 to 700 and y 700 to 900.
        rt->SetPivot({0, 1});
        rt->SetSizeDelta({600, 200});
        rt->SetPosition({100, 900, 0});
        return g;
    }();
    Label& label = go.AddComponent<Label>();
};

TEST_F(LabelTest, LinkHitTestAtScreenPoints) {
    label.fontSize = 40;
    label.SetText(
        "快去下载<color=#DF2020>Beach</color>吧<br>地址：<link=\"beachHead2000\">点这里</"
        "link>就行");
    const TextLayout& lay = label.layout();
    ASSERT_EQ(lay.lines.size(), 2u);
    ASSERT_EQ(lay.links.size(), 1u);
    ASSERT_EQ(lay.links[0].rects.size(), 1u);
    const TextRect r = lay.links[0].rects[0];
    // Local rect space -> world -> screen (this camera maps world to screen one to one).
    auto screenOf = [&](float lx, float ly) {
        return ui.camera->WorldToScreenPoint(go.transform().TransformPoint({lx, ly, 0}));
    };
    const float midY = r.yMin + r.height / 2;
    EXPECT_EQ(label.LinkAtScreenPoint(*ui.camera, screenOf(r.xMin + r.width / 2, midY)),
              "beachHead2000");
    EXPECT_EQ(label.LinkAtScreenPoint(*ui.camera, screenOf(r.xMin - 5, midY)), "")
        << "the plain text before it";
    EXPECT_EQ(label.LinkAtScreenPoint(*ui.camera, screenOf(r.XMax() + 50, midY)), "")
        << "the plain text after it";
    // World y grows upwards, so adding 60 leads from the second line up to the first.
    EXPECT_EQ(label.LinkAtScreenPoint(*ui.camera, screenOf(r.xMin + 2, midY + 60)), "")
        << "the first line";
    // 18 characters of text plus 56 of tags. Counting UTF-8 bytes would give 100, as the 13
    // Chinese characters and marks take three each.
    EXPECT_EQ(label.textLength(), 74);  // UTF-16 units, markup included
}

// Whether a text holds a link, read from the markup, says what laying it out would.
TEST_F(LabelTest, HasLinksAgreesWithTheLayout) {
    const struct {
        const char* text;
        bool rich;
    } cases[] = {
        {"没有链接的一句话", true},
        {"<link=\"a\">点这里</link>", true},
        {"<LINK=\"a\">大写的标签</LINK>", true},
        {"<link=\"a\"></link>空的链接", true},
        {"<color=#FF0000>红字</color>不算链接", true},
        {"<link=\"a\">当作字面的标签</link>", false},
        {"1 < 2，<link=b>没收尾的链接", true},
        {"", true},
    };
    for (const auto& c : cases) {
        label.richText = c.rich;
        label.SetText(c.text);
        // Both answers come from the label, so a new row needs a text and a mode but no expected
        // result.
        EXPECT_EQ(label.HasLinks(), !label.layout().links.empty()) << c.text;
    }
}

TEST_F(LabelTest, DrawsOneQuadPerVisibleGlyphInItsColour) {
    label.color = {0, 0, 0, 1};
    label.SetText("新年好 <color=#FF0000>OK</color>");
    DrawList list;
    CollectDrawList(ui.world, list);
    // Three Chinese glyphs plus O and K make 5 quads: vertex 0 belongs to the first glyph and
    // vertex 19 is the last of the red K.
    ASSERT_EQ(list.vertices.size(), 5u * 4u) << "the space draws nothing";
    ASSERT_FALSE(list.batches.empty());
    EXPECT_EQ(list.batches.back().source, DrawSource::Glyphs);
    EXPECT_EQ(list.vertices[0].color, glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(list.vertices[19].color, glm::vec4(1, 0, 0, 1));
    // Glyphs sit inside the label's rect, left to right.
    EXPECT_GE(list.vertices[0].position.x, 100.f);
    EXPECT_LE(list.vertices[1].position.y, 900.f);
    EXPECT_LT(list.vertices[0].position.x, list.vertices[4].position.x);
}

TEST_F(LabelTest, LinksTakeTheirColourAndAnUnderlineWhenAsked) {
    label.color = {0, 0, 0, 1};
    label.SetText("看<link=a>这里</link><color=#FF0000><link=b>红</link></color>");
    DrawList plain;
    CollectDrawList(ui.world, plain);
    ASSERT_EQ(plain.vertices.size(), 4u * 4u);
    EXPECT_EQ(plain.vertices[4].color, glm::vec4(0, 0, 0, 1)) << "no link colour by default";

    // Changed after a first draw and without another SetText, so the second list must pick up the
    // new style by itself.
    label.linkColor = glm::vec4(0, 0, 1, 1);
    label.underlineLinks = true;
    DrawList styled;
    CollectDrawList(ui.world, styled);
    ASSERT_EQ(styled.vertices.size(), 4u * 4u + 2u * 4u) << "one underline per link";
    // The indices count on the glyph quads coming before the underlines: 看 has 0-3, 这里 4-11 and 红
    // 12-15.
    EXPECT_EQ(styled.vertices[0].color, glm::vec4(0, 0, 0, 1)) << "plain text keeps its colour";
    EXPECT_EQ(styled.vertices[4].color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(styled.vertices[12].color, glm::vec4(1, 0, 0, 1)) << "an authored colour stays";
    EXPECT_EQ(label.text(), "看<link=a>这里</link><color=#FF0000><link=b>红</link></color>");
}

TEST_F(LabelTest, GlyphsAreRasterisedAtTheSizeTheyShowOnScreen) {
    label.fontSize = 20;
    label.SetText("国");
    // Texels of the glyph's bitmap across, and world units across, of the one quad drawn.
    struct Drawn {
        float texels, world;
    };
    auto draw = [&](float layerScale, float pixelsPerUnit) {
        layer.transform().SetLocalScale({layerScale, layerScale, 1.f});
        DrawList list;
        CollectDrawList(ui.world, list, pixelsPerUnit);
        // ASSERT can't be used in a lambda that returns a value, so a wrong count is recorded here
        // and zeros are returned; for `plain` the ASSERT_GT below then ends the test.
        EXPECT_EQ(list.vertices.size(), 4u);
        if (list.vertices.size() != 4u) return Drawn{0.f, 0.f};
        // The bounds start inverted, so the first vertex replaces them all.
        float u0 = 1.f, u1 = 0.f, x0 = 1e9f, x1 = -1e9f;
        for (const auto& v : list.vertices) {
            u0 = std::min(u0, v.uv.x), u1 = std::max(u1, v.uv.x);
            x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        }
        // The uv span is a fraction of the atlas, so its width turns it into texels; positions are
        // in world units and already include the layer's scale.
        return Drawn{(u1 - u0) * float(Fonts::Atlas().Width()), x1 - x0};
    };
    const Drawn plain = draw(1.f, 1.f);
    const Drawn enlarged = draw(2.f, 1.f);  // a layer doubled under the same camera
    const Drawn zoomed = draw(1.f, 2.f);    // the camera closer instead
    const Drawn shrunk = draw(0.5f, 1.f);
    ASSERT_GT(plain.texels, 4.f);
    EXPECT_NEAR(enlarged.world, 2.f * plain.world, 2.5f);  // bitmaps round to whole texels
    EXPECT_NEAR(enlarged.texels, zoomed.texels, 0.5f) << "as sharp as the same size on screen";
    EXPECT_NEAR(enlarged.texels, 2.f * plain.texels, 2.f);
    EXPECT_NEAR(shrunk.world, 0.5f * plain.world, 1.f);
    // Below scale 1 the texel count doesn't follow the size: at 0.5 the quad is half as wide but
    // uses as many texels as at 1.
    EXPECT_NEAR(shrunk.texels, plain.texels, 0.5f) << "a shrunken label keeps its bitmaps";
}
