/*
 * Builds the summary's items and plays them in one after another. ShowUI sorts the rewards,
 * creates an item for each from the template, lays them out and starts the pop-in routine; the end
 * of that routine or a skip brings up the confirm button. Confirming hides everything and raises
 * the event the owner listens to. Initialize must come before ShowUI: without a data model the
 * reward list is empty and the summary confirms at once.
 */
#include "ui/screens/match/rewards_summary.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout/grid_layout_group.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "foundation/haptics/haptic_manager.h"
#include "metagame/client/data_model/data_model.h"
#include "ui/framework/input/ui_input_manager.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/match/rewards_flow.h"
#include "ui/screens/match/rewards_summary_item.h"

namespace orvo {

ORVO_REGISTER(UIRewardsSummaryBehaviour) {
    // The confirm is also the action the automated runs press by name.
    type.Method("OnBtnConfirmClicked", &UIRewardsSummaryBehaviour::OnBtnConfirmClicked)
        .Method("OnBtnSkipClicked", &UIRewardsSummaryBehaviour::OnBtnSkipClicked);
    type.Field("btnConfirm", &UIRewardsSummaryBehaviour::_btnConfirm)
        .Field("btnSkip", &UIRewardsSummaryBehaviour::_btnSkip)
        .Field("content", &UIRewardsSummaryBehaviour::_content)
        .Field("rewardItemPrefab", &UIRewardsSummaryBehaviour::_rewardItemPrefab)
        .Field("collectHapticsConfig", &UIRewardsSummaryBehaviour::_collectHapticsConfig)
        .Field("layout", &UIRewardsSummaryBehaviour::_layout)
        .Field("layoutRule", &UIRewardsSummaryBehaviour::_layoutRule);
}

void UIRewardsSummaryBehaviour::Awake() {
    Behaviour::Awake();
    if (_btnConfirm)
        _wiring.push_back(UIClickWiring::Wire(*_btnConfirm, [this] { OnBtnConfirmClicked(); }));
    if (_btnSkip)
        _wiring.push_back(UIClickWiring::Wire(*_btnSkip, [this] { OnBtnSkipClicked(); }));
}

void UIRewardsSummaryBehaviour::OnDestroy() {
    _wiring.clear();
    Behaviour::OnDestroy();
}

void UIRewardsSummaryBehaviour::Initialize(IDataModel* dataModel) {
    _dataModel = dataModel;
    _items.clear();
    // The defaults are taken once only. A later Initialize could otherwise record a layout already
    // adapted to some number of items as the one to return to.
    if (_layout && _content && !_defaultsTaken) {
        _layoutRule.TakeDefaults(*_layout, *_content);
        _defaultsTaken = true;
    }
}

std::vector<Item> UIRewardsSummaryBehaviour::SortRewards(const std::vector<Item>& rewards) const {
    if (_dataModel == nullptr)
        return {};
    return RewardsFlow::SortRewards(rewards, _dataModel->Configs());
}

void UIRewardsSummaryBehaviour::ShowUI(const std::vector<Item>& rewards) {
    HideUI();  // a summary shown again starts afresh
    _shown = SortRewards(rewards);
    // The event is raised inside this call, so a listener must have subscribed before calling
    // ShowUI.
    if (_shown.empty()) {
        Confirm();  // nothing to show: as if confirmed
        return;
    }
    GetSceneObject().SetActive(true);
    if (_rewardItemPrefab && _content && _dataModel != nullptr) {
        // Items are created in the scene manager that owns this object, with the main one as the
        // fallback.
        SceneManager& scenes =
            GetSceneObject().Manager() != nullptr ? *GetSceneObject().Manager() : SceneManager::Main();
        for (const Item& reward : _shown) {
            Ref<SceneObject> made = scenes.Instantiate(_rewardItemPrefab->GetSceneObject(), &_content->GetSceneObject());
            if (!made)
                continue;
            made->SetName("Reward_" + reward.Id);
            made->SetActive(true);
            Ref<UIRewardsSummaryItem> item(made->GetComponent<UIRewardsSummaryItem>());
            if (!item)
                continue;
            try {
                item->SetData(*_dataModel, reward);
            } catch (const std::exception& error) {
                // The reward is granted already: its item still shows, and the summary can still be left.
                Log::Error("Rewards", "{}", error.what());
            }
            // Each item starts hidden and waits for its turn in the pop-in routine.
            item->HideUI();
            _items.push_back(item);
        }
    }
    // The layout follows the number of items actually made, which is lower than the number of
    // rewards if some could not be created.
    ApplyLayout(_layoutRule.For(_items.size()));
    // The handle is kept so that a skip or HideUI can stop the pop-in part way.
    _coroutine = StartRoutine(PlayRewardItemsAnimation());
}

void UIRewardsSummaryBehaviour::ApplyLayout(const RewardsSummaryLayout& layout) {
    if (!_layout || !_content)
        return;
    // The rule only sets values on the grid and the content; the rebuild then repositions the
    // children with them.
    RewardsSummaryLayoutRule::Apply(layout, *_layout, *_content);
    LayoutRebuilder::Rebuild(_content->GetSceneObject());
}

// Only the skip button is up while items appear. Each item is waited for in full, so three items
// of 0.4 seconds bring the confirm up after about 1.2 seconds.
Task<> UIRewardsSummaryBehaviour::PlayRewardItemsAnimation() {
    if (_btnConfirm)
        _btnConfirm->SetActive(false);
    SetButtonActive(_btnSkip.Get());
    for (std::size_t i = 0; i < _items.size(); ++i) {
        Ref<UIRewardsSummaryItem> item = _items[i];
        // An item may be gone by the time the routine wakes from its last wait, so each reference
        // is checked at its turn.
        if (!item)
            continue;
        item->ShowUI();
        co_await Scheduler::Seconds(item->AnimationDuration());
    }
    ShowConfirm();
    _coroutine = {};
}

// Shared end of the pop-in, whether it ran out or was skipped. The frame is noted so that
// OnBtnConfirmClicked can ignore the press that caused the skip.
void UIRewardsSummaryBehaviour::ShowConfirm() {
    SetButtonActive(_btnConfirm.Get());
    _confirmShownFrame = Clock::Main().FrameCount();
    if (_btnSkip)
        _btnSkip->SetActive(false);
}

void UIRewardsSummaryBehaviour::OnBtnSkipClicked() {
    if (!_coroutine.IsRunning())
        return;
    // The routine is stopped before the items are completed, as it would otherwise go on to replay
    // those it had not yet reached.
    StopRoutine(_coroutine);
    for (const Ref<UIRewardsSummaryItem>& item : _items)
        if (item)
            item->SkipAnimation();
    ShowConfirm();
}

void UIRewardsSummaryBehaviour::OnBtnConfirmClicked() {
    // Only a summary whose confirm is up, and not by the press that brought it up.
    if (!_btnConfirm || !_btnConfirm->IsActiveInHierarchy() || Clock::Main().FrameCount() == _confirmShownFrame)
        return;
    Confirm();
}

void UIRewardsSummaryBehaviour::Confirm() {
    if (Ref<HapticManager> haptics = HapticManager::Instance())
        haptics->UseHapticsInputIndex(0, _collectHapticsConfig);
    // Hidden before the event is raised, so listeners find the summary inactive and its item and
    // reward lists already empty.
    HideUI();
    _confirmEvent.Invoke();
}

// Also runs at the start of each ShowUI and so has to cope with a summary that was never shown:
// the lists are then empty and the layout is restored only if defaults were taken. The routine is
// stopped first, so that it does not resume over destroyed items.
void UIRewardsSummaryBehaviour::HideUI() {
    StopRoutine(_coroutine);
    SceneManager* scenes = GetSceneObject().Manager();
    for (const Ref<UIRewardsSummaryItem>& item : _items)
        if (item) {
            if (scenes != nullptr)
                scenes->Destroy(item->GetSceneObject());
            else
                Destroy(item->GetSceneObject());
        }
    _items.clear();
    _shown.clear();
    GetSceneObject().SetActive(false);
    if (_defaultsTaken) {
        ApplyLayout(_layoutRule.Defaults());
        if (_content)
            _content->anchoredPosition = glm::vec2(0);  // scrolled back to where it starts
    }
}

void UIRewardsSummaryBehaviour::SetButtonActive(SceneObject* button) {
    if (button == nullptr)
        return;
    // Activated before it is given the focus, so the selection does not land on an inactive
    // object.
    button->SetActive(true);
    if (Ref<UIInputManager> input = UIInputManager::Instance())
        input->SetSelectedGameObject(button);
}

}  // namespace orvo
