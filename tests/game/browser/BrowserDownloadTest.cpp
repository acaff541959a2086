// The download site: one download at a time through the pop-up, the file counted as downloaded
// only a second after the pop-up reports it complete, chosen file lists on reused rows, and the
// reset the levels use after a failed launch.

#include <gtest/gtest.h>

#include "engine/ui/EventSystem.hpp"
#include "game/browser/控制器_下载弹窗.hpp"
#include "tests/game/browser/BrowserScene.hpp"

using browsertest::BrowserScene;

namespace {

glm::vec2 ButtonPoint(const BrowserScene& s, const game::FileObject& row) {
    return s.driver.ScreenPointOf(row.下载按钮->gameObject());
}

// Presses a row's button and lets its download run out.
void Download(BrowserScene& s, const game::FileObject& row) {
    s.driver.Click(ButtonPoint(s, row));
    s.driver.Seconds(3.5);
}

game::patchHomeController& OpenSite(BrowserScene& s) {
    s.explorer->AddPatchHomeController();
    s.driver.Frames(1);  // the site lists its first ten files on its first frame
    return *s.explorer->GetPatchHomeController();
}

}  // namespace

TEST(BrowserDownload, AFileCountsAsDownloadedOnlyASecondAfterThePopUpReportsIt) {
    BrowserScene s;
    game::patchHomeController& site = OpenSite(s);
    ASSERT_EQ(site.fileList.size(), 10u);
    game::FileObject& first = *site.fileList[2];
    game::FileObject& second = *site.fileList[3];
    game::控制器_下载弹窗& popup = *site.downloadReminder;
    const double step = s.driver.frameStep();
    ASSERT_FALSE(popup.GetActive());

    s.driver.Click(ButtonPoint(s, first));
    const double start = s.world.time();
    ASSERT_TRUE(popup.GetActive());
    EXPECT_EQ(popup.软件名称->text(), "文件2");

    // It unfolds, then fills its bar; a press on another file meanwhile is refused.
    float lastScale = 0.f, lastFill = 0.f;
    bool pressedSecond = false;
    while (s.CountSound("Downloaded") == 0 && s.world.time() - start < 5.0) {
        const double t = s.world.time() - start;
        const float scale = popup.transform().localScale().y;
        const float fill = popup.downloadProgressBar->fillAmount;
        if (t < 0.3 - step) {
            EXPECT_GT(scale, lastScale) << t;
            EXPECT_LT(scale, 1.f) << t;
            lastScale = scale;
        } else if (t > 0.3 + 2 * step) {
            EXPECT_EQ(scale, 1.f) << t;
            EXPECT_GE(fill, lastFill) << t;
            lastFill = fill;
        }
        EXPECT_FALSE(site.CheckIfDownload(22)) << t;
        if (!pressedSecond && t > 0.8) {
            pressedSecond = true;
            s.driver.Click(ButtonPoint(s, second));
            EXPECT_EQ(popup.软件名称->text(), "文件2") << "the running download goes on";
            EXPECT_EQ(s.driver.events().currentSelected(), nullptr)
                << "the refused button is not left highlighted";
            continue;
        }
        s.driver.Frames(1);
    }
    ASSERT_TRUE(pressedSecond);
    EXPECT_NEAR(s.world.time() - start, 0.3 + 1.5, 3 * step) << "\"Downloaded\" after the bar";
    EXPECT_NEAR(lastFill, 1.f, 0.03f);
    EXPECT_TRUE(popup.downloadComplete->activeSelf());
    EXPECT_FALSE(popup.downloading->activeSelf());

    // Counted a second later, not before.
    const double reported = s.world.time();
    while (!site.CheckIfDownload(22) && s.world.time() - reported < 3.0) {
        EXPECT_TRUE(first.下载按钮->IsInteractable());
        s.driver.Frames(1);
    }
    EXPECT_GE(s.world.time() - reported, 1.0 - 1e-6);
    EXPECT_LT(s.world.time() - reported, 1.0 + 1.5 * step);
    EXPECT_FALSE(first.下载按钮->interactable());
    EXPECT_FALSE(site.CheckIfDownload(23));

    // Then it fades out over half a second and goes.
    const double counted = s.world.time();
    float lastAlpha = 1.f;
    while (popup.GetActive() && s.world.time() - counted < 3.0) {
        EXPECT_LE(popup.fadeGroup->alpha, lastAlpha);
        lastAlpha = popup.fadeGroup->alpha;
        s.driver.Frames(1);
    }
    EXPECT_NEAR(s.world.time() - counted, 0.5, 2 * step);

    // Nothing was queued: the refused file stays as it was.
    s.driver.Seconds(3.0);
    EXPECT_FALSE(popup.GetActive());
    EXPECT_FALSE(site.CheckIfDownload(23));
    EXPECT_EQ(s.CountSound("Downloaded"), 1u);
    // The downloaded file's button is inert; another file downloads now.
    s.driver.Click(ButtonPoint(s, first));
    EXPECT_FALSE(popup.GetActive());
    s.driver.Click(ButtonPoint(s, second));
    EXPECT_TRUE(popup.GetActive());
    EXPECT_EQ(popup.软件名称->text(), "文件3");
}

