/*
 * Keeps a pool of file rows in step with a catalogue and hands a chosen file to the download
 * pop-up. Start fills the pool with the first catalogue entries unless it already has rows;
 * UpdateFileList later points the same rows at other entries and hides the surplus instead of
 * destroying it. Lists are given as positions in fileSo->fileDataList, whereas CheckIfDownload
 * compares file ids, so the two kinds of number must not be mixed.
 */
#include "game/browser/patchHomeController.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/browser/控制器_下载弹窗.hpp"

namespace game {

namespace {
constexpr int kFirstRows = 10;
}

void patchHomeController::Start() {
    if (!fileList.empty()) return;  // a level chose its list before the first frame
    const size_t count = fileSo ? fileSo->fileDataList.size() : 0;
    if (count < size_t(kFirstRows))
        eng::Log::Error("patchHomeController: the file catalogue holds " + std::to_string(count) +
                        " files; the site lists ten");
    for (int i = 0; i < kFirstRows; ++i) {
        // Past the end of the catalogue this is null and CreateFileEntry makes no row: 7 files
        // give 7 rows, not ten.
        const FileData* data = size_t(i) < count ? &fileSo->fileDataList[size_t(i)] : nullptr;
        if (FileObject* row = CreateFileEntry(data)) fileList.emplace_back(row);
    }
}

void patchHomeController::UpdateFileList(const std::vector<int>& fileDataIdList) {
    // The pool grows but never shrinks here: with 10 rows and 3 positions nothing is created, and
    // rows 3 to 9 are hidden below.
    while (fileList.size() < fileDataIdList.size()) {
        FileObject* row = CreateFileEntry();
        if (!row) return;
        fileList.emplace_back(row);
    }
    const size_t count = fileSo ? fileSo->fileDataList.size() : 0;
    for (size_t i = 0; i < fileList.size(); ++i) {
        FileObject* row = fileList[i].get();
        if (!row) continue;
        if (i >= fileDataIdList.size()) {
            row->gameObject().SetActive(false);
            continue;
        }
        const int position = fileDataIdList[i];
        // Without a catalogue count is 0, so any position is refused here and fileSo is not
        // dereferenced below.
        if (position < 0 || size_t(position) >= count) {
            eng::Log::Error("patchHomeController: no file at position " + std::to_string(position) +
                            " of the catalogue; its row stays hidden");
            row->gameObject().SetActive(false);
            continue;
        }
        row->SetFile(fileSo->fileDataList[size_t(position)]);
        row->gameObject().SetActive(true);
    }
}

FileObject* patchHomeController::CreateFileEntry(const FileData* data) {
    if (!data) return nullptr;
    FileObject* row = CreateFileEntry();
    if (row) row->SetFile(*data);
    return row;
}

FileObject* patchHomeController::CreateFileEntry() {
    eng::GameObject* column =
        FileLayoutTransform ? &FileLayoutTransform->gameObject() : &gameObject();
    eng::GameObject& copy = FileTemplate.Instantiate(world(), column);
    auto* row = copy.GetComponent<FileObject>();
    if (!row) {
        eng::Log::Error("patchHomeController: the file row template '" + FileTemplate.name() +
                        "' has no FileObject on its root");
        // The copy already hangs in the column, so it has to go or a dead row would stay there.
        world().Destroy(&copy);
        return nullptr;
    }
    row->Init(this);
    return row;
}

bool patchHomeController::下载(const FileData& data, FileObject* file) {
    auto* reminder = downloadReminder.get();
    if (!reminder) {
        eng::Log::Error("patchHomeController: no download pop-up; nothing is downloaded");
        return false;
    }
    // The pop-up stays active until its fade has ended, so a request during the fade is refused
    // too.
    if (reminder->GetActive()) return false;
    reminder->SetThenActive(data, file);
    return true;
}

bool patchHomeController::CheckIfDownload(int id) const {
    // Rows hidden by UpdateFileList are searched as well.
    for (const auto& handle : fileList)
        if (const FileObject* row = handle.get();
            row && row->GetFileId() == id && row->GetIsDownloaded())
            return true;
    return false;
}

void patchHomeController::AllClearToUndownload() {
    for (const auto& handle : fileList)
        if (FileObject* row = handle.get()) row->ClearToUndownload();
}

}  // namespace game
