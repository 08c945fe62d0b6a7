// The base of every screen, heads-up bar, popup, notification, navigation bar and modal: a component on the
// root of a panel template that UIManager instantiates once, initialises with the data model and then shows
// and hides. While shown it holds one subscription to the model, which drives UpdateUI.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/type_info.h"
#include "engine/scene/behaviour.h"
#include "ui/framework/panels/menu_camera.h"

namespace orvo {

class IDataModel;
class IReadMetaGameModel;
class ClipAnimation;
class CinemachineSplineDollyMover;
class UIInputShortcuts;

/// Which of UIManager's stacks a panel lives on, and the parent it is made under.
enum class PanelType : std::int32_t { HUD = 0, Screen = 1, PopupWindow = 2, Notification = 3, NavBar = 4, AdModal = 5 };
ORVO_ENUM(PanelType, HUD, Screen, PopupWindow, Notification, NavBar, AdModal)

/// The enumerator's name ("Screen"), or the number for a value outside the enumeration.
std::string PanelTypeName(PanelType type);
bool IsKnownPanelType(PanelType type);

class UIPanel : public Behaviour, public ITimelineCameraController {
public:
    using PanelType = orvo::PanelType;

    UIPanel();
    ~UIPanel() override;

    /// Called once by UIManager right after instantiation: hides the panel until it is shown. Throws when
    /// `dataModel` is null.
    virtual void Initialize(IDataModel* dataModel);
    /// The current model at once when shown, then every later one while shown.
    virtual void UpdateUI(const IReadMetaGameModel& model);
    virtual void ShowUI();
    virtual void HideUI();
    /// Asks UIManager to close the panel by its GetPanelName().
    virtual void OnCloseButtonClicked();
    /// One of the UIScreen names.
    virtual std::string GetPanelName() const = 0;

    PanelType GetPanelType() const { return m_PanelType; }
    bool IsStackable() const { return m_IsStackable; }
    void SetInputShortcutActive(bool isActive);
    void PlayTimeline();

    IDataModel* DataModel() const { return m_DataModel; }
    bool IsSubscribedToModel() const { return !m_DataModelUpdatesSub.IsDisposed(); }
    /// Raised at the end of showing and when hidden.
    Event<UIPanel*>& ShowPanelEvent() { return m_ShowPanelEvent; }
    Event<UIPanel*>& HidePanelEvent() { return m_HidePanelEvent; }

    // Authored on the template.
    PanelType m_PanelType = PanelType::HUD;
    bool m_IsStackable = true;
    bool m_HasSelection = true;
    Ref<SceneObject> m_FirstSelectedObject;
    bool m_EnableInputShortcuts = true;
    Ref<UIInputShortcuts> m_UIInputShortcuts;
    /// Played on show when _playTimelineOnShow; its clip `_timelineClip`, stopped on hide.
    Ref<ClipAnimation> _timeline;
    std::string _timelineClip;
    bool _playTimelineOnShow = false;
    /// The camera move that follows the timeline: played forward one frame after the timeline starts.
    Ref<CinemachineSplineDollyMover> _cameraTransition;
    /// Non-zero: the culling mask asked of the camera on show; 0: the standard front-end mask.
    std::uint32_t _cameraCullingMaskOnShow = 0;

protected:
    void OnDestroy() override;
    bool TakesFocus() const;

    IDataModel* m_DataModel = nullptr;
    Ref<SceneObject> m_PreviousPanelSelectedObject;

private:
    Disposable m_DataModelUpdatesSub;
    Event<UIPanel*> m_ShowPanelEvent;
    Event<UIPanel*> m_HidePanelEvent;
    bool m_RegisteredWithCamera = false;

    ORVO_TYPE(UIPanel, Behaviour);
};

}  // namespace orvo
