#pragma once
// A drop-down list: shows the chosen option in its caption label; a click opens the list of
// options, a click on an option chooses it and closes the list. onValueChanged reports real
// changes only (choosing the option already chosen says nothing).
//
// The open list is built from code under the drop-down's object as a layer of its own (a Canvas
// with sorting order kListSortingOrder, so it draws and takes hits above everything), with a
// transparent blocker layer just below it that covers the whole view: a press anywhere outside
// the list lands on the blocker and closes the list without changing the value. The list hangs
// below the drop-down, or above it when there is no room below; longer lists scroll. Items use
// the caption label's font, size and colour.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/widgets/Selectable.hpp"

namespace eng {

class GameObject;
class Label;

class Dropdown : public Selectable, public PointerClickHandler {
public:
    static constexpr int kListSortingOrder = 30000;

    Event<int> onValueChanged;
    // The list has just opened (list() is there): to bring it into a zoomed view, say.
    Event<> onShown;

    // The option list's look.
    float itemHeight = 36.f;
    int maxVisibleItems = 8;
    float listPadding = 4.f;
    glm::vec4 listColor{1.f, 1.f, 1.f, 1.f};
    glm::vec4 itemColor{1.f, 1.f, 1.f, 1.f};
    glm::vec4 checkColor{0.2f, 0.4f, 0.9f, 1.f};  // the mark beside the chosen option
    glm::vec4 itemTextColor{0.f, 0.f, 0.f, 1.f};  // without a caption label

    const std::vector<std::string>& options() const { return options_; }
    // Replaces the options; the value is kept when still valid (else the last option), silently.
    void SetOptions(std::vector<std::string> options);
    void AddOptions(const std::vector<std::string>& options);
    void ClearOptions() { SetOptions({}); }

    // The index of the chosen option (0 without options). Out-of-range values are clamped with a
    // warning naming the drop-down.
    int value() const { return value_; }
    void SetValue(int value);
    void SetValueWithoutNotify(int value);

    Label* captionLabel() const { return caption_.get(); }
    void SetCaptionLabel(Label* label);
    // Writes the chosen option's text into the caption label.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const;
    // While expanded: the list layer, the blocker layer, and the item of an option.
    GameObject* list() const;
    GameObject* blocker() const;
    GameObject* item(int index) const;

    void OnPointerClick(PointerEventData& e) override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    class Blocker;
    int Clamped(int value) const;
    void Choose(int index);

    std::vector<std::string> options_;
    int value_ = 0;
    Handle<Label> caption_;
    Handle<GameObject> list_;
    Handle<GameObject> blocker_;
    int escapeKey_ = 0;  // the key handler held while expanded
};

}  // namespace eng
