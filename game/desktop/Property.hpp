#pragma once
// The property dialog: shows an icon's compatibility settings in check boxes and drop-downs
// and writes them back on save.

#include <string>
#include <vector>

#include "engine/core/RectTransform.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/widgets/Button.hpp"
#include "engine/widgets/Dropdown.hpp"
#include "engine/widgets/Toggle.hpp"
#include "game/desktop/PropertySetting.hpp"
#include "game/input/CloseOnEscape.hpp"
#include "game/input/LayeredCanvas.hpp"

namespace game {

class App;
class DesktopManager;

class Property : public LayeredCanvas {
public:
    eng::Handle<DesktopManager> deskManager;
    eng::Handle<App> nowApplication;
    eng::Handle<eng::Image> iconImage;
    eng::Handle<eng::Label> titleText;
    eng::Handle<eng::RectTransform> rectTrans;
    PropertySettingPtr setting;
    eng::Handle<eng::Toggle> CompToggle;
    eng::Handle<eng::Dropdown> ComDropDown;
    eng::Handle<eng::Toggle> ColorModeToggle;
    eng::Handle<eng::Dropdown> ColorModeDropDown;
    eng::Handle<eng::Toggle> lowResolutionToggle;
    eng::Handle<eng::Toggle> fullScreenOptimToggle;
    eng::Handle<eng::Toggle> RunByAdminToggle;
    eng::Handle<eng::Toggle> ReResgisterToggle;
    eng::Handle<eng::Toggle> ICCModeToggle;
    std::vector<eng::Handle<eng::Label>> textList;
    std::vector<std::string> textStringList;
    eng::Handle<eng::Button> DecideButton;
    eng::Handle<eng::Button> CancelButton;
    eng::Handle<eng::Button> ApplyButton;
    // The title bar's ×; it and Esc do what 取消 does.
    eng::Handle<eng::Button> CloseButton;

    void Show() override;
    void UnShow() override;
    // What × and Esc do: press 取消.
    void Dismiss();
    void Init(DesktopManager* manager);
    void SetProperty(App* app);
    void ImportSetting(const PropertySettingPtr& importSetting);
    void SaveSetting();
    void ApplySettingThenUnShow();
    void OnBoolChanged(bool unUsedValue);
    void OnIntChanged(int unUsedValue);
    void OnListShown();
    void OnAnyValueChanged();
    void SettingButton();
    void SettingButtonForLevel4();
    // Label i of `textList` shows `texts[i]`, for every position both lists have (a level that
    // disguises the dialog writes its own texts, and later `textStringList` back).
    void SetLabelTexts(const std::vector<std::string>& texts);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    EscapeHook escape_;
    bool cancelSaves_ = false;  // the fourth level's wiring is on
};

}  // namespace game
