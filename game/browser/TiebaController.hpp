#pragma once
// The forum page: one thread at a time, its title above a column of reply rows. Rows are made
// when a thread needs more than there are and reused by later threads; they last as long as
// the page.

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Label.hpp"
#include "game/browser/PostData.hpp"
#include "game/browser/TiebaData.hpp"
#include "game/browser/TiebaReply.hpp"

namespace game {

class ExplorerController;

class TiebaController : public eng::Component {
public:
    eng::Template replyTemplate;                     // one row; carries a TiebaReply
    eng::Handle<eng::Transform> replyAreaTransform;  // the rows' column
    std::shared_ptr<const TiebaData> tiebaData;
    std::vector<eng::Handle<TiebaReply>> replyList;  // rows made so far, in display order
    eng::Handle<eng::Label> titleText;
    eng::Handle<ExplorerController> controller;  // the browser window

    void Init(std::shared_ptr<const TiebaData> tiebaSo);
    void InitAndShowPost(std::shared_ptr<const TiebaData> tiebaSo, int id);
    // Shows the first thread with that id; nothing changes when there is none.
    void ShowNewPostById(int id);
    void ShowNewPost(const PostData& data);
    // A new row at the end of the column, inactive.
    TiebaReply* CreateNewReply();
};

}  // namespace game
