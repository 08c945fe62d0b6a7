/*
 * Opens, stacks and closes panels by name. An open loads and caches the panel on first use, pushes
 * it onto the container of its type, which may hide the panel it covers, and then shows it. A
 * close runs the other way: hide, pop, then show the panel underneath or fall back to the home
 * screen. Initialize has to run before the first open, because it creates the containers. Opens
 * are coroutines, so code after an await checks through a Ref that the manager still exists.
 */
#include "ui/framework/manager/ui_manager.h"

#include <fmt/format.h>

#include "assets/asset_management/asset_management_facade.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/input/actions/input_action.h"
#include "engine/input/actions/input_action_asset.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "foundation/audio/runtime_manager.h"
#include "foundation/blackboard/blackboard.h"
#include "foundation/haptics/haptic_manager.h"
#include "foundation/settings/local_game_settings_manager.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/client/trackers/trackers.h"
#include "ui/framework/input/ui_input_manager.h"
#include "ui/framework/notifications/ui_achievement_manager.h"
#include "ui/framework/notifications/ui_achievement_notification_panel.h"
#include "ui/framework/notifications/ui_menu_music.h"
#include "ui/framework/popup/ui_generic_popup.h"

namespace orvo {

ORVO_REGISTER(UIManager) {
    // The actions the automated runs press by name, as the buttons do.
    type.Method("OpenUIPanel", &UIManager::OpenUIPanel);
    type.Field("HUDParent", &UIManager::_HUDParent)
        .Field("ScreenParent", &UIManager::_ScreenParent)
        .Field("PopupParent", &UIManager::_PopupParent)
        .Field("NotificationParent", &UIManager::_NotificationParent)
        .Field("NavBarParent", &UIManager::_NavBarParent)
        .Field("AdModalParent", &UIManager::_AdModalParent)
        .Field("pitchSelectCameraObject", &UIManager::_pitchSelectCameraObject)
        .Field("pitchLobbyCameraObject", &UIManager::_pitchLobbyCameraObject)
        .Field("menuMusic", &UIManager::_menuMusic)
        .Field("inputModule", &UIManager::_inputModule)
        .Field("modalNames", &UIManager::_modalNames);
}

// The blackboard is made here and not in Initialize, so GetBlackboard and SetOpenUIPanelInfo can
// dereference it at any time.
UIManager::UIManager() : _blackboard(std::make_shared<Blackboard>()) {}
UIManager::~UIManager() = default;

UIMenuMusic* UIManager::MenuMusic() const { return _menuMusic.Get(); }

// Chosen anew on each call, so a facade given to SetAssets after Preload serves later loads but
// not the two already started.
IAssetManagementFacade& UIManager::Assets() const {
    return _assets != nullptr ? *_assets : AssetManagementFacade::Instance();
}

// Both tasks are kept in members for later: Initialize awaits the first and OpenModals waits for
// the second. If Preload was not called, the optionals are empty and both waits are skipped.
void UIManager::Preload() {
    _loadFirstScreenTask.emplace(Assets().LoadAsset<SceneObject>(AssetKey(FirstScreen)));
    _loadUILabelsTask.emplace(Assets().LoadLabelsIntoMemory<SceneObject>({UIPanelLabel}));
}

Task<> UIManager::Initialize(IDataModel* dataModel, std::function<void()> rebootAction) {
    _dataModel = dataModel;
    _rebootAction = std::move(rebootAction);
    // Applied before the music starts below, so that it starts under the player's own sound
    // setting. Without initialized settings, sound and haptics are left as they are.
    if (Ref<LocalGameSettingsManager> settings = LocalGameSettingsManager::Instance();
        settings && settings->IsInitialized()) {
        RuntimeManager::SetSfxIsOn(settings->SfxIsOn());
        RuntimeManager::SetBgmIsOn(settings->BgmIsOn());
        if (Ref<HapticManager> haptics = HapticManager::Instance())
            haptics->SetHapticsEnabledInputIndex(0, settings->HapticsIsOn());
    }
    if (_menuMusic)
        _menuMusic->StartMusic();
    // New containers and an emptied name cache belong together: the next open of a name then loads
    // a new instance and pushes it onto a fresh container. The flag follows them because
    // OpenUIPanelTask refuses to run until it is set.
    _HUDStack = std::make_unique<UIStack<Ref<UIPanel>>>();
    _screenStack = std::make_unique<UIStack<Ref<UIPanel>>>();
    _popupWindowStack = std::make_unique<UIStack<Ref<UIPanel>>>();
    _notificationQueue = std::make_unique<UIQueue<Ref<UIPanel>>>();
    _navBarStack = std::make_unique<UIStack<Ref<UIPanel>>>();
    _adModalStack = std::make_unique<UIStack<Ref<UIPanel>>>();
    _uiPanelReference.clear();
    _initialized = true;
    // Without a data model no tracker is made here, and the achievement manager below is given a
    // null pointer on a first run.
    if (dataModel != nullptr) {
        _achievementTracker = std::make_shared<AchievementProgressionTrackingViaDataModel>(*dataModel);
        _blackboard->SetValue(AchievementProgressionKey, _achievementTracker);
    }
    _achievementManager = std::make_unique<UIAchievementManager>(_achievementTracker.get(), *this);
    if (Ref<UIInputManager> input = UIInputManager::Instance(); input && input->Actions() != nullptr) {
        if (InputActionMap* player = input->Actions()->FindMap(PlayerInputActionMapName))
            player->Disable();  // no gameplay input in the front end
    }
    if (_loadFirstScreenTask) {
        try {
            // The result is not used: LoadPanel asks the facade for the same key again when the
            // screen opens. A failed preload is therefore only logged, while a cancellation ends
            // Initialize.
            co_await *_loadFirstScreenTask;
        } catch (const OperationCancelled&) {
            throw;
        } catch (const std::exception& error) {
            Log::Warning("UIManager", "The first screen's template did not preload: {}", error.what());
        }
    }
    // Started but not awaited, so Initialize completes without waiting for the load of the whole
    // panel label.
    StartRoutine(OpenModals());
}

Task<> UIManager::OpenModals() {
    // Waits for completion by polling and does not await the task, so this routine does not take
    // an error from the label load.
    if (_loadUILabelsTask)
        co_await Scheduler::Until([this] { return _loadUILabelsTask->IsCompleted(); });
    // Goes through a copy, because the loop suspends between modals and the public list could
    // change meanwhile. Each modal finishes opening before the next one starts, which keeps them
    // in list order.
    for (const std::string& name : std::vector<std::string>(_modalNames)) {
        Task<Ref<UIPanel>> open = OpenUIPanelTask(name, false);
        co_await Scheduler::Until([&open] { return open.IsCompleted(); });
        _modals.push_back(open.Result());
    }
}

Task<> UIManager::Deinitialize() {
    if (_achievementManager)
        _achievementManager->Deinitialize();
    // Replaces the entry with an empty value, so readers of the key no longer find the tracker;
    // the member still holds its own share.
    _blackboard->SetValue(AchievementProgressionKey, BlackboardValue());
    co_await Assets().UnloadLabelsFromMemory<SceneObject>({UIPanelLabel});
}

void UIManager::OnDestroy() {
    // Also reached when Deinitialize ran earlier, so the achievement manager's Deinitialize must
    // bear a second call.
    if (_achievementManager)
        _achievementManager->Deinitialize();
    MonoSingleton::OnDestroy();
}

SceneObject* UIManager::GetParentTransformByPanelType(PanelType type) const {
    switch (type) {
        case PanelType::HUD:
            return _HUDParent.Get();
        case PanelType::Screen:
            return _ScreenParent.Get();
        case PanelType::PopupWindow:
            return _PopupParent.Get();
        case PanelType::Notification:
            return _NotificationParent.Get();
        case PanelType::NavBar:
            return _NavBarParent.Get();
        case PanelType::AdModal:
            return _AdModalParent.Get();
    }
    return nullptr;
}

// Null for every type until Initialize has created the containers; callers test for it.
UIManager::PanelContainer* UIManager::GetUIStackOrQueueByType(PanelType type) const {
    switch (type) {
        case PanelType::HUD:
            return _HUDStack.get();
        case PanelType::Screen:
            return _screenStack.get();
        case PanelType::PopupWindow:
            return _popupWindowStack.get();
        case PanelType::Notification:
            return _notificationQueue.get();
        case PanelType::NavBar:
            return _navBarStack.get();
        case PanelType::AdModal:
            return _adModalStack.get();
    }
    return nullptr;
}

// Null in two cases: the name is not in the cache, or its panel has been destroyed since and the
// Ref has gone empty.
UIPanel* UIManager::FindCachedPanel(const std::string& name) const {
    auto found = _uiPanelReference.find(name);
    return found != _uiPanelReference.end() ? found->second.Get() : nullptr;
}

void UIManager::OpenUIPanel(const std::string& uiPanelName, bool doesClearStack) {
    // A generic popup needs content, which this call cannot pass on. The refusal is thrown
    // straight to the caller, unlike failures inside the task started below.
    if (uiPanelName == "UIPopupGeneric")
        throw UIManagerError("Tried to open UIGenericPopup with OpenUIPanel! Use OpenGenericUIPopup instead!");
    // The lambda captures nothing and takes parameters instead: parameters are copied into the
    // coroutine's frame, while captures would die with the temporary lambda at its first
    // suspension.
    [](UIManager* self, std::string name, bool clear) -> Task<> {
        co_await self->OpenUIPanelTask(std::move(name), clear);
    }(this, uiPanelName, doesClearStack)
                                                            .Forget();
}

Task<Ref<UIPanel>> UIManager::LoadPanel(std::string uiPanelName) {
    const Ref<UIManager> self(this);
    try {
        std::shared_ptr<SceneObject> prototype = co_await Assets().LoadAsset<SceneObject>(AssetKey(uiPanelName));
        if (!self)
            throw OperationCancelled();  // the manager went with its scene while the template loaded
        if (!prototype)
            throw UIManagerError("there is no template of that name.");
        // The type is read from the template, before anything is instantiated, so that the
        // instance can be created directly under the right parent.
        const UIPanel* templatePanel = prototype->GetComponent<UIPanel>();
        SceneObject* parent =
            templatePanel != nullptr ? GetParentTransformByPanelType(templatePanel->GetPanelType()) : nullptr;
        // The instance goes into the scene manager that owns the parent; the main one serves when
        // there is no parent.
        SceneManager& scenes = parent != nullptr && parent->Manager() != nullptr ? *parent->Manager()
                                                                                 : SceneManager::Main();
        Ref<SceneObject> instance = scenes.Instantiate(*prototype, parent);
        Ref<UIPanel> panel(instance->GetComponent<UIPanel>());
        if (!panel)
            throw UIManagerError("OpenUIPanel " + uiPanelName + " failed!");
        // The panel gets its data model before it is cached, so a panel found in the cache has
        // already been initialized.
        panel->Initialize(_dataModel);
        // Two opens of one name can both miss the cache while the template loads. The first to
        // finish gets the entry, and emplace refuses the second instead of replacing it.
        if (!_uiPanelReference.emplace(uiPanelName, panel).second)
            throw UIManagerError("a panel of that name is cached already.");
        co_return panel;
    } catch (const OperationCancelled&) {
        // Passed on unwrapped, so that callers can tell a cancellation from a failed load. Other
        // errors, including those thrown above, are wrapped below with the panel's name.
        throw;
    } catch (const std::exception& error) {
        throw UIManagerError(fmt::format("Failed to load asset UIPanel {0}. {1}", uiPanelName, error.what()));
    }
}

namespace {
/// Drawn above the other panels under the same parent: a child re-attached goes to the end of the list.
void MoveToLastSibling(SceneObject& object) {
    SceneObject* parent = object.Parent();
    // The child list cannot be empty here, since the object itself is in it, so back() is valid.
    if (parent == nullptr || parent->Children().back().get() == &object)
        return;
    object.SetParent(nullptr, false);
    object.SetParent(parent, false);
}
}  // namespace

// Takes the name by value because the coroutine may suspend in LoadPanel and needs the name again
// afterwards.
Task<Ref<UIPanel>> UIManager::OpenUIPanelTask(std::string uiPanelName, bool doesClearStack) {
    if (!_initialized)
        throw UIManagerError("OpenUIPanel " + uiPanelName + " failed! The UI manager is not initialized.");
    const Ref<UIManager> self(this);
    if (_uiPanelReference.find(uiPanelName) == _uiPanelReference.end())
        co_await LoadPanel(uiPanelName);
    if (!self)
        throw OperationCancelled();  // the manager went with its scene while the panel loaded
    Ref<UIPanel> panel(FindCachedPanel(uiPanelName));
    if (!panel)
        throw UIManagerError("OpenUIPanel " + uiPanelName + " failed!");
    PanelContainer* container = GetUIStackOrQueueByType(panel->GetPanelType());
    if (container == nullptr)
        throw UIManagerError("OpenUIPanel " + uiPanelName + " failed!");
    // Stays null when the container is empty, so the comparison below fails and the open goes on.
    Ref<UIPanel> top;
    container->TryPeek(top);
    // Applies to screens alone: opening "UIHomeScreen" while it is on top gives null, with no
    // second push, no ShowUI and no transition event. Other panel types go on to the push.
    if (panel->GetPanelType() == PanelType::Screen && top.Get() == panel.Get())
        co_return Ref<UIPanel>();
    // The push comes before ShowUI, so a covered panel is hidden before the new one appears. A
    // panel that is not stackable skips the push and is still shown.
    TryPushUIPanelOntoStack(*panel, doesClearStack);
    MoveToLastSibling(panel->GetSceneObject());
    panel->ShowUI();
    co_return panel;
}

namespace {
// Panels of these types replace one another. Popups, notifications and ad modals leave the panel
// below them visible, so closing one has nothing to show again.
bool HidesCoveredPanel(PanelType type) {
    return type == PanelType::HUD || type == PanelType::Screen || type == PanelType::NavBar;
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because this form of std::equal reads as many characters from b
    // as a has. The cast is needed because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

void UIManager::SendTransition(PanelType type, const std::string& from, const std::string& to) {
    if (_dataModel == nullptr)
        return;
    // With the default list only screens and popups are reported; a HUD or navigation bar change
    // returns here.
    if (std::find(panelTypesToSendEventsFor.begin(), panelTypesToSendEventsFor.end(), type) ==
        panelTypesToSendEventsFor.end())
        return;
    _dataModel->Analytics().SendScreenTransitionEvent(PanelTypeName(type), from, to);
}

void UIManager::TryPushUIPanelOntoStack(UIPanel& panel, bool doesClearBeforePush) {
    PanelContainer* container = GetUIStackOrQueueByType(panel.GetPanelType());
    if (!panel.IsStackable() || container == nullptr)
        return;
    // Read before the container is cleared, because the previous panel still has to be hidden and
    // named in the transition. With A and B stacked, opening screen C with a clear hides B, leaves
    // C alone and reports B to C; closing C later leads to the home screen.
    Ref<UIPanel> previous;
    container->TryPeek(previous);
    if (HidesCoveredPanel(panel.GetPanelType()) && previous)
        previous->HideUI();
    if (doesClearBeforePush)
        container->Clear();
    container->Push(Ref<UIPanel>(&panel));
    SendTransition(panel.GetPanelType(), previous ? previous->GetPanelName() : "None", panel.GetPanelName());
}

void UIManager::CloseUIPanel(const std::string& uiPanelName) {
    UIPanel* panel = FindCachedPanel(uiPanelName);
    if (panel == nullptr)
        return;
    PanelContainer* container = GetUIStackOrQueueByType(panel->GetPanelType());
    // Both checks come before HideUI, so a refused close leaves the panel and its container
    // untouched. A panel that is not stackable is in no container and can be closed at any time.
    if (panel->IsStackable() && container != nullptr) {
        Ref<UIPanel> top;
        if (!container->TryPeek(top)) {
            throw UIManagerError(fmt::format(
                "Attempting to close {0} but it is not in the Selected Stack for panel type {1}.",
                panel->GetPanelName(), PanelTypeName(panel->GetPanelType())));
        }
        if (top.Get() != panel) {
            throw UIManagerError("Attempting to close " + panel->GetPanelName() +
                                 " but it is not the topmost UI, the topmostUI is " +
                                 (top ? top->GetPanelName() : std::string("a destroyed panel")));
        }
    }
    // The Ref goes empty if the panel is destroyed during the hide or the pop, so its type is read
    // below only while it still exists.
    Ref<UIPanel> keep(panel);
    panel->HideUI();
    TryPopUIPanelFromStack(*panel);
    // Closing one notification fetches the next waiting content, which is how the waiting list
    // drains.
    if (keep && keep->GetPanelType() == PanelType::Notification)
        ShowNextAchievementNotification().Forget();
}

void UIManager::TryPopUIPanelFromStack(UIPanel& panel) {
    const PanelType type = panel.GetPanelType();
    PanelContainer* container = GetUIStackOrQueueByType(type);
    if (!panel.IsStackable() || container == nullptr)
        return;
    const std::string closedName = panel.GetPanelName();
    Ref<UIPanel> top;
    // Checked again although CloseUIPanel compared the pointers, since HideUI ran in between and
    // may have changed the container. An empty container is accepted here and there is simply
    // nothing to pop.
    if (container->TryPeek(top)) {
        if (!top || !EqualsIgnoringCase(top->GetPanelName(), closedName))
            throw UIManagerError("Trying to close a window that is not on the stack.");
        container->Pop();
    }
    Ref<UIPanel> next;
    // A peek can succeed and still give a Ref to a destroyed panel; that counts as no next panel.
    const bool hasNext = container->TryPeek(next) && next;
    // With "UIHomeScreen" below a screen S, closing S shows the home screen again and reports S to
    // "UIHomeScreen". If S was alone, the default screen is opened instead. Closing the last HUD
    // or navigation bar takes the same path, and that open changes nothing when the home screen is
    // already on top.
    if (HidesCoveredPanel(type)) {
        if (hasNext) {
            next->ShowUI();
            SendTransition(type, closedName, next->GetPanelName());
        } else {
            OpenUIPanel(_defaultMainScreen, false);
            SendTransition(type, closedName, _defaultMainScreen);
        }
        return;
    }
    SendTransition(type, closedName, hasNext ? next->GetPanelName() : "None");
}

void UIManager::OpenGenericUIPopup(std::shared_ptr<UIGenericPopupContent> popupContent,
                                   const std::string& screenName) {
    OpenGenericUIPopupTask(std::move(popupContent), screenName).Forget();
}

// The content arrives after the popup has been shown, so a popup class must accept it while
// visible. The coroutine owns its share of the content during the load. A null panel also fails
// the cast and is reported as an error.
Task<> UIManager::OpenGenericUIPopupTask(std::shared_ptr<UIGenericPopupContent> popupContent,
                                         std::string screenName) {
    Ref<UIPanel> panel = co_await OpenUIPanelTask(screenName, false);
    auto* popup = dynamic_cast<UIGenericPopup*>(panel.Get());
    if (popup == nullptr)
        throw UIManagerError("OpenGenericUIPopup " + screenName + " failed! The panel is not a popup.");
    popup->SetPopupContent(std::move(popupContent));
}

void UIManager::OpenUIAchievementNotification(UIAchievementNotificationContent notificationContent) {
    _notificationContentQueue.push_back(std::move(notificationContent));
    // Starts one only when no notification is open. While A is showing, B just waits in the
    // content queue until CloseUIPanel closes A. Before Initialize there is no notification queue,
    // so the content is only stored.
    if (_notificationQueue && _notificationQueue->Count() == 0)
        ShowNextAchievementNotification().Forget();
}

Task<> UIManager::ShowNextAchievementNotification() {
    if (_notificationContentQueue.empty())
        co_return;
    // Taken off the queue before the await, so another call made during the load cannot show the
    // same content.
    UIAchievementNotificationContent content = std::move(_notificationContentQueue.front());
    _notificationContentQueue.pop_front();
    Ref<UIPanel> panel = co_await OpenUIPanelTask("UIAchievementNotification", false);
    if (auto* notification = dynamic_cast<UIAchievementNotificationPanel*>(panel.Get()))
        notification->SetPopupContent(std::make_shared<UIAchievementNotificationContent>(std::move(content)));
}

void UIManager::SetOpenUIPanelInfo(const std::string& key, const std::string& value) {
    if (!_blackboard->ContainsKey(key))
        _blackboard->SetValue(key, value);
}

void UIManager::Reboot() {
    // Empty until Initialize stores an action, and calling an empty std::function would throw.
    if (_rebootAction)
        _rebootAction();
}

UiEventSystem* UIManager::InputModule() const {
    return _inputModule ? _inputModule.Get() : UiEventSystem::Current();
}

void UIManager::UpdateInputModulePointerBehaviour(PointerBehaviour behaviour) {
    if (UiEventSystem* module = InputModule())
        module->SetPointerBehaviour(behaviour);
}

// Switches both cameras together, unlike the two methods below, which keep them opposed.
void UIManager::SetUICamerasVisibility(bool isVisible) {
    if (_pitchSelectCameraObject)
        _pitchSelectCameraObject->SetActive(isVisible);
    if (_pitchLobbyCameraObject)
        _pitchLobbyCameraObject->SetActive(isVisible);
}

// True turns the pitch-select camera on and the lobby camera off; false does the reverse. Having
// both off takes SetUICamerasVisibility(false).
void UIManager::SetPitchSelectCameraVisibility(bool isVisible) {
    if (_pitchSelectCameraObject)
        _pitchSelectCameraObject->SetActive(isVisible);
    if (_pitchLobbyCameraObject)
        _pitchLobbyCameraObject->SetActive(!isVisible);
}

void UIManager::SetPitchLobbyCameraVisibility(bool isVisible) { SetPitchSelectCameraVisibility(!isVisible); }

}  // namespace orvo
