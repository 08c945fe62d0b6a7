/*
 * Carries a panel through its life: Initialize stores the data model, hides the object and
 * registers with the camera manager; ShowUI and HideUI then switch it on and off. Showing moves
 * the selection, enables the shortcuts, activates the object and subscribes to the model, then
 * raises the show event and starts the timeline and camera mask. Hiding ends the subscription
 * first, hands the selection back and stops the timeline. Initialize must come first, since
 * without a model ShowUI makes no subscription and UpdateUI is not driven.
 */
#include "ui/framework/panels/ui_panel.h"

#include <stdexcept>

#include "engine/animation/spline_dolly.h"
#include "engine/core/scheduler.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/clip_animation.h"
#include "engine/ui/event_system.h"
#include "metagame/client/data_model/data_model.h"
#include "ui/framework/input/ui_input_manager.h"
#include "ui/framework/input/ui_input_shortcuts.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/widgets/spline_dolly_mover.h"

namespace orvo {

ORVO_REGISTER(UIPanel) {
    // The actions the automated runs press by name, as the buttons do.
    type.Method("OnCloseButtonClicked", &UIPanel::OnCloseButtonClicked);
    type.Field("panelType", &UIPanel::m_PanelType)
        .Field("isStackable", &UIPanel::m_IsStackable)
        .Field("hasSelection", &UIPanel::m_HasSelection)
        .Field("firstSelectedObject", &UIPanel::m_FirstSelectedObject)
        .Field("enableInputShortcuts", &UIPanel::m_EnableInputShortcuts)
        .Field("inputShortcuts", &UIPanel::m_UIInputShortcuts)
        .Field("timeline", &UIPanel::_timeline)
        .Field("timelineClip", &UIPanel::_timelineClip)
        .Field("playTimelineOnShow", &UIPanel::_playTimelineOnShow)
        .Field("cameraTransition", &UIPanel::_cameraTransition)
        .Field("cameraCullingMaskOnShow", &UIPanel::_cameraCullingMaskOnShow);
}

std::string PanelTypeName(PanelType type) {
    switch (type) {
        case PanelType::HUD:
            return "HUD";
        case PanelType::Screen:
            return "Screen";
        case PanelType::PopupWindow:
            return "PopupWindow";
        case PanelType::Notification:
            return "Notification";
        case PanelType::NavBar:
            return "NavBar";
        case PanelType::AdModal:
            return "AdModal";
    }
    // Reached only by a value outside the enumeration: 9 gives "9".
    return std::to_string(static_cast<std::int32_t>(type));
}

bool IsKnownPanelType(PanelType type) {
    const auto value = static_cast<std::int32_t>(type);
    // Relies on the enumerators running without gaps from 0 to AdModal: 5 passes, -1 and 6 do not.
    // A type added after AdModal needs this bound moved.
    return value >= 0 && value <= static_cast<std::int32_t>(PanelType::AdModal);
}

UIPanel::UIPanel() = default;
UIPanel::~UIPanel() = default;

// The other panel types leave the selection alone even though m_HasSelection defaults to true.
bool UIPanel::TakesFocus() const {
    return (m_PanelType == PanelType::Screen || m_PanelType == PanelType::PopupWindow) && m_HasSelection;
}

void UIPanel::Initialize(IDataModel* dataModel) {
    if (dataModel == nullptr) {
        throw std::invalid_argument(
            "DataModel is null, please ensure UIManager is property initialized with DataModel from "
            "GameDataManager.");
    }
    m_DataModel = dataModel;
    // Deactivates the object directly instead of through HideUI, so no hide event is raised and
    // the selection is not touched.
    GetSceneObject().SetActive(false);
    if (m_PanelType == PanelType::HUD && m_EnableInputShortcuts && m_UIInputShortcuts)
        m_UIInputShortcuts->ForceNonExclusivity();
    if (IMenuCameraManager* camera = IMenuCameraManager::Current()) {
        camera->AddTimelineCameraController(*this);
        m_RegisteredWithCamera = true;
    }
}

void UIPanel::UpdateUI(const IReadMetaGameModel&) {}

void UIPanel::ShowUI() {
    if (TakesFocus()) {
        // Read before the selection moves to this panel, because HideUI gives it back to this
        // object.
        if (UiEventSystem* events = UiEventSystem::Current())
            m_PreviousPanelSelectedObject = Ref<SceneObject>(events->CurrentSelected());
        if (Ref<UIInputManager> input = UIInputManager::Instance())
            input->SetSelectedGameObject(m_FirstSelectedObject.Get());
    }
    SetInputShortcutActive(true);
    // ShowUI may run again with no hide between; ending the earlier subscription keeps one model
    // change from calling UpdateUI twice.
    m_DataModelUpdatesSub.Dispose();
    GetSceneObject().SetActive(true);
    if (m_DataModel != nullptr) {
        m_DataModelUpdatesSub = m_DataModel->Updates().Subscribe([this](const MetaModelSnapshot& model) {
            // UpdateUI takes a reference, so an empty snapshot is skipped.
            if (model)
                UpdateUI(*model);
        });
    }
    m_ShowPanelEvent.Invoke(this);
    if (_playTimelineOnShow)
        PlayTimeline();
    if (IMenuCameraManager* camera = IMenuCameraManager::Current()) {
        // Each show sets one of the two masks, so a panel authored with 0 also undoes a custom
        // mask left by the panel before it.
        if (_cameraCullingMaskOnShow != 0)
            camera->SetCustomFrontEndCullingMask(_cameraCullingMaskOnShow);
        else
            camera->SetStandardFrontEndCullingMask();
    }
}

void UIPanel::HideUI() {
    m_DataModelUpdatesSub.Dispose();
    // The same test as in ShowUI, so only a panel of a kind that takes the selection hands it
    // back.
    if (TakesFocus()) {
        if (Ref<UIInputManager> input = UIInputManager::Instance())
            input->SetSelectedGameObject(m_PreviousPanelSelectedObject.Get());
    }
    SetInputShortcutActive(false);
    GetSceneObject().SetActive(false);
    m_HidePanelEvent.Invoke(this);
    if (_timeline)
        _timeline->Stop();
}

void UIPanel::OnCloseButtonClicked() {
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->CloseUIPanel(GetPanelName());
}

void UIPanel::SetInputShortcutActive(bool isActive) {
    if (!m_EnableInputShortcuts)
        return;
    // Shortcuts are enabled by default, so a template without a shortcut set must switch them off.
    // Otherwise ShowUI throws here before the object is activated.
    if (!m_UIInputShortcuts) {
        throw std::logic_error(GetPanelName() + " enables input shortcuts but has no shortcut set.");
    }
    if (isActive)
        m_UIInputShortcuts->EnableInputShortcuts();
    else
        m_UIInputShortcuts->DisableInputShortcuts();
}

void UIPanel::PlayTimeline() {
    if (!_timeline)
        return;  // without a timeline the camera stays too
    _timeline->Play(_timelineClip);
    // The mover is passed as a parameter so that the coroutine's frame holds its own Ref across
    // the wait; a capture would end with the temporary lambda.
    if (_cameraTransition)
        StartRoutine([](Ref<CinemachineSplineDollyMover> dolly) -> Task<> {
            co_await Scheduler::NextFrame();
            if (dolly)
                dolly->PlayForward();
        }(_cameraTransition));
}

void UIPanel::OnDestroy() {
    m_DataModelUpdatesSub.Dispose();
    m_ShowPanelEvent.Clear();
    m_HidePanelEvent.Clear();
    if (m_RegisteredWithCamera) {
        // Fetched again, since the current manager may have been cleared after Initialize
        // registered the panel.
        if (IMenuCameraManager* camera = IMenuCameraManager::Current())
            camera->RemoveTimelineCameraController(*this);
        m_RegisteredWithCamera = false;
    }
    Behaviour::OnDestroy();
}

}  // namespace orvo
