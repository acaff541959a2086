/*
 * Shows a forum thread by filling a pool of reply rows that grows but never shrinks here. An id is
 * looked up in the current catalogue, the pool is extended to the thread's reply count, and each
 * row is then filled or switched off. Row i stands for reply i, gaps included.
 */
#include "game/browser/TiebaController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/widgets/ScrollView.hpp"

namespace game {

void TiebaController::Init(std::shared_ptr<const TiebaData> tiebaSo) {
    tiebaData = std::move(tiebaSo);
}

// The catalogue must be set first, because the lookup by id searches tiebaData.
void TiebaController::InitAndShowPost(std::shared_ptr<const TiebaData> tiebaSo, int id) {
    Init(std::move(tiebaSo));
    ShowNewPostById(id);
}

void TiebaController::ShowNewPostById(int id) {
    if (!tiebaData) return;
    if (const PostData* post = tiebaData->FindPost(id)) ShowNewPost(*post);
}

void TiebaController::ShowNewPost(const PostData& data) {
    if (auto* label = titleText.get()) label->SetText(data.MainTitleText);
    // Each success adds one row, so the loop ends; without the return, a template that yields no
    // row would keep it running forever. With three rows and five replies, two are made.
    while (replyList.size() < data.replyList.size()) {
        if (!CreateNewReply()) return;  // a broken template: reported, nothing more to show
    }
    // Walks the whole pool, not just the thread's replies, so rows left over from a longer thread
    // are switched off.
    for (size_t i = 0; i < replyList.size(); ++i) {
        TiebaReply* row = replyList[i].get();
        if (!row) continue;
        if (i < data.replyList.size() && data.replyList[i])
            row->SetReplyThenActive(*data.replyList[i]);
        else
            row->gameObject().SetActive(false);
    }
    // A new thread is read from its top.
    if (auto* area = replyAreaTransform.get())
        if (auto* scroll = area->gameObject().GetComponentInParent<eng::ScrollView>())
            scroll->ScrollToTop();
}

TiebaReply* TiebaController::CreateNewReply() {
    eng::GameObject* area = replyAreaTransform ? &replyAreaTransform->gameObject() : &gameObject();
    eng::GameObject& copy = replyTemplate.Instantiate(world(), area);
    auto* row = copy.GetComponent<TiebaReply>();
    if (!row) {
        eng::Log::Error("TiebaController: the reply template '" + replyTemplate.name() +
                        "' has no TiebaReply on its root");
        // The copy is already in the world by now, so it has to be removed or each failed attempt
        // would leave one behind.
        world().Destroy(&copy);
        return nullptr;
    }
    replyList.emplace_back(row);
    copy.SetActive(false);
    return row;
}

}  // namespace game