TEST(BrowserDownload, ChosenListsReuseRowsAndTheResetUndoesEveryDownload) {
    BrowserScene s;
    game::patchHomeController& site = OpenSite(s);
    std::vector<eng::Handle<game::FileObject>> firstRows(site.fileList.begin(),
                                                         site.fileList.end());
    auto shows = [&](const std::vector<int>& ids) {
        ASSERT_GE(site.fileList.size(), ids.size());
        for (size_t i = 0; i < site.fileList.size(); ++i) {
            game::FileObject& row = *site.fileList[i];
            EXPECT_EQ(row.gameObject().activeSelf(), i < ids.size()) << "row " << i;
            if (i < ids.size()) {
                EXPECT_EQ(row.GetFileId(), ids[i]) << "row " << i;
            }
            if (i < firstRows.size()) {
                EXPECT_EQ(firstRows[i].get(), &row) << "row " << i;
            }
        }
    };

    site.UpdateFileList({4, 4, 7});  // positions in the catalogue
    EXPECT_EQ(site.fileList.size(), 10u);
    shows({24, 24, 27});
    // Either of two rows showing the same file makes it count.
    Download(s, *site.fileList[1]);
    EXPECT_TRUE(site.CheckIfDownload(24));
    EXPECT_FALSE(site.fileList[0]->GetIsDownloaded());

    // Twelve files take two more rows; a file shown again starts not downloaded.
    std::vector<int> all;
    for (int i = 0; i < 12; ++i)
        all.push_back(i);
    site.UpdateFileList(all);
    s.driver.Frames(1);
    EXPECT_EQ(site.fileList.size(), 12u);
    shows({20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31});
    EXPECT_FALSE(site.CheckIfDownload(24));

    Download(s, *site.fileList[0]);
    Download(s, *site.fileList[4]);
    ASSERT_TRUE(site.CheckIfDownload(20));
    ASSERT_TRUE(site.CheckIfDownload(24));
    site.AllClearToUndownload();
    for (const auto& row : site.fileList) {
        EXPECT_TRUE(row->下载按钮->IsInteractable()) << row->GetFileId();
        EXPECT_FALSE(row->GetIsDownloaded()) << row->GetFileId();
    }
    for (int id = 18; id < 34; ++id)
        EXPECT_FALSE(site.CheckIfDownload(id)) << id;
    Download(s, *site.fileList[0]);
    EXPECT_TRUE(site.CheckIfDownload(20)) << "downloads work again after the reset";
}

TEST(BrowserDownload, ADownloadCutShortByHidingTheSiteLeavesTheFileNotDownloaded) {
    BrowserScene s;
    s.explorer->ShowTiebaById(10);
    game::patchHomeController& site = OpenSite(s);
    game::控制器_下载弹窗& popup = *site.downloadReminder;
    s.driver.Click(ButtonPoint(s, *site.fileList[0]));
    s.driver.Seconds(2.0);  // "Downloaded" has played, the second after it has not passed
    ASSERT_EQ(s.CountSound("Downloaded"), 1u);

    s.browser->HideExplorerPageById({0});
    EXPECT_EQ(s.TabCaptions(), (std::vector<std::string>{"论坛"}));
    s.driver.Seconds(2.0);
    EXPECT_FALSE(site.CheckIfDownload(20));

    s.browser->HideExplorerPageById({0, 1});
    s.driver.Frames(1);
    EXPECT_EQ(s.TabCaptions(), (std::vector<std::string>{"论坛", "下载站"}));
    EXPECT_FALSE(popup.GetActive()) << "the pop-up does not come back with its page";
    EXPECT_FALSE(site.CheckIfDownload(20));
    Download(s, *site.fileList[0]);
    EXPECT_TRUE(site.CheckIfDownload(20));
}

// A list chosen before the site's first frame is the list: no first ten rows on top of it.
TEST(BrowserDownload, AListChosenBeforeTheFirstFrameIsAllTheSiteShows) {
    BrowserScene s;
    s.explorer->AddPatchHomeController();
    game::patchHomeController& site = *s.explorer->GetPatchHomeController();
    site.UpdateFileList({6, 0});
    s.driver.Frames(2);
    size_t shown = 0;
    for (const auto& row : site.fileList)
        shown += row && row->gameObject().activeSelf();
    EXPECT_EQ(shown, 2u);
    EXPECT_EQ(site.fileList.size(), 2u);
}

// The pop-up switched off halfway through its unfolding comes back at its resting height for
// the next download, not squashed to where it was cut off.
TEST(BrowserDownload, APopUpCutOffWhileUnfoldingUnfoldsFullyNextTime) {
    BrowserScene s;
    game::patchHomeController& site = OpenSite(s);
    game::控制器_下载弹窗& popup = *site.downloadReminder;
    const float resting = popup.transform().localScale().y;
    s.driver.Click(ButtonPoint(s, *site.fileList[0]));
    s.driver.Frames(5);
    ASSERT_LT(popup.transform().localScale().y, resting) << "unfolding";
    popup.gameObject().SetActive(false);
    s.driver.Frames(2);
    s.driver.Click(ButtonPoint(s, *site.fileList[1]));
    s.driver.Seconds(1.0);
    ASSERT_TRUE(popup.GetActive());
    EXPECT_FLOAT_EQ(popup.transform().localScale().y, resting);
}
