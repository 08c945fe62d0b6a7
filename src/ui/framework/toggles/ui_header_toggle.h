// One tab of a tab bar or option list: an engine toggle with a title for each look (selected and not),
// objects shown only while it is on, an attention marker and its position in its group. A silent change
// still updates the look; a change by the player or with notice also reports (index, isOn).
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/loc/text_format.h"
#include "engine/scene/behaviour.h"
#include "ui/framework/text/localized_string_ref.h"

namespace orvo {

class Label;
class LocalizedLabel;
class Toggle;
class ToggleGroup;
class UIBreadcrumb;
class UiImage;

class UIHeaderToggle : public Behaviour {
public:
    bool IsOn() const;
    /// Remembers the position, listens to the toggle and puts it into `group` (null: independent).
    virtual void Initialize(int index, ToggleGroup* group);
    /// With notice the change handler runs when the value changes; either way the look follows `isOn`.
    void SetToggle(bool isOn, bool isNotify);
    /// Interactable shows the selected look, not interactable the unselected one, whatever the value.
    virtual void SetToggleInteractable(bool interactable);
    void SetBreadcrumbStatus(bool isShowBreadcrumb, bool isShowExclamationMark = true);
    /// Both titles from one text table entry; `arguments` replace the format arguments when given.
    void UpdateToggleHeaderName(const LocalizedStringRef& text,
                                std::optional<std::vector<FormatArgument>> arguments = std::nullopt);
    /// Both titles show the plain string; the localised sources are dropped.
    void UpdateToggleHeaderName(const std::string& text);
    virtual void UpdateTextHeaderVisibility(bool isSelected);
    /// The tab's picture, by sprite name (tabs that carry one); empty shows none.
    void SetIconSprite(std::string spriteName);

    int Index() const { return _index; }
    Toggle* GetToggle() const;
    /// The title the tab's look shows now ("" without one).
    std::string HeaderText() const;

    /// (index, isOn), after the toggle changed by the player or with notice.
    Event<int, bool> OnToggleValueChangedEvent;

    Ref<Toggle> _toggle;
    Ref<Label> _disabledTextHeader;
    Ref<Label> _textHeader;
    std::vector<Ref<SceneObject>> objToggledList;
    Ref<UIBreadcrumb> _uiBreadcrumb;
    Ref<LocalizedLabel> _disabledTextLocalized;
    Ref<LocalizedLabel> _textLocalized;
    Ref<UiImage> _imgIcon;

protected:
    void Awake() override;
    void OnDestroy() override;
    void SetToggledObjectsVisible(bool visible);

private:
    void OnToggleChanged(bool isOn);

    int _index = 0;
    Disposable _toggleChanged;

    ORVO_TYPE(UIHeaderToggle, Behaviour);
};

/// A tab with a horizontal fill (a progress along the tab).
class UIHeaderToggleWithFill : public UIHeaderToggle {
public:
    void SetFillAmount(float fill);
    Ref<UiImage> _imgFill;

protected:
    void Awake() override;

private:
    ORVO_TYPE(UIHeaderToggleWithFill, UIHeaderToggle);
};

}  // namespace orvo
