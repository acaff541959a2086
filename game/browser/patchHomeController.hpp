#pragma once
// The download site: a list of file rows and the download pop-up. One download runs at a time;
// a file counts as downloaded once the pop-up has reported it complete.

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "game/browser/FileData.hpp"
#include "game/browser/FileObject.hpp"
#include "game/browser/FileSo.hpp"

namespace game {

class 控制器_下载弹窗;

class patchHomeController : public eng::Component {
public:
    eng::Template FileTemplate;                       // one row; carries a FileObject
    eng::Handle<eng::Transform> FileLayoutTransform;  // the rows' column
    std::shared_ptr<const FileSo> fileSo;
    std::vector<eng::Handle<FileObject>> fileList;  // rows in creation order
    eng::Handle<控制器_下载弹窗> downloadReminder;

    // Shows exactly the catalogue entries at these positions, in this order, reusing rows.
    void UpdateFileList(const std::vector<int>& fileDataIdList);
    // A row showing `data` (none for no data); not added to fileList here.
    FileObject* CreateFileEntry(const FileData* data);
    // An empty row belonging to this site.
    FileObject* CreateFileEntry();
    // Starts downloading `data` for `file`; false (nothing happens) while a download runs.
    bool 下载(const FileData& data, FileObject* file);
    // Whether a row showing file `id` has been downloaded.
    bool CheckIfDownload(int id) const;
    void AllClearToUndownload();

protected:
    void Start() override;
};

}  // namespace game
