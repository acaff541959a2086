// The forum page: threads shown one after another on the same page reuse its reply rows.

#include <gtest/gtest.h>

#include "tests/game/browser/BrowserScene.hpp"

using browsertest::BrowserScene;
using browsertest::ReplyText;

TEST(BrowserForum, LaterThreadsReuseTheRowsAndRowsAreMadeOnlyWhenMoreAreNeeded) {
    BrowserScene s;
    s.explorer->ShowTiebaById(10);
    game::TiebaController* forum = s.explorer->GetTiebaController();
    ASSERT_NE(forum, nullptr);
    eng::GameObject& area = forum->replyAreaTransform->gameObject();

    // What each step must leave: the rows that exist, and per row the text it shows ("" for a
    // hidden row).
    const struct {
        int postId;
        const char* title;
        std::vector<std::string> rows;
    } steps[] = {
        {10,
         "帖子10",
         {ReplyText(10, 0), ReplyText(10, 1), ReplyText(10, 2), ReplyText(10, 3),
          ReplyText(10, 4)}},
        {11, "帖子11", {ReplyText(11, 0), ReplyText(11, 1), "", "", ""}},
        {12, "帖子12", {ReplyText(12, 0), "", ReplyText(12, 2), "", ""}},  // the middle is missing
        {99, "帖子12", {ReplyText(12, 0), "", ReplyText(12, 2), "", ""}},  // no such thread
        {10,
         "帖子10",
         {ReplyText(10, 0), ReplyText(10, 1), ReplyText(10, 2), ReplyText(10, 3),
          ReplyText(10, 4)}},
        {13,
         "帖子13",
         {ReplyText(13, 0), ReplyText(13, 1), ReplyText(13, 2), ReplyText(13, 3), ReplyText(13, 4),
          ReplyText(13, 5), ReplyText(13, 6)}},
        {11, "帖子11", {ReplyText(11, 0), ReplyText(11, 1), "", "", "", "", ""}},
    };
    std::vector<eng::Handle<eng::GameObject>> made;  // every row ever made, in order
    for (const auto& step : steps) {
        SCOPED_TRACE("thread " + std::to_string(step.postId));
        forum->ShowNewPostById(step.postId);
        s.driver.Frames(1);
        EXPECT_EQ(forum->titleText->text(), step.title);
        ASSERT_EQ(forum->replyList.size(), step.rows.size());
        ASSERT_EQ(area.childCount(), step.rows.size()) << "rows are never destroyed";
        for (size_t i = 0; i < step.rows.size(); ++i) {
            eng::GameObject& row = forum->replyList[i]->gameObject();
            if (i < made.size()) {
                EXPECT_EQ(made[i].get(), &row) << "row " << i << " is reused";
            } else {
                made.emplace_back(&row);
            }
            EXPECT_EQ(area.child(i), &row) << "rows stand in display order";
            EXPECT_EQ(row.activeSelf(), !step.rows[i].empty()) << "row " << i;
            if (!step.rows[i].empty()) {
                EXPECT_EQ(forum->replyList[i]->replyText->text(), step.rows[i]);
            }
        }
    }
    // The rows shown stack downwards, each below the one before it.
    float last = 1e9f;
    for (const auto& row : forum->replyList) {
        if (!row->gameObject().activeSelf()) continue;
        const float top = row->gameObject().rectTransform()->GetWorldCorners()[1].y;
        EXPECT_LT(top, last);
        last = top;
    }
}
