#pragma once
// The download site's pop-up: it unfolds, fills its progress bar, reports the download complete
// with a sound and fades away. The file counts as downloaded only once the pop-up has shown
// "complete" for a second; deactivating the pop-up earlier ends the download without it.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "game/browser/FileData.hpp"

namespace game {

class FileObject;

class 控制器_下载弹窗 : public eng::Component {
public:
    eng::Handle<eng::FadeGroup> fadeGroup;
    float AppearTime = 0.3f;    // seconds of unfolding
    float downloadTime = 1.5f;  // seconds of the progress bar
    float 淡化时间 = 0.5f;      // seconds of the fade from full alpha
    eng::Handle<FileObject> nowFile;
    float restingHeight = 1.f;  // the height scale the pop-up was built with (read at Awake)
    eng::Handle<eng::Image> 软件图标;
    eng::Handle<eng::Label> 软件名称;
    eng::Handle<eng::Label> 软件大小;
    eng::Handle<eng::GameObject> downloading;
    eng::Handle<eng::Image> downloadProgressBar;
    eng::Handle<eng::GameObject> downloadComplete;

    // Shows `data`, then runs the download for `file`.
    void SetThenActive(const FileData& data, FileObject* file);
    void Active();
    void UnActive();
    bool GetActive() const;

    eng::Routine 出现后淡化();

protected:
    void Awake() override;
    void OnDisable() override;
};

}  // namespace game
