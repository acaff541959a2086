/*
 * Ties the ids used by the levels' code to the shared content they need. A fixed table keyed by
 * template name holds four id lists per level, and the check walks one row against the chat and
 * browser content. An id without a match becomes a problem on the level list's field and the walk
 * goes on, so one run reports them all. Ids written as plain numbers here don't follow a change in
 * the level's code and have to be updated by hand.
 */
#include "game/levels/LevelReferences.hpp"

#include <algorithm>
#include <map>

#include "game/levels/Level1.hpp"
#include "game/levels/Level2.hpp"
#include "game/levels/Level3.hpp"
#include "game/levels/Level4.hpp"
#include "game/levels/Level5.hpp"
#include "game/levels/Level6.hpp"
#include "game/levels/Level7.hpp"
#include "game/levels/Level_8.hpp"

namespace game {

// The inner lists follow the order of the struct's fields: segments, posts, pages, files. Level6,
// for example, starts segment 11, opens post 5 and one page, and checks two files.
const LevelReferences& LevelReferences::Of(const std::string& name) {
    // The ids each level's Init and check use (see the levels' own constants).
    static const std::map<std::string, LevelReferences> table{
        {"Level1", {{0}, {0}, {}, {}}},
        {"Level2", {{2}, {1}, {}, {}}},
        {"Level3", {{4}, {2}, {}, {}}},
        {"Level4",
         {{Level4::kOpeningSegment, Level4::kLinkSegment, Level4::kVirusSegment}, {3}, {}, {}}},
        {"Level5",
         {{Level5::kLinkSegment, Level5::kVirusSegment}, {3, Level5::kVirusPost}, {}, {}}},
        {"Level6",
         {{11}, {5}, {Level6::kTipsPageId}, {Level6::kRightFileId, Level6::kWrongFileId}}},
        {"Level7",
         {{Level7::kFirstSegmentId},
          {Level7::kForumPostId},
          {Level7::kTipsPageId},
          {Level7::kDriverFileId, Level7::kUpdateFileId, Level7::kWrongFileId}}},
        {"Level_8",
         {{Level_8::kFirstSegment},
          {Level_8::kForumPost},
          {Level_8::kOwnPage},
          {Level_8::kDisplayDriverFile, Level_8::kSoundDriverFile}}},
    };
    // A name absent from the table, such as Level_9, gets this empty row and has nothing to check.
    // Both statics outlive the call, so the returned reference stays valid.
    static const LevelReferences kNone;
    const auto it = table.find(name);
    return it == table.end() ? kNone : it->second;
}

void LevelReferences::Check(const std::string& name, const eng::JsonField& templateField,
                            const MessageSo* chat, const BrowserContent& browser) {
    const LevelReferences& refs = Of(name);
    // Without any chat, each listed segment counts as lacking and is reported.
    for (int id : refs.chatSegments)
        if (!chat || !chat->GetSegmentById(id))
            templateField.Problem("level template " + name + " starts chat segment " +
                                  std::to_string(id) +
                                  ", which no file of content/chat/ has (the level could never "
                                  "be finished)");
    for (int id : refs.forumPosts)
        if (!browser.forum || !browser.forum->FindPost(id))
            templateField.Problem("level template " + name + " opens forum thread " +
                                  std::to_string(id) + ", which content/browser/forum.json lacks");
    for (int id : refs.pages)
        if (std::none_of(browser.pages.begin(), browser.pages.end(),
                         [id](const BrowserPage& p) { return p.pageId == id; }))
            templateField.Problem("level template " + name + " opens browser page " +
                                  std::to_string(id) + ", which content/browser/pages.json lacks");
    // The null test comes first, so the list is searched only when there is one.
    for (int id : refs.files)
        if (!browser.files ||
            std::none_of(browser.files->fileDataList.begin(), browser.files->fileDataList.end(),
                         [id](const FileData& f) { return f.fileId == id; }))
            templateField.Problem("level template " + name + " checks download file " +
                                  std::to_string(id) + ", which content/browser/files.json lacks");
}

}  // namespace game
