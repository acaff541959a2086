/*
 * Feeds short JSON texts to the reader and checks both the values returned and the problems
 * collected. Parsing and every later field read add to the same Problems list, so a test can read
 * several bad values in a row and count the problems at the end. A bad field does not stop the
 * reads after it; only a syntax error or an unreadable file makes the whole JsonFile not ok.
 */
#include <gtest/gtest.h>

#include "engine/data/Json.hpp"

using namespace eng;

TEST(JsonTest, EveryProblemNamesFileAndPath) {
    Problems p;
    auto f = ParseJson(R"({"apps": [{"AppId": 0, "AppName": "聊天"},
                                   {"AppId": "one", "AppName": 5},
                                   {"AppName": "x", "Mode": "windos99", "Tint": "#12G456"}]})",
                       "content/apps.json", p);
    ASSERT_TRUE(f.ok());
    auto root = JsonField::Root(f, p);
    // The values read are thrown away, since only the problems they leave behind matter here.
    for (auto app : root["apps"].Elements()) {
        app["AppId"].Int();
        app["AppName"].String();
        // Asking exists() first keeps Mode and Tint optional, so the first two entries, which have
        // neither, add no problem for them.
        if (app["Mode"].exists()) app["Mode"].Enum({"windos95", "windos97"});
        if (app["Tint"].exists()) app["Tint"].Color();
    }
    root["missingList"].Elements();
    // Two come from the second entry, three from the third and one from the missing list.
    EXPECT_EQ(p.size(), 6u) << p.Report();
    for (const char* expected : {
             "content/apps.json: $.apps[1].AppId: expected a whole number",
             "content/apps.json: $.apps[1].AppName: expected a text",
             "content/apps.json: $.apps[2].AppId: missing",
             "$.apps[2].Mode: unknown value \"windos99\" (allowed: windos95, windos97)",
             "$.apps[2].Tint: colour \"#12G456\"",
             "$.missingList: missing (a list is required)",
         })
        EXPECT_TRUE(p.Contains(expected)) << expected << "\n" << p.Report();
}

TEST(JsonTest, SyntaxErrorsAndUnreadableFiles) {
    Problems p;
    auto f = ParseJson("{\n  \"a\": 1,\n  \"b\": \n}", "content/broken.json", p);
    EXPECT_FALSE(f.ok());
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(p.Contains("content/broken.json: not valid JSON at line 4")) << p.Report();
    auto g = LoadJsonFile("/nonexistent/x.json", "content/x.json", p);
    EXPECT_FALSE(g.ok());
    EXPECT_TRUE(p.Contains("content/x.json: cannot be read"));
}

TEST(JsonTest, ColoursAndContentPaths) {
    Problems p;
    auto f = ParseJson(R"({"c": "#DF2020", "d": [1, 0.5, 0, 0.25],
                           "ok": "art/icons/chat.svg", "up": "../secret", "abs": "/etc/passwd",
                           "sneaky": "art/../../x"})",
                       "t.json", p);
    auto root = JsonField::Root(f, p);
    auto c = root["c"].Color();
    // Two hex digits make one channel: DF is 223, and 223 / 255 is about 0.875. Six digits carry
    // no alpha, which is then 1.
    EXPECT_NEAR(c[0], 0xDF / 255.f, 1e-6);
    EXPECT_NEAR(c[3], 1.f, 1e-6);
    EXPECT_EQ(root["d"].Color(), (std::vector<float>{1, 0.5f, 0, 0.25f}));
    EXPECT_EQ(ContentRelativePath(root["ok"], root["ok"].String()), "art/icons/chat.svg");
    // The last path starts inside the content folder but climbs out of it, so looking only at the
    // first characters would let it through.
    for (const char* bad : {"up", "abs", "sneaky"})
        EXPECT_FALSE(ContentRelativePath(root[bad], root[bad].String())) << bad;
    EXPECT_EQ(p.size(), 3u) << p.Report();
}
