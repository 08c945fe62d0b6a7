/*
 * Drives the rewards screen as a small state machine over the data model. ShowUI calls Continue,
 * which reads the model afresh and picks one stage: a pending box, a footballer's reveal or the
 * summary. Boxes and reveals normally open on other screens, and showing this one again runs
 * Continue once more; the stage's own buttons do the same work when those screens cannot be
 * opened. The display list and its index outlive such a round trip and are dropped when the
 * summary is reached. Confirming the summary closes the screen a frame later.
 */
#include "ui/screens/match/rewards_panel.h"

#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "foundation/blackboard/blackboard.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/framework/input/ui_input_manager.h"
#include "ui/framework/manager/panel_bars.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/text/player_text.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/home/reward_fly.h"
#include "metagame/model/configs/character_configs.h"
#include "ui/screens/match/rewards_flow.h"
#include "ui/screens/match/rewards_summary.h"
#include "ui/screens/squad/gacha/ui_gacha_panel.h"
#include "ui/screens/squad/reveal/ui_character_reveal_panel.h"

namespace orvo {

ORVO_REGISTER(UIRewardsScreenPanel) {
    type.Field("boxStage", &UIRewardsScreenPanel::_boxStage)
        .Field("revealStage", &UIRewardsScreenPanel::_revealStage)
        .Field("textBoxName", &UIRewardsScreenPanel::_textBoxName)
        .Field("textRevealName", &UIRewardsScreenPanel::_textRevealName)
        .Field("btnOpenBox", &UIRewardsScreenPanel::_btnOpenBox)
        .Field("btnClaimReveal", &UIRewardsScreenPanel::_btnClaimReveal)
        .Field("UIRewardsSummary", &UIRewardsScreenPanel::_UIRewardsSummary);
}

namespace {

// Null when there is no UI manager, so callers check before use.
Blackboard* UiBlackboard() {
    Ref<UIManager> manager = UIManager::Instance();
    return manager ? &manager->GetBlackboard() : nullptr;
}

// Turns an id into a readable title: "gold_box" becomes "GOLD BOX". The cast to unsigned char is
// needed because std::toupper is undefined for negative char values.
std::string DisplayName(const std::string& id) {
    std::string name;
    for (char c : id)
        name += c == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

UIRewardsScreenPanel::UIRewardsScreenPanel() {
    m_PanelType = PanelType::Screen;
    m_IsStackable = true;
}

void UIRewardsScreenPanel::Awake() {
    UIPanel::Awake();
    // Buttons missing from the template are skipped. The returned handles are kept in _wiring, so
    // the click subscriptions last as long as the panel holds them.
    auto wire = [this](const Ref<SceneObject>& button, std::function<void()> onClick) {
        if (button)
            _wiring.push_back(UIClickWiring::Wire(*button, std::move(onClick)));
    };
    wire(_btnOpenBox, [this] { OnOpenBoxClicked(); });
    wire(_btnClaimReveal, [this] { OnClaimRevealClicked(); });
}

void UIRewardsScreenPanel::Initialize(IDataModel* dataModel) {
    UIPanel::Initialize(dataModel);
    if (_UIRewardsSummary)
        _UIRewardsSummary->Initialize(dataModel);
}

const std::vector<Item>& UIRewardsScreenPanel::SummaryItems() const {
    // The function returns a reference, so the empty result needs storage that outlives the call.
    static const std::vector<Item> none;
    return _UIRewardsSummary ? _UIRewardsSummary->ShownRewards() : none;
}

bool UIRewardsScreenPanel::TakesPress() const {
    // One press moves one stage on: the buttons of a stage shown this frame wait for the next press.
    return Clock::Main().FrameCount() != _stageShownFrame;
}

// Stamps the frame that TakesPress compares against, so each change of stage also blocks further
// presses for the rest of that frame. None and Summary hide both stage objects; the summary widget
// is shown separately by DisplaySummary.
void UIRewardsScreenPanel::ShowStage(Stage stage) {
    _stage = stage;
    _stageShownFrame = Clock::Main().FrameCount();
    if (_boxStage)
        _boxStage->SetActive(stage == Stage::Box);
    if (_revealStage)
        _revealStage->SetActive(stage == Stage::Reveal);
    if (stage == Stage::Box || stage == Stage::Reveal)
        if (Ref<UIInputManager> input = UIInputManager::Instance())
            input->SetSelectedGameObject(stage == Stage::Box ? _btnOpenBox.Get() : _btnClaimReveal.Get());
}

void UIRewardsScreenPanel::ShowUI() {
    UIPanel::ShowUI();
    if (Ref<UIManager> manager = UIManager::Instance()) {
        manager->OpenUIPanel("UIEmptyHUD");
        manager->OpenUIPanel("UIEmptyBottomNavigationBar");
    }
    if (_UIRewardsSummary)
        _UIRewardsSummary->HideUI();
    // Clears the stage left from the last showing before Continue picks a new one; Continue
    // returns without choosing any when there is no data model.
    ShowStage(Stage::None);
    Continue();
}

void UIRewardsScreenPanel::HideUI() {
    // Drops the summary subscription first, so a confirm raised after hiding no longer reaches
    // this panel.
    _summaryConfirm.Dispose();
    UIPanel::HideUI();
    if (Ref<UIManager> manager = UIManager::Instance())
        CloseUIPanelsOnTop(*manager, {"UIEmptyHUD", "UIEmptyBottomNavigationBar"});
}

// Picks the next stage from the model's current state. It runs on each showing and after each
// claim made on this screen, so whatever a box has granted since the last call is picked up here.
void UIRewardsScreenPanel::Continue() {
    if (m_DataModel == nullptr)
        return;
    MetaModelSnapshot model = m_DataModel->Current();
    const UserRewardsData& rewards = model->GetUserData().RewardsData;
    // Boxes first, one a step.
    if (!rewards.PendingGachas.empty()) {
        _currentId = rewards.PendingGachas.front().Item.Id;
        _currentBoxInstance = rewards.PendingGachas.front().InstanceId;
        if (_textBoxName)
            _textBoxName->SetText(PlayerText::ForLabel(DisplayName(_currentId)));
        ShowStage(Stage::Box);
        return;
    }
    // Must be read before the merge, because afterwards the list always has a value. On a return
    // the index is kept: with two footballers and coins listed, and the first footballer claimed,
    // index 1 leads to the second.
    const bool fresh = !_rewardsListToDisplay.has_value();
    _rewardsListToDisplay =
        RewardsFlow::MergeUnviewed(std::move(_rewardsListToDisplay), rewards.UnviewedRewards);
    if (fresh)
        _currentSingleRewardsDisplayIndex = 0;
    // Footballers first, then by id.
    RewardsFlow::SortForDisplay(*_rewardsListToDisplay, model->Configs());
    const std::vector<Item>& list = *_rewardsListToDisplay;
    if (RewardsFlow::NextStep(list, _currentSingleRewardsDisplayIndex, model->Configs()) ==
        RewardsFlow::Step::Reveal) {
        _currentId = list[_currentSingleRewardsDisplayIndex].Id;
        if (_textRevealName)
            _textRevealName->SetText(PlayerText::ForLabel(DisplayName(_currentId)));
        // The stage goes up before the reveal screen is requested, so its claim button is already
        // there if that screen fails to open.
        ShowStage(Stage::Reveal);
        // The reveal screen presents the footballer when it can be made; this stage stands in otherwise.
        if (auto config = model->Find<CharacterConfig>(_currentId))
            OpenReveal(*config).Forget();  // not a routine: it outlives this screen hiding under the reveal
        return;
    }
    DisplaySummary();
}

bool UIRewardsScreenPanel::IsRewardFootballer(const std::string& id) const {
    return m_DataModel != nullptr && RewardsFlow::IsRewardFootballer(id, m_DataModel->Configs());
}

// The config is taken by value so that the coroutine holds its own copy across the await, after
// the caller's object is gone.
Task<> UIRewardsScreenPanel::OpenReveal(CharacterConfig config) {
    Ref<UIManager> manager = UIManager::Instance();
    if (!manager)
        co_return;
    // Set before the screen is opened, so the footballer is already on the blackboard when it
    // starts; removed again below if the opening fails.
    manager->GetBlackboard().SetValue(UICharacterRevealKey, config);
    Ref<UIPanel> reveal = co_await manager->OpenUIPanelTask(RevealScreen, false);
    if (!reveal) {
        manager->GetBlackboard().Remove(UICharacterRevealKey);
        co_return;
    }
    auto* screen = dynamic_cast<UICharacterRevealPanel*>(reveal.Get());
    if (screen == nullptr)
        co_return;
    // Closing the reveal shows this screen again, which then carries on from the next reward.
    ForgetReveal();
    _uiCharacterRevealPanel = Ref<UICharacterRevealPanel>(screen);
    _revealClaim = screen->OnCharacterInfoClaimedClickedEvent().Subscribe(*this, [this] { DisplayNextReward(); });
}

// Ends the link to the reveal screen: a later claim there no longer calls back, and
// DisplayNextReward no longer sees a held reveal.
void UIRewardsScreenPanel::ForgetReveal() {
    _revealClaim.Dispose();
    _uiCharacterRevealPanel = {};
}

// Marks the current footballer as viewed and moves the index on, without showing anything itself.
// After a claim on the reveal screen, the next stage comes when this panel shows again;
// OnClaimRevealClicked has to call Continue for that.
void UIRewardsScreenPanel::DisplayNextReward() {
    // Read before ForgetReveal clears the reference. A claim counts if a reveal was held or this
    // panel's own reveal stage is up.
    const bool held = static_cast<bool>(_uiCharacterRevealPanel);
    ForgetReveal();
    if (!held && _stage != Stage::Reveal)
        return;  // a claim this screen did not ask for
    if (m_DataModel == nullptr || !_rewardsListToDisplay ||
        _currentSingleRewardsDisplayIndex >= _rewardsListToDisplay->size())
        return;
    // A copy, so the id and amount do not depend on the list while the model operation runs.
    const Item shown = (*_rewardsListToDisplay)[_currentSingleRewardsDisplayIndex];
    m_DataModel->Ops().CompleteViewReward({Item(shown.Id, shown.Amount)});
    // The item stays in the list and only the index moves, so the summary still includes
    // footballers already revealed.
    ++_currentSingleRewardsDisplayIndex;
}

// Passes the rarity through the blackboard, set before the gacha screen opens.
void UIRewardsScreenPanel::OpenGachaBoxForCharacter(const CharacterConfig& config) {
    Ref<UIManager> manager = UIManager::Instance();
    if (!manager)
        return;
    manager->GetBlackboard().SetValue(UIGachaPanel::CustomGachaBoxRarity, config.Rarity);
    manager->OpenUIPanel(BoxScreen);
}

void UIRewardsScreenPanel::OnOpenBoxClicked() {
    if (_stage != Stage::Box || m_DataModel == nullptr || !TakesPress())
        return;
    if (UIManager::Instance()) {
        // Restamping the frame makes TakesPress refuse a second click in the same frame, while the
        // box screen is still opening.
        _stageShownFrame = Clock::Main().FrameCount();  // one press opens one box
        OpenBox().Forget();  // not a routine: opening the box hides this screen
        return;
    }
    // Without a UI manager there is no box screen, so the box is claimed here by its instance id
    // and the flow goes straight on.
    m_DataModel->Ops().ClaimGachaBoxRewards(_currentBoxInstance);
    Continue();
}

Task<> UIRewardsScreenPanel::OpenBox() {
    // The box opens on its own screen, which claims it; coming back here continues with what it granted.
    Ref<UIPanel> box = co_await UIManager::Instance()->OpenUIPanelTask(BoxScreen, false);
    if (box)
        co_return;
    // Reached only when the box screen could not be opened: the box is claimed directly, so the
    // flow does not stay stuck on it.
    m_DataModel->Ops().ClaimGachaBoxRewards(_currentBoxInstance);
    Continue();
}

void UIRewardsScreenPanel::OnClaimRevealClicked() {
    if (_stage != Stage::Reveal || m_DataModel == nullptr || !_rewardsListToDisplay || !TakesPress())
        return;
    DisplayNextReward();
    Continue();
}

// Marks the rest as viewed, queues the list for the fly animation and shows the summary. Only
// items from the index onwards are completed, since DisplayNextReward has completed the earlier
// ones: with five items and index 2, the last three are sent. The clamp to the list's size keeps
// the start iterator from passing the end.
void UIRewardsScreenPanel::DisplaySummary() {
    std::vector<Item> list = _rewardsListToDisplay.value_or(std::vector<Item>{});
    const std::vector<Item> rest(
        list.begin() + static_cast<std::ptrdiff_t>(std::min(_currentSingleRewardsDisplayIndex, list.size())),
        list.end());
    if (!rest.empty())
        m_DataModel->Ops().CompleteViewReward(rest);
    if (Blackboard* board = UiBlackboard()) {
        // Whatever is already waiting to fly (the last match's coins and XP) flies too.
        std::vector<Item> toFly;
        board->TryGetValue(UIRewardsAnimationController::RewardListToAnimateKey, toFly);
        toFly.insert(toFly.end(), list.begin(), list.end());
        board->SetValue(UIRewardsAnimationController::RewardListToAnimateKey, toFly);
    }
    // Dropping the list makes the next Continue a fresh start, with the index back at 0. The local
    // copy still feeds the summary below.
    _rewardsListToDisplay.reset();
    ShowStage(Stage::Summary);
    if (!_UIRewardsSummary) {
        OnSummaryConfirmed();
        return;
    }
    // Subscribed before ShowUI, and after the stage is set, because ShowUI confirms within the
    // call when nothing is left to show, for instance when the list holds only XP.
    _summaryConfirm = _UIRewardsSummary->ConfirmEvent().Subscribe(*this, [this] { OnSummaryConfirmed(); });
    _UIRewardsSummary->ShowUI(list);
}

// Hiding the summary does not raise its confirm event, so OnSummaryConfirmed is called directly
// and runs once. This path skips the collect haptics.
void UIRewardsScreenPanel::ConfirmSummary() {
    if (_stage != Stage::Summary)
        return;
    if (_UIRewardsSummary)
        _UIRewardsSummary->HideUI();
    OnSummaryConfirmed();
}

void UIRewardsScreenPanel::OnSummaryConfirmed() {
    _summaryConfirm.Dispose();
    // Leaving the Summary stage makes a further ConfirmSummary return early while the close is
    // pending.
    ShowStage(Stage::None);
    // Closed on the next frame, so that the press that collected does not also reach the screen below.
    StartRoutine([](UIRewardsScreenPanel* self) -> Task<> {
        // The panel comes in as a parameter, not a capture: the lambda object is a temporary, gone
        // before the routine resumes, while a parameter is kept in the coroutine's own frame.
        co_await Scheduler::NextFrame();
        self->OnCloseButtonClicked();
    }(this));
}

}  // namespace orvo
