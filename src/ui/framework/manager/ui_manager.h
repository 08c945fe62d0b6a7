// The one door through which panels open and close. Each panel template (asset label "UIPanel", keyed by
// its screen name) is loaded through the asset facade, instantiated once under the parent of its panel type,
// initialised with the data model and cached under the name it was opened with. One stack per panel type
// (a queue for notifications) decides, at every open and close, what is hidden, what shows again and when
// the home screen opens; screen and popup transitions go to analytics. It also holds the user interface's
// blackboard, the achievement-notification queue and the modals opened at start-up.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/task.h"
#include "engine/ui/pointer_behaviour.h"
#include "foundation/singletons/mono_singleton.h"
#include "ui/framework/manager/ui_stack.h"
#include "ui/framework/notifications/ui_achievement_notification_content.h"
#include "ui/framework/panels/ui_panel.h"

namespace orvo {

class AchievementProgressionTrackingViaDataModel;
class Blackboard;
class IAssetManagementFacade;
class UIAchievementManager;
class UIGenericPopupContent;
class UIMenuMusic;
class UiEventSystem;

/// A refused open or close: the panel stays as it was.
class UIManagerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class UIManager : public MonoSingleton<UIManager> {
public:
    static constexpr const char* UIPanelLabel = "UIPanel";
    static constexpr const char* PlayerInputActionMapName = "Player";
    static constexpr const char* FirstScreen = "UIContentUpdateAndFTUECheck";
    static constexpr const char* AchievementProgressionKey = "AchievementProgression";

    using PanelContainer = IStackOrQueue<Ref<UIPanel>>;

    UIManager();
    ~UIManager() override;

    /// Starts the first screen's load and the load of every panel template; returns at once.
    void Preload();
    /// Completes once the first screen's template has loaded; the start-up modals open afterwards.
    Task<> Initialize(IDataModel* dataModel, std::function<void()> rebootAction);
    /// The session's model the panels read; null before Initialize.
    IDataModel* DataModel() const { return _dataModel; }
    Task<> Deinitialize();

    /// Fire-and-forget open; a failure reaches the log as an unobserved task failure.
    void OpenUIPanel(const std::string& uiPanelName, bool doesClearStack = false);
    /// The panel, or null when the named screen is already on top of the screen stack.
    Task<Ref<UIPanel>> OpenUIPanelTask(std::string uiPanelName, bool doesClearStack);
    /// Opens a popup panel and then gives it `content` (kept by the caller, read at once).
    void OpenGenericUIPopup(std::shared_ptr<UIGenericPopupContent> popupContent,
                            const std::string& screenName = "UIPopupGeneric");
    Task<> OpenGenericUIPopupTask(std::shared_ptr<UIGenericPopupContent> popupContent, std::string screenName);
    /// Throws UIManagerError when the panel is not on top of its container; a name never opened is ignored.
    void CloseUIPanel(const std::string& uiPanelName);
    void OpenUIAchievementNotification(UIAchievementNotificationContent notificationContent);
    /// Stores `value` under `key` only when the key is absent.
    void SetOpenUIPanelInfo(const std::string& key, const std::string& value);

    Blackboard& GetBlackboard() const { return *_blackboard; }
    UIMenuMusic* MenuMusic() const;
    const std::optional<Task<>>& LoadUILabelsTask() const { return _loadUILabelsTask; }
    void Reboot();

    /// How the UI input module tracks pointers: the home screen merges them into one, the match follows
    /// every finger. Without an authored module, the current event system's.
    void UpdateInputModulePointerBehaviour(PointerBehaviour behaviour);
    UiEventSystem* InputModule() const;

    void SetUICamerasVisibility(bool isVisible);
    void SetPitchSelectCameraVisibility(bool isVisible);
    void SetPitchLobbyCameraVisibility(bool isVisible);

    SceneObject* GetParentTransformByPanelType(PanelType type) const;
    PanelContainer* GetUIStackOrQueueByType(PanelType type) const;
    /// The cached panel opened under `name`, or null.
    UIPanel* FindCachedPanel(const std::string& name) const;
    const std::vector<Ref<UIPanel>>& Modals() const { return _modals; }
    std::size_t QueuedAchievementNotifications() const { return _notificationContentQueue.size(); }

    /// Where templates come from; AssetManagementFacade::Instance() when not set.
    void SetAssets(IAssetManagementFacade* assets) { _assets = assets; }

    // Authored on the user-interface scene.
    Ref<SceneObject> _HUDParent, _ScreenParent, _PopupParent, _NotificationParent, _NavBarParent, _AdModalParent;
    Ref<SceneObject> _pitchSelectCameraObject, _pitchLobbyCameraObject;
    Ref<UIMenuMusic> _menuMusic;
    Ref<UiEventSystem> _inputModule;
    std::string _defaultMainScreen = "UIHomeScreen";
    std::vector<std::string> _modalNames{"UIAdStatusModal"};
    std::vector<PanelType> panelTypesToSendEventsFor{PanelType::Screen, PanelType::PopupWindow};

    /// The facade panels are loaded through; widgets of the panels load their own assets through it too.
    IAssetManagementFacade& AssetFacade() const { return Assets(); }

protected:
    void OnDestroy() override;

private:
    IAssetManagementFacade& Assets() const;
    Task<Ref<UIPanel>> LoadPanel(std::string uiPanelName);
    void TryPushUIPanelOntoStack(UIPanel& panel, bool doesClearBeforePush);
    void TryPopUIPanelFromStack(UIPanel& panel);
    void SendTransition(PanelType type, const std::string& from, const std::string& to);
    Task<> ShowNextAchievementNotification();
    Task<> OpenModals();

    std::shared_ptr<Blackboard> _blackboard;
    IAssetManagementFacade* _assets = nullptr;
    IDataModel* _dataModel = nullptr;
    std::function<void()> _rebootAction;
    std::unique_ptr<PanelContainer> _HUDStack, _screenStack, _popupWindowStack, _notificationQueue, _navBarStack,
        _adModalStack;
    std::map<std::string, Ref<UIPanel>> _uiPanelReference;
    std::deque<UIAchievementNotificationContent> _notificationContentQueue;
    std::shared_ptr<AchievementProgressionTrackingViaDataModel> _achievementTracker;
    std::unique_ptr<UIAchievementManager> _achievementManager;
    std::optional<Task<>> _loadUILabelsTask;
    std::optional<Task<std::shared_ptr<SceneObject>>> _loadFirstScreenTask;
    std::vector<Ref<UIPanel>> _modals;
    bool _initialized = false;

    ORVO_TYPE(UIManager, MonoSingleton<UIManager>);
};

}  // namespace orvo
