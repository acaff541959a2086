#pragma once
// One file row of the download site: icon, name, size and a download button that takes input
// exactly while the file has not been downloaded.

#include "engine/core/Component.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/widgets/Button.hpp"
#include "game/browser/FileData.hpp"

namespace game {

class patchHomeController;

class FileObject : public eng::Component {
public:
    int fileId = 0;
    bool IsDownloaded = false;
    eng::Handle<eng::Image> 应用图标;
    eng::Handle<eng::Label> 应用名称;
    eng::Handle<eng::Label> 应用大小;
    eng::Handle<patchHomeController> patchController;
    eng::Handle<eng::Button> 下载按钮;
    FileData thisData;

    void Init(patchHomeController* controller);
    // Shows `data`, not downloaded.
    void SetFile(const FileData& data);
    int GetFileId() const { return fileId; }
    bool GetIsDownloaded() const { return IsDownloaded; }
    // The download button: asks the site to download this file.
    void OnButtonClick();
    void ClearToUndownload();
    void DownloadSuccess();

protected:
    void Awake() override;
};

}  // namespace game
