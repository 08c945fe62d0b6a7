#include "ui/screens/match/rewards_panel.h"

#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/layout/grid_layout_group.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "foundation/blackboard/blackboard.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/framework/icons/icon_helper.h"
#include "ui/framework/input/ui_input_manager.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/text/player_text.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/home/reward_fly.h"
#include "metagame/model/configs/character_configs.h"
#include "ui/screens/match/rewards_flow.h"
#include "ui/screens/squad/reveal/ui_character_reveal_panel.h"

namespace orvo {

ORVO_REGISTER(UIRewardsScreenPanel) {
    type.Field("boxStage", &UIRewardsScreenPanel::_boxStage)
        .Field("revealStage", &UIRewardsScreenPanel::_revealStage)
        .Field("summaryStage", &UIRewardsScreenPanel::_summaryStage)
        .Field("textBoxName", &UIRewardsScreenPanel::_textBoxName)
        .Field("textRevealName", &UIRewardsScreenPanel::_textRevealName)
        .Field("btnOpenBox", &UIRewardsScreenPanel::_btnOpenBox)
        .Field("btnClaimReveal", &UIRewardsScreenPanel::_btnClaimReveal)
        .Field("btnConfirm", &UIRewardsScreenPanel::_btnConfirm)
        .Field("btnSkip", &UIRewardsScreenPanel::_btnSkip)
        .Field("summaryCards", &UIRewardsScreenPanel::_summaryCards)
        .Field("itemPopSeconds", &UIRewardsScreenPanel::_itemPopSeconds);
}

ORVO_REGISTER(UIRewardsSummaryBehaviour) {
    // The action the automated runs press by name.
    type.Method("OnBtnConfirmClicked", &UIRewardsSummaryBehaviour::OnBtnConfirmClicked);
    type.Field("rewardsScreen", &UIRewardsSummaryBehaviour::_rewardsScreen);
}

namespace {

Blackboard* UiBlackboard() {
    Ref<UIManager> manager = UIManager::Instance();
    return manager ? &manager->GetBlackboard() : nullptr;
}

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
    auto wire = [this](const Ref<SceneObject>& button, std::function<void()> onClick) {
        if (button)
            _wiring.push_back(UIClickWiring::Wire(*button, std::move(onClick)));
    };
    wire(_btnOpenBox, [this] { OnOpenBoxClicked(); });
    wire(_btnClaimReveal, [this] { OnClaimRevealClicked(); });
    wire(_btnConfirm, [this] { OnConfirmClicked(); });
    wire(_btnSkip, [this] { OnSkipClicked(); });
}

bool UIRewardsScreenPanel::TakesPress() const {
    // One press moves one stage on: the buttons of a stage shown this frame wait for the next press.
    return Clock::Main().FrameCount() != _stageShownFrame;
}

void UIRewardsScreenPanel::ShowStage(Stage stage) {
    _stage = stage;
    _stageShownFrame = Clock::Main().FrameCount();
    if (_boxStage)
        _boxStage->SetActive(stage == Stage::Box);
    if (_revealStage)
        _revealStage->SetActive(stage == Stage::Reveal);
    if (_summaryStage)
        _summaryStage->SetActive(stage == Stage::Summary);
    if (Ref<UIInputManager> input = UIInputManager::Instance()) {
        const Ref<SceneObject>& focus = stage == Stage::Box      ? _btnOpenBox
                                        : stage == Stage::Reveal ? _btnClaimReveal
                                                                 : _btnSkip;
        input->SetSelectedGameObject(focus.Get());
    }
}

void UIRewardsScreenPanel::ShowUI() {
    UIPanel::ShowUI();
    if (Ref<UIManager> manager = UIManager::Instance()) {
        manager->OpenUIPanel("UIEmptyHUD");
        manager->OpenUIPanel("UIEmptyBottomNavigationBar");
    }
    ShowStage(Stage::None);
    Continue();
}

void UIRewardsScreenPanel::HideUI() {
    UIPanel::HideUI();
    if (Ref<UIManager> manager = UIManager::Instance()) {
        for (const char* chrome : {"UIEmptyHUD", "UIEmptyBottomNavigationBar"}) {
            try {
                manager->CloseUIPanel(chrome);
            } catch (const UIManagerError&) {
                // Covered already by the next screen's chrome.
            }
        }
    }
}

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
    const bool fresh = !_rewardsListToDisplay.has_value();
    _rewardsListToDisplay =
        RewardsFlow::MergeUnviewed(std::move(_rewardsListToDisplay), rewards.UnviewedRewards);
    if (fresh)
        _currentSingleRewardsDisplayIndex = 0;
    RewardsFlow::SortForDisplay(*_rewardsListToDisplay, model->Configs());
    const std::vector<Item>& list = *_rewardsListToDisplay;
    if (RewardsFlow::NextStep(list, _currentSingleRewardsDisplayIndex, model->Configs()) ==
        RewardsFlow::Step::Reveal) {
        _currentId = list[_currentSingleRewardsDisplayIndex].Id;
        if (_textRevealName)
            _textRevealName->SetText(PlayerText::ForLabel(DisplayName(_currentId)));
        ShowStage(Stage::Reveal);
        // The reveal screen presents the footballer when it can be made; this stage stands in otherwise.
        if (auto config = model->Find<CharacterConfig>(_currentId))
            OpenReveal(*config).Forget();  // not a routine: it outlives this screen hiding under the reveal
        return;
    }
    ShowSummary();
}

