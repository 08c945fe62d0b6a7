/*
 * Connects the status panel to a FirstScreenFlow and gives it a way to wait for the welcome
 * screen. Initialize builds the flow, ShowUI starts it with WelcomeClosed as its waiting step, and
 * HideUI stops it before the panel goes. The two methods registered by name pass straight to the
 * flow, and before Initialize they find none and leave it at that.
 */
#include "ui/screens/boot/ui_content_update_and_ftue_check.h"

#include "assets/asset_management/asset_management_facade.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/screens/boot/first_screen/first_screen_flow.h"
#include "ui/screens/boot/ui_boot_welcome_screen.h"
#include "ui/screens/boot/ui_screen_navigator.h"

namespace orvo {

ORVO_REGISTER(UIContentUpdateAndFTUECheck) {
    type.Method("OnCancelStartGameplayFTUE", &UIContentUpdateAndFTUECheck::OnCancelStartGameplayFTUE)
        .Method("ContentUpdateOnlyFlow", &UIContentUpdateAndFTUECheck::ContentUpdateOnlyFlow);
}

UIContentUpdateAndFTUECheck::UIContentUpdateAndFTUECheck() = default;
UIContentUpdateAndFTUECheck::~UIContentUpdateAndFTUECheck() = default;

void UIContentUpdateAndFTUECheck::Initialize(IDataModel* dataModel) {
    UIStatusScreenPanel::Initialize(dataModel);
    _navigator = std::make_unique<UIScreenNavigator>();
    Ref<UIManager> manager = UIManager::Instance();
    // The data model is dereferenced here and must not be null, whereas a missing manager is
    // passed on as a null blackboard.
    _flow = std::make_unique<FirstScreenFlow>(*dataModel, AssetManagementFacade::Instance(), *this,
                                              *_navigator, manager ? &manager->GetBlackboard() : nullptr);
}

namespace {

/// Completes once the welcome screen that was just opened hides (at once when there is none to wait for).
Task<> WelcomeClosed() {
    Ref<UIManager> manager = UIManager::Instance();
    auto* welcome = manager
                        ? dynamic_cast<UIBootWelcomeScreen*>(manager->FindCachedPanel("UIBootWelcomeScreen"))
                        : nullptr;
    // The cached panel may already be hidden, and its closing event would then not come until some
    // later hide, so there is nothing to wait for.
    if (welcome == nullptr || !welcome->GetSceneObject().IsActiveSelf())
        co_return;
    // Shared with the callback, so the source lives as long as either side holds it.
    auto closed = std::make_shared<TaskCompletionSource<bool>>();
    // Kept in a local so that the subscription lasts across the wait below.
    Disposable subscription =
        welcome->OnBootWelcomeScreenClosed().Subscribe([closed] { closed->TrySetResult(true); });
    co_await closed->GetTask();
}

}  // namespace

void UIContentUpdateAndFTUECheck::ShowUI() {
    UIStatusScreenPanel::ShowUI();
    if (_flow)
        _flow->Show(&WelcomeClosed);
}

void UIContentUpdateAndFTUECheck::HideUI() {
    if (_flow)
        _flow->Hide();
    UIStatusScreenPanel::HideUI();
}

void UIContentUpdateAndFTUECheck::OnCancelStartGameplayFTUE() {
    // Cancels a question still waiting for an answer before the flow changes course.
    ResetConfirmAndCancel();
    if (_flow)
        _flow->OnCancelStartGameplayFTUE();
}

void UIContentUpdateAndFTUECheck::ContentUpdateOnlyFlow() {
    if (_flow)
        _flow->ContentUpdateOnlyFlow();
}

}  // namespace orvo
