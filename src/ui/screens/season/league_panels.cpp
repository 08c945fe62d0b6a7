/*
 * Drives two full screens: the leaderboard with its category tabs, and the rank-up screen with its
 * claim button. On the leaderboard, a tab change or tab input ends in one handler that hides the
 * current board and shows the chosen one, with _currentPageIndex as the shared record of which
 * board is up. Both screens read the player's league from the data model's current snapshot and
 * look up tier configs and texts by key. Initialize must come before ShowUI, since showing reads
 * the data model. Click, tab and input handlers capture the panel and are released when it is
 * destroyed.
 */
#include "ui/screens/season/league_panels.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/loc/localization_system.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_icon.h"
#include "engine/ui/ui_image.h"
#include "foundation/haptics/haptic_manager.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/progression_configs.h"
#include "metagame/model/configs/season_configs.h"
#include "metagame/model/helpers/meta_helpers.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/toggles/ui_header_toggle.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/framework/widgets/shared_widgets.h"
#include "ui/screens/season/leaderboard_boards.h"
#include "ui/screens/season/league_visual_data.h"
#include "ui/screens/season/season_pass_screen_base.h"

namespace orvo {

ORVO_REGISTER(UILeaderboardHeaderToggleGroup) {
    type.Field("leaderboardCategoryLocalizedStrings",
               &UILeaderboardHeaderToggleGroup::_leaderboardCategoryLocalizedStrings);
}
ORVO_REGISTER(UILeagueLeaderboardPanel) {
    using P = UILeagueLeaderboardPanel;
    type.Method("OnBtnTrophyRoadClicked", &P::OnBtnTrophyRoadClicked);
    type.Field("btnTrophyRoad", &P::_btnTrophyRoad)
        .Field("uiTimerText", &P::_uiTimerText)
        .Field("uiLeaderboardHeaderToggleGroup", &P::_uiLeaderboardHeaderToggleGroup)
        .Field("iconNextLeague", &P::_iconNextLeague)
        .Field("objTrophiesLabel", &P::_objTrophiesLabel)
        .Field("textTrophies", &P::_textTrophiesLocalizeStringEvent)
        .Field("textCurrentLeagueRank", &P::_textCurrentLeagueRankLocalizeStringEvent)
        .Field("textCurrentLeague", &P::_textCurrentLeagueLocalizeStringEvent)
        .Field("leaderboards", &P::_leaderboards)
        .Field("leagueTierHeaderLocalizedStrings", &P::_leagueTierHeaderLocalizedStrings)
        .Field("leagueTierRankLocalizedStrings", &P::_leagueTierRankLocalizedStrings);
}
ORVO_REGISTER(UILeagueRankUpPanel) {
    using P = UILeagueRankUpPanel;
    type.Method("OnBtnActionClicked", &P::OnBtnActionClicked);
    type.Field("iconLeague", &P::_iconLeague)
        .Field("iconLeagueFrame", &P::_iconLeagueFrame)
        .Field("iconLeagueDetail", &P::_iconLeagueDetail)
        .Field("textLeague", &P::_textLeagueLocalizeStringEvent)
        .Field("imgRankBannerBase", &P::_imgRankBannerBase)
        .Field("imgRankDecorList", &P::_imgRankDecorList)
        .Field("leagueVisualDataList", &P::_leagueVisualDataList)
        .Field("btnAction", &P::_btnAction)
        .Field("textActionButton", &P::_textActionButtonLocalizeStringEvent)
        .Field("leagueNamesLocalizedStrings", &P::_leagueNamesLocalizedStrings)
        .Field("textCollectLocalizedString", &P::_textCollectLocalizedString)
        .Field("textNextLocalizedString", &P::_textNextLocalizedString)
        .Field("rankUpHapticConfig", &P::_rankUpHapticConfig);
}

namespace {
constexpr const char* kNavBar = "UIEmptyBottomNavigationBar";
constexpr const char* kEmptyHud = "UIEmptyHUD";
// Serves as both the number of tabs spawned and the page count, so valid pages are 0 to 3.
constexpr int kCategories = 4;

// Returns the first config of the tier in the order the model lists them, or null. The leaderboard
// then leaves its tier display alone, while the rank-up screen throws.
std::shared_ptr<LeagueTierConfig> FirstTierConfig(const IReadMetaGameModel& model, TrophyRoadLeagueTier tier) {
    for (const auto& config : model.Configs().GetAll<LeagueTierConfig>())
        if (config->LeagueTier == tier)
            return config;
    return nullptr;
}

// The result points into the list passed in, so it is valid only while that list is unchanged.
// Null means that no entry has the key, and callers then keep the text they have.
template <typename List, typename Key>
const LocalizedStringRef* FindText(const List& list, const Key& key) {
    for (const auto& entry : list)
        if (entry.key == key)
            return &entry.text;
    return nullptr;
}
}  // namespace

// --- tabs ---------------------------------------------------------------------------------------------------

void UILeaderboardHeaderToggleGroup::Initialize(IDataModel* dataModel, int numOfTogglesToSpawn) {
    // The base call comes first because the loop below names the toggles it sets up.
    UIBaseToggleGroup::Initialize(dataModel, numOfTogglesToSpawn);
    // Stops at the shorter of the two lists: with four toggles and three texts, the fourth keeps
    // the header it had.
    for (std::size_t i = 0; i < _toggles.size() && i < _leaderboardCategoryLocalizedStrings.size(); ++i)
        if (_toggles[i])
            _toggles[i]->UpdateToggleHeaderName(_leaderboardCategoryLocalizedStrings[i]);
}

// --- leaderboard screen -------------------------------------------------------------------------------------

UILeagueLeaderboardPanel::UILeagueLeaderboardPanel() { m_PanelType = PanelType::Screen; }

void UILeagueLeaderboardPanel::Awake() {
    UIPanel::Awake();
    if (_btnTrophyRoad)
        _trophyRoadClick = UIClickWiring::Wire(*_btnTrophyRoad, [this] { OnBtnTrophyRoadClicked(); });
    // Boards may be authored as active; hiding them all leaves the choice of the visible one to
    // the tab handler.
    for (const Ref<UIBaseLeaderboard>& board : _leaderboards)
        if (board)
            board->HideUI();
}

void UILeagueLeaderboardPanel::OnDestroy() {
    UIPanel::OnDestroy();
    // These handlers capture this, so they are released here; a later event would otherwise reach
    // a destroyed panel.
    _tabsChanged.Dispose();
    _trophyRoadClick.Dispose();
    _tabInput.Stop();
}

// The category is used as an index into _leaderboards. A negative value becomes a huge unsigned
// number, so one comparison rejects both ends and gives null, as does an unassigned entry.
UIBaseLeaderboard* UILeagueLeaderboardPanel::Board(LeaderboardCategory category) const {
    const auto at = static_cast<std::size_t>(category);
    return at < _leaderboards.size() ? _leaderboards[at].Get() : nullptr;
}

void UILeagueLeaderboardPanel::Initialize(IDataModel* dataModel) {
    UIPanel::Initialize(dataModel);
    // The maximum is one past the last page, which is why the clamps below use _maxPageNumber - 1.
    _maxPageNumber = kCategories;
    for (const Ref<UIBaseLeaderboard>& board : _leaderboards)
        if (board)
            board->Initialize(dataModel);
    // The page is reset together with the first tab, so the tabs and the handler agree on where
    // they start.
    _currentPageIndex = 0;
    if (_uiLeaderboardHeaderToggleGroup) {
        _uiLeaderboardHeaderToggleGroup->Initialize(dataModel, kCategories);
        _uiLeaderboardHeaderToggleGroup->ShowUI();
        _uiLeaderboardHeaderToggleGroup->SetToggleIsOn(0, true, false);
        // Registered after the first switch, which therefore does not reach the handler.
        _tabsChanged = _uiLeaderboardHeaderToggleGroup->OnToggleValueChangedEvent.Subscribe(
            [this](int index, bool isOn) { OnLeaderboardToggleValueChanged(index, isOn); });
    }
    if (_uiTimerText)
        _uiTimerText->Initialize(dataModel);
}

void UILeagueLeaderboardPanel::ShowUI() {
    UIPanel::ShowUI();
    if (Ref<UIManager> manager = UIManager::Instance()) {
        manager->OpenUIPanel(kEmptyHud);
        manager->OpenUIPanel(kNavBar);
    }
    // Each showing starts on the first tab. With tabs, the board is shown through their change
    // event; without them, the handler is called directly.
    if (_uiLeaderboardHeaderToggleGroup)
        _uiLeaderboardHeaderToggleGroup->SetToggleIsOn(0, true, true);
    else
        OnLeaderboardToggleValueChanged(0, true);
    const MetaModelSnapshot model = m_DataModel->Current();
    const std::shared_ptr<SeasonPassConfig> season = model->GetCurrentSeasonPassConfig();
    // The end date for the timer comes from the season, so the screen cannot be completed without
    // one. The throw skips the league texts, the timer and the tab input.
    if (!season)
        throw std::runtime_error("Attempting to open Trophy Road but there are no active season found!");
    // Either part can be null. At the highest rank there is no next, and DisplayNextLeague falls
    // back to the current one.
    const auto [current, next] =
        model->CalculateLeagueRankFromTrophyCount(model->GetUserData().LeagueData.CurrentTrophyCount);
    if (current && _textCurrentLeagueLocalizeStringEvent)
        if (const LocalizedStringRef* header = FindText(_leagueTierHeaderLocalizedStrings, current->LeagueTier))
            header->ApplyTo(*_textCurrentLeagueLocalizeStringEvent);
    DisplayNextLeague(current, next);
    if (_uiTimerText)
        _uiTimerText->ShowUI(DateTimeHelper::StringToUTCDateTime(season->EndDateUTC));
    // Listening lasts from here until HideUI or OnDestroy stops it, so a hidden panel does not
    // react to tab input.
    _tabInput.Listen([this](float value) { OnTabNavigate(value); });
}

void UILeagueLeaderboardPanel::DisplayNextLeague(const std::shared_ptr<TrophyRoadConfig>& currentTier,
                                                 const std::shared_ptr<TrophyRoadConfig>& nextTier) {
    // The trophy label tells what the next rank needs, so it is hidden when there is no next rank.
    if (_objTrophiesLabel)
        _objTrophiesLabel->SetActive(nextTier != nullptr);
    const MetaModelSnapshot model = m_DataModel->Current();
    std::shared_ptr<LeagueTierConfig> tierConfig;
    const LocalizedStringRef* rankString = nullptr;
    if (nextTier) {
        // Tier, rank text and trophy count all come from the next rank, not the current one: if
        // the next rank requires 1200 trophies, the label's argument is 1200.
        tierConfig = FirstTierConfig(*model, nextTier->LeagueTier);
        rankString = FindText(_leagueTierRankLocalizedStrings, nextTier->LeagueRank);
        if (_textTrophiesLocalizeStringEvent) {
            _textTrophiesLocalizeStringEvent->SetArguments({static_cast<std::int64_t>(nextTier->TrophyRequired)});
            _textTrophiesLocalizeStringEvent->RefreshString();
        }
    } else if (currentTier) {
        // At the top the player's own tier is shown; rankString stays null, so the description
        // gets an empty rank.
        tierConfig = FirstTierConfig(*model, currentTier->LeagueTier);
    }
    // Reached with null when both ranks are missing or the tier has no config; the description and
    // icon then keep what they showed before.
    if (!tierConfig)
        return;
    if (_textCurrentLeagueRankLocalizeStringEvent) {
        // The highest rank has no rank to name: its description reads without one rather than with a hole.
        const std::string rank =
            rankString != nullptr && !rankString->IsEmpty()
                ? LocalizationSystem::Main().GetLocalizedString(rankString->TableReference,
                                                                rankString->TableEntryReference)
                : std::string();
        // The rank is already localized text at this point and goes in as the argument of the
        // tier's description entry.
        _textCurrentLeagueRankLocalizeStringEvent->SetEntry(LeaguesTableReference, tierConfig->LocalizedTierDescId,
                                                            {rank});
    }
    if (_iconNextLeague)
        _iconNextLeague->SetIconAndForget(tierConfig->IconAssetName);
}

void UILeagueLeaderboardPanel::OnLeaderboardToggleValueChanged(int index, bool isOn) {
    // A switch also reports the tab that went off. Only the one turned on matters, since the old
    // board is hidden below.
    if (!isOn)
        return;
    // The old board must be hidden before _currentPageIndex changes, as the index is the only
    // record of which board is up. Choosing the same tab again hides and shows its board, which
    // starts a new query.
    if (UIBaseLeaderboard* shown = Board(static_cast<LeaderboardCategory>(_currentPageIndex)))
        shown->HideUI();
    // An index outside the pages is pulled to the nearest one: 7 becomes 3.
    _currentPageIndex = std::clamp(index, _minPageNumber, _maxPageNumber - 1);
    if (UIBaseLeaderboard* board = Board(static_cast<LeaderboardCategory>(_currentPageIndex)))
        board->ShowUI();
}

void UILeagueLeaderboardPanel::OnTabNavigate(float value) {
    // Zero carries no direction, so it must not count as a step to the left.
    if (value == 0)
        return;
    // Only the sign of the value counts, one tab per call. There is no wrap-around: a step right
    // from page 3 clamps to 3 and returns below without reloading the board.
    const int target = std::clamp(_currentPageIndex + (value > 0 ? 1 : -1), _minPageNumber, _maxPageNumber - 1);
    if (target == _currentPageIndex)
        return;
    // Going through the tabs keeps their highlight in step with the board; their change event then
    // calls the handler.
    if (_uiLeaderboardHeaderToggleGroup)
        _uiLeaderboardHeaderToggleGroup->SetToggleIsOn(target, true, true);
    else
        OnLeaderboardToggleValueChanged(target, true);
}

void UILeagueLeaderboardPanel::HideUI() {
    // Input is stopped first, so no tab change can arrive while the panel is closing.
    _tabInput.Stop();
    UIPanel::HideUI();
    if (Ref<UIManager> manager = UIManager::Instance()) {
        CloseChrome(*manager, kEmptyHud);
        manager->CloseUIPanel(kNavBar);
    }
    if (_uiTimerText)
        _uiTimerText->HideUI();
}

void UILeagueLeaderboardPanel::OnBtnTrophyRoadClicked() {
    Ref<UIManager> manager = UIManager::Instance();
    // Both steps go through the manager, so without one the panel simply stays open.
    if (!manager)
        return;
    manager->CloseUIPanel(GetPanelName());
    manager->OpenUIPanel("UITrophyRoad");
}

// --- rank-up screen -----------------------------------------------------------------------------------------

UILeagueRankUpPanel::UILeagueRankUpPanel() { m_PanelType = PanelType::Screen; }

void UILeagueRankUpPanel::Awake() {
    UIPanel::Awake();
    if (_btnAction)
        _actionClick = UIClickWiring::Wire(*_btnAction, [this] { OnBtnActionClicked(); });
}

void UILeagueRankUpPanel::OnDestroy() {
    // The click handler captures this and is released before the base class tears the panel down.
    _actionClick.Dispose();
    UIPanel::OnDestroy();
}

void UILeagueRankUpPanel::ShowUI() {
    UIPanel::ShowUI();
    const MetaModelSnapshot model = m_DataModel->Current();
    const TrophyRoadLeagueTier tier = model->GetUserData().LeagueData.CurrentLeagueTier;
    const std::shared_ptr<LeagueTierConfig> tierConfig = FirstTierConfig(*model, tier);
    // Icons, name and tint all depend on the tier config, so a missing one is an error here rather
    // than a half-filled screen.
    if (!tierConfig)
        throw std::runtime_error(fmt::format("League tier config not found for trophies at League Tier {}",
                                             boost::describe::enum_to_string(tier, "?")));
    if (_iconLeague)
        _iconLeague->SetIconAndForget(tierConfig->IconLargeAssetName);
    if (_iconLeagueFrame)
        _iconLeagueFrame->SetIconAndForget(tierConfig->IconLargeFrameAssetName);
    // This chooses only the button's label: collect when rewards are waiting, next when there are
    // none. The click asks the model again.
    const bool collect = !model->GetAutoClaimableRewardIdsOnRankUp().empty();
    if (_textActionButtonLocalizeStringEvent)
        (collect ? _textCollectLocalizedString : _textNextLocalizedString).ApplyTo(*_textActionButtonLocalizeStringEvent);
    if (Ref<HapticManager> haptics = HapticManager::Instance())
        haptics->UseHapticsInputIndex(0, _rankUpHapticConfig);
    SetRankDetailsVisuals(*tierConfig);
}

// The name is looked up by tier; a tier without an entry leaves the label as it was, while icon
// and tint are still applied.
void UILeagueRankUpPanel::SetRankDetailsVisuals(const LeagueTierConfig& tierConfig) {
    if (_iconLeagueDetail)
        _iconLeagueDetail->SetIconAndForget(tierConfig.IconAssetName);
    if (_textLeagueLocalizeStringEvent)
        if (const LocalizedStringRef* name = FindText(_leagueNamesLocalizedStrings, tierConfig.LeagueTier))
            name->ApplyTo(*_textLeagueLocalizeStringEvent);
    TintRankDetails(_leagueVisualDataList.get(), tierConfig.LeagueTier, _imgRankBannerBase.Get(), _imgRankDecorList);
}

void UILeagueRankUpPanel::OnBtnActionClicked() {
    // The pointer is copied before closing, and no member is used after that, so the rest does not
    // depend on what closing does to the panel.
    IDataModel* dataModel = m_DataModel;
    OnCloseButtonClicked();
    if (dataModel == nullptr)
        return;
    // Asked again at the click instead of relying on the answer from ShowUI, since the model may
    // have changed while the screen was open. With nothing to claim, the button only closes the
    // panel.
    const std::vector<std::string> rewards = dataModel->Current()->GetAutoClaimableRewardIdsOnRankUp();
    if (rewards.empty())
        return;
    // The claim is issued before the rewards screen opens, and it goes ahead even when there is no
    // manager to open that screen.
    dataModel->Ops().AcquireLeagueRewards(rewards);
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->OpenUIPanel("UIRewards");
}

}  // namespace orvo