Task<> UIRewardsScreenPanel::OpenReveal(CharacterConfig config) {
    Ref<UIManager> manager = UIManager::Instance();
    if (!manager)
        co_return;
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
    _revealClaim = screen->OnCharacterInfoClaimedClickedEvent().Subscribe(*this, [this] {
        _revealClaim.Dispose();
        if (_stage == Stage::Reveal && m_DataModel != nullptr && _rewardsListToDisplay &&
            _currentSingleRewardsDisplayIndex < _rewardsListToDisplay->size()) {
            const Item shown = (*_rewardsListToDisplay)[_currentSingleRewardsDisplayIndex];
            m_DataModel->Ops().CompleteViewReward({Item(shown.Id, shown.Amount)});
            ++_currentSingleRewardsDisplayIndex;
        }
    });
}

void UIRewardsScreenPanel::OnOpenBoxClicked() {
    if (_stage != Stage::Box || m_DataModel == nullptr || !TakesPress())
        return;
    if (UIManager::Instance()) {
        _stageShownFrame = Clock::Main().FrameCount();  // one press opens one box
        OpenBox().Forget();  // not a routine: opening the box hides this screen
        return;
    }
    m_DataModel->Ops().ClaimGachaBoxRewards(_currentBoxInstance);
    Continue();
}

Task<> UIRewardsScreenPanel::OpenBox() {
    // The box opens on its own screen, which claims it; coming back here continues with what it granted.
    Ref<UIPanel> box = co_await UIManager::Instance()->OpenUIPanelTask(BoxScreen, false);
    if (box)
        co_return;
    m_DataModel->Ops().ClaimGachaBoxRewards(_currentBoxInstance);
    Continue();
}

void UIRewardsScreenPanel::OnClaimRevealClicked() {
    if (_stage != Stage::Reveal || m_DataModel == nullptr || !_rewardsListToDisplay || !TakesPress())
        return;
    _revealClaim.Dispose();
    const Item shown = (*_rewardsListToDisplay)[_currentSingleRewardsDisplayIndex];
    m_DataModel->Ops().CompleteViewReward({Item(shown.Id, shown.Amount)});
    ++_currentSingleRewardsDisplayIndex;
    Continue();
}

void UIRewardsScreenPanel::ShowSummary() {
    MetaModelSnapshot model = m_DataModel->Current();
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
    _rewardsListToDisplay.reset();
    _summary = RewardsFlow::SortRewards(list, model->Configs());
    if (_summary.empty()) {
        OnConfirmClicked();
        return;
    }
    ShowStage(Stage::Summary);
    LayOutCards();
    // The cards in use take their places at once and pop in one after another.
    for (std::size_t i = 0; i < _summaryCards.size(); ++i) {
        if (!_summaryCards[i])
            continue;
        _summaryCards[i]->SetActive(i < _summary.size());
        _summaryCards[i]->GetTransform().SetLocalScale(glm::vec3(0));
        if (i < _summary.size())
            FillCard(*_summaryCards[i], _summary[i]);
    }
    if (_btnConfirm)
        _btnConfirm->SetActive(false);
    if (_btnSkip)
        _btnSkip->SetActive(true);
    StartRoutine(PopInItems());
}

