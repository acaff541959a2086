/*
 * Edits one icon's settings through toggles and drop-downs. SetProperty loads an icon's settings
 * into the controls, any change enables Apply, and SaveSetting writes the controls back into the
 * held settings. What the three buttons do depends on which of two binding functions ran last, and
 * cancelSaves_ records that choice for Dismiss. Esc is held from Show until UnShow or destruction.
 */
#include "game/desktop/Property.hpp"

#include "engine/core/Log.hpp"
#include "game/desktop/App.hpp"
#include "game/desktop/DesktopManager.hpp"
#include "game/input/ViewFollower.hpp"

namespace game {

void Property::Awake() {
    LayeredCanvas::Awake();
    SettingButton();
    // Controls are optional: the null ones are passed over here and wherever they are read or
    // filled.
    for (auto* t : {CompToggle.get(), ColorModeToggle.get(), lowResolutionToggle.get(),
                    fullScreenOptimToggle.get(), RunByAdminToggle.get(), ReResgisterToggle.get(),
                    ICCModeToggle.get()})
        if (t) t->onValueChanged.Add(eng::Delegate<bool>(this, &Property::OnBoolChanged));
    for (auto* d : {ComDropDown.get(), ColorModeDropDown.get()})
        if (d) {
            d->onValueChanged.Add(eng::Delegate<int>(this, &Property::OnIntChanged));
            d->onShown.Add(eng::Delegate<>(this, &Property::OnListShown));
        }
    SetLabelTexts(textStringList);
    if (auto* close = CloseButton.get())
        close->onClick.AddListener(eng::Delegate<>(this, &Property::Dismiss));
}

void Property::OnDestroy() {
    // The Esc handler captures this object, so it must be let go before the dialog is gone.
    escape_.Release();
    LayeredCanvas::OnDestroy();
}

void Property::Dismiss() {
    // The title bar's × and Esc leave the dialog as its Cancel does. Where Cancel was made to
    // save and stay open, they still close it, without saving, as any window's × does.
    if (!cancelSaves_)
        if (auto* cancel = CancelButton.get(); cancel && cancel->Press()) return;
    // Reached when Cancel is bound to saving, is absent, or its Press reports false, so the dialog
    // closes in those cases too.
    UnShow();
}

void Property::UnShow() {
    escape_.Release();
    LayeredCanvas::UnShow();
    // Back to the icon the settings were for: it is launched next.
    if (App* app = nowApplication.get()) ViewFollower::Attend(app->gameObject());
}

// Pairs texts with labels by index and stops at the shorter list, so surplus labels keep their
// text.
void Property::SetLabelTexts(const std::vector<std::string>& texts) {
    for (size_t i = 0; i < textList.size() && i < texts.size(); ++i)
        if (auto* label = textList[i].get()) label->SetText(texts[i]);
}

void Property::Show() {
    LayeredCanvas::Show();
    if (auto* b = ApplyButton.get()) b->SetInteractable(false);
    escape_.Hold(world(), [this] { Dismiss(); });
}

void Property::Init(DesktopManager* manager) {
    deskManager = manager;
}

void Property::SetProperty(App* app) {
    nowApplication = app;
    if (!app) return;
    if (auto* image = iconImage.get())
        image->sprite = app->iconImage ? app->iconImage->sprite : nullptr;
    if (auto* title = titleText.get()) title->SetText(app->GetTitleWithoutNewLine() + " 属性");
    ImportSetting(app->proertySetting);
}

void Property::ImportSetting(const PropertySettingPtr& importSetting) {
    if (const PropertySetting* s = importSetting.get()) {
        if (auto* t = CompToggle.get()) t->SetIsOn(s->IsCompatibility);
        // The enumeration's value doubles as the list index, here and in SaveSetting, so the
        // options must keep the enumeration's order.
        if (auto* d = ComDropDown.get()) d->SetValue(static_cast<int>(s->compatMode));
        if (auto* t = ColorModeToggle.get()) t->SetIsOn(s->IsColorMode);
        if (auto* d = ColorModeDropDown.get()) d->SetValue(static_cast<int>(s->colorMode));
        if (auto* t = lowResolutionToggle.get()) t->SetIsOn(s->IsLowResolution);
        if (auto* t = fullScreenOptimToggle.get()) t->SetIsOn(s->IsfullScreenOptim);
        if (auto* t = RunByAdminToggle.get()) t->SetIsOn(s->IsRunByAdmin);
        if (auto* t = ReResgisterToggle.get()) t->SetIsOn(s->IsReResgister);
        if (auto* t = ICCModeToggle.get()) t->SetIsOn(s->IsIccMode);
    }
    // Holds the settings pointer that SaveSetting writes through; until then edits live only in
    // the controls.
    setting = importSetting;
    // Comes last, so that a change notification raised while the controls are being filled cannot
    // leave Apply enabled.
    if (auto* b = ApplyButton.get()) b->SetInteractable(false);
}

void Property::SaveSetting() {
    if (PropertySetting* s = setting.get()) {
        // A missing toggle returns the stored value, so saving leaves that setting as it was.
        auto on = [](const eng::Handle<eng::Toggle>& t, bool fallback) {
            return t ? t->isOn() : fallback;
        };
        s->IsCompatibility = on(CompToggle, s->IsCompatibility);
        if (ComDropDown) s->compatMode = static_cast<CompatibilityMode>(ComDropDown->value());
        s->IsColorMode = on(ColorModeToggle, s->IsColorMode);
        if (ColorModeDropDown) s->colorMode = static_cast<ColorMode>(ColorModeDropDown->value());
        s->IsLowResolution = on(lowResolutionToggle, s->IsLowResolution);
        s->IsfullScreenOptim = on(fullScreenOptimToggle, s->IsfullScreenOptim);
        s->IsRunByAdmin = on(RunByAdminToggle, s->IsRunByAdmin);
        s->IsReResgister = on(ReResgisterToggle, s->IsReResgister);
        s->IsIccMode = on(ICCModeToggle, s->IsIccMode);
    }
    if (App* app = nowApplication.get()) {
        // Empty settings are not handed over, so they cannot replace the icon's own.
        if (setting) app->proertySetting = setting;
    } else {
        // The message says the property page was opened with no Application selected.
        eng::Log::Warning("未选定Application便打开了property页面。");
    }
    if (auto* b = ApplyButton.get()) b->SetInteractable(false);
}

void Property::ApplySettingThenUnShow() {
    SaveSetting();
    UnShow();
}

void Property::OnBoolChanged(bool) {
    OnAnyValueChanged();
}

// The event does not say which list opened, so both are checked and only an expanded one is
// brought into view.
void Property::OnListShown() {
    // A drop-down's list is a pop-up: a zoomed view brings it in.
    for (auto* d : {ComDropDown.get(), ColorModeDropDown.get()})
        if (eng::GameObject* list = d && d->IsExpanded() ? d->list() : nullptr)
            ViewFollower::AttendPopup(*list);
}

void Property::OnIntChanged(int) {
    OnAnyValueChanged();
}

// Nothing is compared with the stored settings: switching a toggle on and off again still leaves
// Apply enabled.
void Property::OnAnyValueChanged() {
    if (auto* b = ApplyButton.get()) b->SetInteractable(true);
}

namespace {
void Rebind(const eng::Handle<eng::Button>& button, eng::Delegate<> handler) {
    if (auto* b = button.get()) {
        // Clearing first lets the two binding functions replace each other, so that one press does
        // not run both handlers. Listeners added from elsewhere are removed as well.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(std::move(handler));
    }
}
}  // namespace

void Property::SettingButton() {
    auto* window = static_cast<LayeredCanvas*>(this);
    Rebind(DecideButton, eng::Delegate<>(this, &Property::ApplySettingThenUnShow));
    Rebind(CancelButton, eng::Delegate<>(window, &LayeredCanvas::UnShow));
    Rebind(ApplyButton, eng::Delegate<>(this, &Property::SaveSetting));
    cancelSaves_ = false;
}

// Exchanges the roles: Cancel saves and leaves the dialog open, while the other two buttons close
// it without saving. The flag has to change together with the bindings, or Dismiss would press a
// Cancel that saves.
void Property::SettingButtonForLevel4() {
    auto* window = static_cast<LayeredCanvas*>(this);
    Rebind(DecideButton, eng::Delegate<>(window, &LayeredCanvas::UnShow));
    Rebind(CancelButton, eng::Delegate<>(this, &Property::SaveSetting));
    Rebind(ApplyButton, eng::Delegate<>(window, &LayeredCanvas::UnShow));
    cancelSaves_ = true;
}

}  // namespace game
