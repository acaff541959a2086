#include "game/browser/控制器_下载弹窗.hpp"

#include <algorithm>

#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "game/assistant/AudioManager.hpp"
#include "game/browser/FileObject.hpp"

namespace game {

void 控制器_下载弹窗::Awake() {
    fadeGroup = GetComponent<eng::FadeGroup>();
    restingHeight = transform().localScale().y;
    UnActive();
}

void 控制器_下载弹窗::OnDisable() {
    UnActive();
}

void 控制器_下载弹窗::Active() {
    gameObject().SetActive(true);
}

void 控制器_下载弹窗::UnActive() {
    gameObject().SetActive(false);
}

bool 控制器_下载弹窗::GetActive() const {
    return gameObject().activeSelf();
}

void 控制器_下载弹窗::SetThenActive(const FileData& data, FileObject* file) {
    nowFile = file;
    if (auto* image = 软件图标.get()) image->sprite = data.fileSprite;
    if (auto* label = 软件名称.get()) label->SetText(data.fileName);
    if (auto* label = 软件大小.get()) label->SetText(data.fileSize);
    if (auto* go = downloadComplete.get()) go->SetActive(false);
    if (auto* bar = downloadProgressBar.get()) bar->fillAmount = 0.f;
    if (auto* go = downloading.get()) go->SetActive(true);
    Active();
    StartRoutine(出现后淡化());
}

eng::Routine 控制器_下载弹窗::出现后淡化() {
    // 1. Fully visible; it unfolds to the height it was built with (not the one it was left at
    // when cut off during an earlier unfolding).
    if (auto* group = fadeGroup.get()) group->alpha = 1.f;
    glm::vec3 scale = transform().localScale();

    // 2. Unfolds downwards from its top edge.
    float t = 0.f;
    while (t < AppearTime) {
        t += float(world().deltaTime());
        scale.y = restingHeight * std::min(t / AppearTime, 1.f);
        transform().SetLocalScale(scale);
        co_await eng::NextFrame();
    }
    scale.y = restingHeight;
    transform().SetLocalScale(scale);

    // 3. The progress bar fills.
    t = 0.f;
    while (t < downloadTime) {
        t += float(world().deltaTime());
        if (auto* bar = downloadProgressBar.get()) bar->fillAmount = t / downloadTime;
        co_await eng::NextFrame();
    }

    // 4. Complete.
    if (auto* go = downloadComplete.get()) go->SetActive(true);
    if (auto* go = downloading.get()) go->SetActive(false);
    if (auto* audio = AudioManager::Instance()) audio->PlaySfxByName("Downloaded");
    co_await eng::Seconds(1.0);

    // 5. Only now does the file count as downloaded.
    if (auto* file = nowFile.get()) file->DownloadSuccess();

    // 6. Fades out, then goes.
    while (fadeGroup && fadeGroup->alpha > 0.f) {
        eng::FadeGroup& group = *fadeGroup;
        group.alpha = 淡化时间 > 0.f ? group.alpha - float(world().deltaTime()) / 淡化时间 : 0.f;
        co_await eng::NextFrame();
    }
    if (auto* group = fadeGroup.get()) group->alpha = 0.f;
    UnActive();
}

}  // namespace game