void UIRewardsScreenPanel::LayOutCards() {
    if (_summaryCards.empty() || !_summaryCards[0] || _summaryCards[0]->Parent() == nullptr)
        return;
    SceneObject& content = *_summaryCards[0]->Parent();
    // More rewards than authored cards: further cards are made after the first one.
    while (_summaryCards.size() < _summary.size()) {
        Ref<SceneObject> card = content.Manager()->Instantiate(*_summaryCards[0], &content);
        if (!card)
            break;
        _summaryCards.push_back(card);
    }
    auto* grid = content.GetComponent<GridLayoutGroup>();
    auto* rect = content.GetComponent<RectTransform>();
    if (grid == nullptr || rect == nullptr)
        return;
    if (!_layoutDefaultsTaken) {
        _layoutRule.TakeDefaults(*grid, *rect);
        _layoutDefaultsTaken = true;
    }
    RewardsSummaryLayoutRule::Apply(_layoutRule.For(_summary.size()), *grid, *rect);
    LayoutRebuilder::Rebuild(content);
}

void UIRewardsScreenPanel::RestoreLayout() {
    if (!_layoutDefaultsTaken || _summaryCards.empty() || !_summaryCards[0] || !_summaryCards[0]->Parent())
        return;
    SceneObject& content = *_summaryCards[0]->Parent();
    auto* grid = content.GetComponent<GridLayoutGroup>();
    auto* rect = content.GetComponent<RectTransform>();
    if (grid != nullptr && rect != nullptr)
        RewardsSummaryLayoutRule::Apply(_layoutRule.Defaults(), *grid, *rect);
}

void UIRewardsScreenPanel::FillCard(SceneObject& card, const Item& item) {
    if (SceneObject* icon = card.FindChild("Icon"))
        if (auto* image = icon->GetComponent<UiImage>())
            image->SetSpriteName(item.Id == "Coin" || item.Id == "Gem" || item.Id == "Ticket"
                                     ? IconHelper::GetIconId(item.Id, item.Amount)
                                     : "Icon_Gift");
    if (SceneObject* amount = card.FindChild("Amount"))
        if (auto* label = amount->GetComponent<Label>())
            label->SetText(std::to_string(item.Amount));
    if (SceneObject* name = card.FindChild("Name"))
        if (auto* label = name->GetComponent<Label>())
            label->SetText(PlayerText::ForLabel(DisplayName(item.Id)));
}

Task<> UIRewardsScreenPanel::PopInItems() {
    for (std::size_t i = 0; i < _summaryCards.size() && i < _summary.size(); ++i) {
        if (_summaryCards[i])
            _summaryCards[i]->GetTransform().SetLocalScale(glm::vec3(1));
        co_await Scheduler::Seconds(_itemPopSeconds);
    }
    OnSkipClicked();
}

void UIRewardsScreenPanel::OnSkipClicked() {
    if (_stage != Stage::Summary)
        return;
    StopAllRoutines();
    for (std::size_t i = 0; i < _summaryCards.size() && i < _summary.size(); ++i)
        if (_summaryCards[i])
            _summaryCards[i]->GetTransform().SetLocalScale(glm::vec3(1));
    if (_btnSkip)
        _btnSkip->SetActive(false);
    if (_btnConfirm)
        _btnConfirm->SetActive(true);
    _stageShownFrame = Clock::Main().FrameCount();
    if (Ref<UIInputManager> input = UIInputManager::Instance())
        input->SetSelectedGameObject(_btnConfirm.Get());
}

void UIRewardsScreenPanel::OnConfirmClicked() {
    if (_stage == Stage::Summary && (!TakesPress() || (_btnConfirm && !_btnConfirm->IsActiveSelf())))
        return;
    ConfirmSummary();
}

void UIRewardsSummaryBehaviour::OnBtnConfirmClicked() {
    if (_rewardsScreen && _rewardsScreen->CurrentStage() == UIRewardsScreenPanel::Stage::Summary)
        _rewardsScreen->ConfirmSummary();
}

void UIRewardsScreenPanel::ConfirmSummary() {
    StopAllRoutines();
    RestoreLayout();
    ShowStage(Stage::None);
    // Closed on the next frame, so that the press that collected does not also reach the screen below.
    StartRoutine([](UIRewardsScreenPanel* self) -> Task<> {
        co_await Scheduler::NextFrame();
        self->OnCloseButtonClicked();
    }(this));
}

}  // namespace orvo
