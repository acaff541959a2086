/*
 * Ties one file row to the download site that owns the decision to download. A press passes the
 * file and the row itself to the site, and the row does not mark itself downloaded; that happens
 * only in DownloadSuccess. Until Init has supplied the site, a press counts as refused.
 */
#include "game/browser/FileObject.hpp"

#include "engine/ui/EventSystem.hpp"
#include "game/browser/patchHomeController.hpp"

namespace game {

void FileObject::Awake() {
    if (auto* button = 下载按钮.get())
        button->onClick.AddListener(eng::Delegate<>(this, &FileObject::OnButtonClick));
}

void FileObject::Init(patchHomeController* controller) {
    patchController = controller;
}

// Takes its own copy of the data, so a later press does not depend on the catalogue entry. The
// flag and the button are reset together, which lets a row that was already downloaded be reused
// for another file.
void FileObject::SetFile(const FileData& data) {
    thisData = data;
    IsDownloaded = false;
    fileId = data.fileId;
    if (auto* button = 下载按钮.get()) button->SetInteractable(true);
    if (auto* image = 应用图标.get()) image->sprite = data.fileSprite;
    if (auto* label = 应用名称.get()) label->SetText(data.fileName);
    if (auto* label = 应用大小.get()) label->SetText(data.fileSize);
}

void FileObject::OnButtonClick() {
    auto* site = patchController.get();
    if (site && site->下载(thisData, this)) return;
    // Refused: the pressed button must not stay highlighted.
    if (auto* events = eng::EventSystem::Of(world())) events->ClearSelection();
}

void FileObject::ClearToUndownload() {
    IsDownloaded = false;
    if (auto* button = 下载按钮.get()) button->SetInteractable(true);
}

void FileObject::DownloadSuccess() {
    IsDownloaded = true;
    if (auto* button = 下载按钮.get()) button->SetInteractable(false);
}

}  // namespace game
