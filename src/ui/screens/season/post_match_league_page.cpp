/*
 * Plays the player's trophy and XP changes after a match. Initialize works out texts, icons and
 * the before and after fills of two bars; ShowUI then starts a routine that plays the intro,
 * reveals the earned points and animates both bars. Each pair of fills is cleared when it is used,
 * so the bars move only after Initialize has stored new ones. When the rank bar stops, _rankBar
 * decides whether a promotion clip, a demotion with a second fill, or nothing follows.
 */
#include "ui/screens/season/post_match_league_page.h"

#include <algorithm>

#include "engine/core/scheduler.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/clip_animation.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_icon.h"
#include "engine/ui/ui_image.h"
#include "foundation/blackboard/blackboard.h"
#include "match/core/bridge/gameplay_result.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/progression_configs.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/widgets/step_slider.h"
#include "ui/screens/home/match_result_routing.h"
#include "ui/screens/season/league_visual_data.h"

namespace orvo {

ORVO_REGISTER(LeagueTierText) {
    type.Field("key", &LeagueTierText::key).Field("text", &LeagueTierText::text);
}
ORVO_REGISTER(LeagueRankText) {
    type.Field("key", &LeagueRankText::key).Field("text", &LeagueRankText::text);
}
ORVO_REGISTER(MatchResultGainText) {
    type.Field("key", &MatchResultGainText::key).Field("text", &MatchResultGainText::text);
}
ORVO_REGISTER(UIPostMatchResultsXP) {
    using P = UIPostMatchResultsXP;
    type.Field("iconCurrentLeague", &P::_iconCurrentLeague)
        .Field("iconCurrentLeagueFrame", &P::_iconCurrentLeagueFrame)
        .Field("textLeaguePointsEarned", &P::_textLeaguePointsEarnedLocalizeStringEvent)
        .Field("playerLeagueRankSliderBar", &P::_playerLeagueRankSliderBar)
        .Field("iconNextLeagueOnProgress", &P::_iconNextLeagueOnProgress)
        .Field("imgLeftFrame", &P::_imgLeftFrame)
        .Field("imgRightFrame", &P::_imgRightFrame)
        .Field("textNextLeagueTierRank", &P::_textNextLeagueTierRankLocalizeStringEvent)
        .Field("iconLeagueDetail", &P::_iconLeagueDetail)
        .Field("textLeague", &P::_textLeagueLocalizeStringEvent)
        .Field("imgRankBannerBase", &P::_imgRankBannerBase)
        .Field("imgRankDecorList", &P::_imgRankDecorList)
        .Field("leagueVisualDataList", &P::_leagueVisualDataList)
        .Field("leagueNamesLocalizedStrings", &P::_leagueNamesLocalizedStrings)
        .Field("leagueTierRankLocalizedStrings", &P::_leagueTierRankLocalizedStrings)
        .Field("victoryEarnedLeaguePoints", &P::_victoryEarnedLeaguePointsLocalizedString)
        .Field("defeatEarnedLeaguePoints", &P::_defeatEarnedLeaguePointsLocalizedString)
        .Field("drawEarnedLeaguePoints", &P::_drawEarnedLeaguePointsLocalizedString)
        .Field("playerLevelFrame", &P::_playerLevelFrame)
        .Field("playerLevelSliderBar", &P::_playerLevelSliderBar)
        .Field("textPlayerLevel", &P::_playerLevelLocalizeStringEvent)
        .Field("textMatchResultsLabel", &P::_matchResultsLabelLocalizeStringEvent)
        .Field("textMatchResultsXpGained", &P::_matchResultsXpGainedLocalizeStringEvent)
        .Field("textMarginResultsXpGained", &P::_marginResultsXpGainedLocalizeStringEvent)
        .Field("textGoalsResultsXpGained", &P::_goalsResultsXpGainedLocalizeStringEvent)
        .Field("textTotalPlayerXpGained", &P::_totalPlayerXpGainedLocalizeStringEvent)
        .Field("matchResultLocStrings", &P::_matchResultLocStrings)
        .Field("maxLevel", &P::_maxLevelLocalizedString)
        .Field("animation", &P::_animation)
        .Field("introAnimClip", &P::_introAnimClip)
        .Field("leaguePromotionAnimClip", &P::_leaguePromotionAnimClip)
        .Field("demotionAnimClip", &P::_demotionAnimClip);
}

namespace {

// Returns the first config of the tier and throws when there is none, so callers use the result
// without a null check.
std::shared_ptr<LeagueTierConfig> TierConfigOf(const IReadMetaGameModel& model, TrophyRoadLeagueTier tier) {
    for (const auto& config : model.Configs().GetAll<LeagueTierConfig>())
        if (config->LeagueTier == tier)
            return config;
    throw std::runtime_error(fmt::format("League tier config not found for trophies at League Tier {}",
                                         boost::describe::enum_to_string(tier, "?")));
}

// Goals of the local side minus those of the other side. For a local away team, 1 home and 3 away
// goals give 3 - 1 = 2, a win; 0 is a draw.
int LocalGoalDifference(const GameplayResult& result) {
    const int mine = result.IsLocalTeamHome ? result.goalsScoredHome : result.goalsScoredAway;
    const int theirs = result.IsLocalTeamHome ? result.goalsScoredAway : result.goalsScoredHome;
    return mine - theirs;
}

void Show(const Ref<LocalizedLabel>& label, const LocalizedStringRef& text, std::vector<FormatArgument> arguments) {
    if (!label)
        return;
    // The arguments go into a copy, so the authored string passed in stays unchanged and can be
    // shown again with other numbers.
    LocalizedStringRef shown = text;
    shown.Arguments = std::move(arguments);
    shown.ApplyTo(*label);
}

// Changes only the number in the label's own text, where Show replaces the text as well. A missing
// label is skipped.
void ShowArgument(const Ref<LocalizedLabel>& label, std::int64_t value) {
    if (!label)
        return;
    label->SetArguments({value});
    label->RefreshString();
}

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}

}  // namespace

void UIPostMatchResultsXP::Initialize(IDataModel* dataModel, const GameplayResult& result) {
    UIPostMatchResults::Initialize(dataModel, result);
    // A sequence left from an earlier showing would otherwise resume on a later frame and use up
    // the new fills. The values below are reset for the same reason: nothing of the previous match
    // may carry over.
    _displaySequence.Stop();
    _rankBar.reset();
    _shownTier.reset();
    _leagueRankSliderBeforeAfterValues.reset();
    _playerXPSliderBeforeAfterValues.reset();
    _promotionsPlayed = _demotionsPlayed = 0;
    _oldTrophyCount = 0;
    if (Ref<UIManager> manager = UIManager::Instance()) {
        // The trophy count from before the match is handed over through the blackboard and removed
        // once read, so a later match can't pick it up. Without a manager the count stays 0.
        manager->GetBlackboard().TryGetValue(_playerBeforeMatchTrophyCountBlackboardKey, _oldTrophyCount);
        manager->GetBlackboard().Remove(_playerBeforeMatchTrophyCountBlackboardKey);
    }
    if (dataModel == nullptr)
        return;
    // Set before the level part runs, which uses it to choose where the player's level is shown.
    _isTrophyCountChanged =
        dataModel->Current()->GetUserData().LeagueData.CurrentTrophyCount != _oldTrophyCount;
    InitializeLeagueVisuals(result);
    // The level part runs too: the page shows the match's XP beside the league.
    InitializePlayerLevelVisuals(result);
}

void UIPostMatchResultsXP::ShowTierIcons(const LeagueTierConfig& tier) {
    if (_iconCurrentLeague)
        _iconCurrentLeague->SetIconAndForget(tier.IconLargeAssetName);
    if (_iconCurrentLeagueFrame)
        _iconCurrentLeagueFrame->SetIconAndForget(tier.IconLargeFrameAssetName);
    _shownTier = tier.LeagueTier;
}

// Draws the league as it stood before the match: icons and rank details take the tier of the old
// trophy count, and DisplayRankDemotionVisuals changes them later if the player drops a tier.
void UIPostMatchResultsXP::InitializeLeagueVisuals(const GameplayResult& result) {
    MetaModelSnapshot model = _dataModel->Current();
    const int difference = LocalGoalDifference(result);
    const int current = model->GetUserData().LeagueData.CurrentTrophyCount;
    const auto oldRank = model->CalculateLeagueRankFromTrophyCount(_oldTrophyCount);
    const std::shared_ptr<LeagueTierConfig> tier = TierConfigOf(*model, oldRank.first->LeagueTier);
    ShowTierIcons(*tier);

    // The goals choose the sentence and the trophies give its number. A win that takes the player
    // from 120 to 150 shows the victory text with 30; a defeat from 120 to 110 passes -10.
    const LocalizedStringRef& earned = difference > 0   ? _victoryEarnedLeaguePointsLocalizedString
                                       : difference == 0 ? _drawEarnedLeaguePointsLocalizedString
                                                         : _defeatEarnedLeaguePointsLocalizedString;
    Show(_textLeaguePointsEarnedLocalizeStringEvent, earned, {std::int64_t{current - _oldTrophyCount}});
    // Hidden until the intro has ended; DisplayMatchResults turns it on.
    if (_textLeaguePointsEarnedLocalizeStringEvent)
        _textLeaguePointsEarnedLocalizeStringEvent->GetSceneObject().SetActive(false);

    // Shown while there is a next rank to fill towards, or trophies were lost; a loss at the top rank draws
    // the bar of the rank reached.
    const LeagueRankBar bar = MakeLeagueRankBar(*model, _oldTrophyCount, current);
    if (_playerLeagueRankSliderBar)
        _playerLeagueRankSliderBar->GetSceneObject().SetActive(bar.shown);
    if (bar.shown) {
        // Left empty when the bar isn't shown, which makes OnRankBarAnimationEnded do nothing. The
        // tier is looked up again from the bar's own rank, since that can differ from the old
        // tier.
        _rankBar.emplace(bar);
        SetLeagueRankSliderBarVisuals(*TierConfigOf(*model, bar.rank->LeagueTier), bar);
    }
    SetRankDetailsVisuals(*tier);
}

// Puts the bar at its starting fill and stores both fills for PlayLeagueRankProgressAnim; nothing
// moves yet. It serves the first bar and, after a demotion, the bar of the new rank.
void UIPostMatchResultsXP::SetLeagueRankSliderBarVisuals(const LeagueTierConfig& leagueTierConfig,
                                                         const LeagueRankBar& bar) {
    _leagueRankSliderBeforeAfterValues = std::make_pair(bar.before, bar.after);
    if (_playerLeagueRankSliderBar) {
        _playerLeagueRankSliderBar->SetUIBarFill(bar.before);
        _playerLeagueRankSliderBar->SetIcon(leagueTierConfig.IconAssetName);
        _playerLeagueRankSliderBar->SetIconTextValue(
            TextOfKey(_leagueTierRankLocalizedStrings, bar.rank->LeagueRank, "leagueTierRankLocalizedStrings"));
    }
    // Null when there is no list or the tier has no entry; the frames then keep the colour they
    // have.
    const LeagueVisualData* here =
        _leagueVisualDataList ? _leagueVisualDataList->Find(leagueTierConfig.LeagueTier) : nullptr;
    if (_imgLeftFrame && here != nullptr)
        _imgLeftFrame->color = here->SmallFrameColor;
    // At the top rank there is no next rank to name: the bar shows full without one.
    const bool hasNext = bar.nextRank != nullptr && bar.hasSpan;
    if (_iconNextLeagueOnProgress)
        _iconNextLeagueOnProgress->GetSceneObject().SetActive(hasNext);
    if (_textNextLeagueTierRankLocalizeStringEvent)
        _textNextLeagueTierRankLocalizeStringEvent->GetSceneObject().SetActive(hasNext);
    // With no next rank both ends of the bar take the colour of the current tier, and the lookups
    // below, which need nextRank, are skipped.
    if (!hasNext) {
        if (_imgRightFrame && here != nullptr)
            _imgRightFrame->color = here->SmallFrameColor;
        return;
    }
    // The next rank may belong to another tier, so its icon and frame colour come from that tier's
    // own config.
    const std::shared_ptr<LeagueTierConfig> next = TierConfigOf(*_dataModel->Current(), bar.nextRank->LeagueTier);
    if (_iconNextLeagueOnProgress)
        _iconNextLeagueOnProgress->SetIconAndForget(next->IconAssetName);
    if (_imgRightFrame && _leagueVisualDataList)
        if (const LeagueVisualData* there = _leagueVisualDataList->Find(next->LeagueTier))
            _imgRightFrame->color = there->SmallFrameColor;
    Show(_textNextLeagueTierRankLocalizeStringEvent,
         TextOfKey(_leagueTierRankLocalizedStrings, bar.nextRank->LeagueRank, "leagueTierRankLocalizedStrings"),
         {});
}

void UIPostMatchResultsXP::SetRankDetailsVisuals(const LeagueTierConfig& leagueTierConfig) {
    if (_iconLeagueDetail)
        _iconLeagueDetail->SetIconAndForget(leagueTierConfig.IconAssetName);
    Show(_textLeagueLocalizeStringEvent,
         TextOfKey(_leagueNamesLocalizedStrings, leagueTierConfig.LeagueTier, "leagueNamesLocalizedStrings"), {});
    TintRankDetails(_leagueVisualDataList.get(), leagueTierConfig.LeagueTier, _imgRankBannerBase.Get(), _imgRankDecorList);
}

// Stops a running sequence before starting another, so two never drive the bars at once. If the
// page isn't active, no routine starts and the stored fills remain for a later call.
void UIPostMatchResultsXP::ShowUI() {
    UIPostMatchResults::ShowUI();
    _displaySequence.Stop();
    if (IsActiveAndEnabled())
        _displaySequence = StartRoutine(DisplayMatchResults());
}

void UIPostMatchResultsXP::OnDisable() {
    // The routine waits across frames, so it is ended here to keep it from going on while the page
    // is disabled.
    _displaySequence.Stop();
    UIPostMatchResults::OnDisable();
}

Task<> UIPostMatchResultsXP::DisplayMatchResults() {
    // The wait applies only if the clip really starts. With no animation, or when Play reports
    // failure, the points and bars follow at once.
    if (_animation && _animation->Play(_introAnimClip)) {
        while (_animation->IsPlaying())
            co_await Scheduler::NextFrame();
    }
    if (_textLeaguePointsEarnedLocalizeStringEvent)
        _textLeaguePointsEarnedLocalizeStringEvent->GetSceneObject().SetActive(true);
    // Neither bar is awaited, so the rank bar and the XP bar start together.
    PlayLeagueRankProgressAnim();
    if (_playerXPSliderBeforeAfterValues && _playerLevelSliderBar) {
        // A level gained in the match fills past the end: the bar shows full.
        const auto [from, to] = *_playerXPSliderBeforeAfterValues;
        _playerLevelSliderBar->AnimateUIBarFill(std::clamp(from, 0.0f, 1.0f), std::clamp(to, 0.0f, 1.0f), 1);
        // Cleared so that showing the page again doesn't replay the fill.
        _playerXPSliderBeforeAfterValues.reset();
    }
}

void UIPostMatchResultsXP::PlayLeagueRankProgressAnim() {
    if (!_leagueRankSliderBeforeAfterValues)
        return;
    const auto [before, after] = *_leagueRankSliderBeforeAfterValues;
    // Cleared before the animation starts, because its end can lead to DisplayRankDemotionVisuals,
    // which stores a new pair and calls this method again. Clearing afterwards could wipe that new
    // pair.
    _leagueRankSliderBeforeAfterValues.reset();
    // Without a bar the fill counts as finished at once, so a promotion or demotion still takes
    // place.
    if (!_playerLeagueRankSliderBar) {
        OnRankBarAnimationEnded();
        return;
    }
    _playerLeagueRankSliderBar->AnimateUIBarFill(before, after, 1, [this] { OnRankBarAnimationEnded(); });
}

// Runs after each fill of the rank bar, including the second one that a demotion starts. _rankBar
// keeps track of the stage, so the same handler serves both fills.
void UIPostMatchResultsXP::OnRankBarAnimationEnded() {
    if (!_rankBar)
        return;
    switch (_rankBar->OnBarAnimationEnded()) {
        case LeagueRankBarSequence::Next::Promotion:
            ++_promotionsPlayed;
            if (_animation)
                _animation->Play(_leaguePromotionAnimClip);
            break;
        case LeagueRankBarSequence::Next::Demotion:
            DisplayRankDemotionVisuals();
            break;
        case LeagueRankBarSequence::Next::None:
            break;
    }
}

// Moves the page to the rank the player fell to: the bar is set up for that rank and animated
// again, and the icons and details follow only if the tier changed.
void UIPostMatchResultsXP::DisplayRankDemotionVisuals() {
    if (!_rankBar || _dataModel == nullptr)
        return;
    MetaModelSnapshot model = _dataModel->Current();
    const int current = model->GetUserData().LeagueData.CurrentTrophyCount;
    const auto old = model->CalculateLeagueRankFromTrophyCount(_oldTrophyCount);
    const auto now = model->CalculateLeagueRankFromTrophyCount(current);
    // Looked up before Demote, so a missing config throws while the sequence is still in its old
    // state.
    const std::shared_ptr<LeagueTierConfig> tier = TierConfigOf(*model, now.first->LeagueTier);
    // A refusal leaves the page as it is. Only after success is Bar() read for the second fill.
    if (!_rankBar->Demote(*model, _oldTrophyCount, current))
        return;
    ++_demotionsPlayed;
    // Full in the new rank, then down to where the trophies stand.
    SetLeagueRankSliderBarVisuals(*tier, _rankBar->Bar());
    // Has to follow the call above, which stores the pair of fills this one plays.
    PlayLeagueRankProgressAnim();
    // A rank lost within the same tier moves only the bar. The comparison relies on the tier
    // enum's values rising from the lowest tier to the highest.
    if (static_cast<int>(now.first->LeagueTier) < static_cast<int>(old.first->LeagueTier)) {
        if (_animation)
            _animation->Play(_demotionAnimClip);
        ShowTierIcons(*tier);
        SetRankDetailsVisuals(*tier);
    }
}

// Fills in the XP lines and prepares the level bar. The level and the XP before the match come
// from the profile in the result, the XP after it from the current model, so the bar is measured
// against the level the player had going in.
void UIPostMatchResultsXP::InitializePlayerLevelVisuals(const GameplayResult& result) {
    MetaModelSnapshot model = _dataModel->Current();
    // A result that can't be converted gives no lines, and every XP amount below then shows as 0.
    const std::optional<PlayerEndMatchStats> stats = GameplaySessionHelpers::TryConvertGameplayResult(result);
    const std::vector<MatchResultXPGainResult> lines =
        stats ? model->CalculateXPGainFromMatchResult(*stats) : std::vector<MatchResultXPGainResult>{};
    const GamePlayerProfileData& profile =
        result.IsLocalTeamHome ? result.HomePlayerProfileData : result.AwayPlayerProfileData;
    const int level = profile.Level;
    const int xpBefore = profile.Xp;
    int maxLevel = 0;
    // The highest configured level is the cap, so adding a level config raises it with no change
    // here.
    for (const auto& config : model->Configs().GetAll<PlayerLevelConfig>())
        maxLevel = std::max(maxLevel, config->PlayerLevel);
    auto levelConfig = [&](int number) {
        // Levels are found by an id made of the prefix and the number. Below the cap both the
        // player's level and the one after it are needed, so a gap in the configs throws.
        auto config = model->Find<PlayerLevelConfig>(_playerLevelConfigPrefix + std::to_string(number));
        if (config == nullptr)
            throw std::runtime_error(
                fmt::format("Attempting to get invalid player level config for level {}", number));
        return config;
    };
    const std::shared_ptr<PlayerLevelConfig> thisLevel = levelConfig(level);

    const int difference = LocalGoalDifference(result);
    const MatchResultRewardGainItemType kind = difference == 0  ? MatchResultRewardGainItemType::Draw
                                               : difference > 0 ? MatchResultRewardGainItemType::Victory
                                                                : MatchResultRewardGainItemType::Lose;
    Show(_matchResultsLabelLocalizeStringEvent, TextOfKey(_matchResultLocStrings, kind, "matchResultLocStrings"),
         {});
    // Amount of the first line of a type, or 0 when the match gave none, so a label never keeps an
    // old number.
    auto firstOf = [&](MatchResultRewardGainItemType type) -> std::int64_t {
        for (const MatchResultXPGainResult& line : lines)
            if (line.matchResultXpGainItemType == type)
                return line.XPAmount;
        return 0;
    };
    // Sums all lines, not just the three amounts shown separately. Lines of 50, 10 and 15 give 75.
    std::int64_t total = 0;
    for (const MatchResultXPGainResult& line : lines)
        total += line.XPAmount;
    ShowArgument(_matchResultsXpGainedLocalizeStringEvent, firstOf(kind));
    ShowArgument(_marginResultsXpGainedLocalizeStringEvent, firstOf(MatchResultRewardGainItemType::Margin));
    ShowArgument(_goalsResultsXpGainedLocalizeStringEvent, firstOf(MatchResultRewardGainItemType::Goal));
    ShowArgument(_totalPlayerXpGainedLocalizeStringEvent, total);

    // The level appears in one of two places: in the bar's icon when the trophy count changed,
    // otherwise in its own frame.
    SetActive(_playerLevelFrame, !_isTrophyCountChanged);
    if (_playerLevelSliderBar) {
        _playerLevelSliderBar->SetIconVisibility(_isTrophyCountChanged);
        if (_isTrophyCountChanged)
            _playerLevelSliderBar->SetIconTextAmount(level);
    }
    if (!_isTrophyCountChanged)
        ShowArgument(_playerLevelLocalizeStringEvent, level);

    if (level != maxLevel) {
        const std::shared_ptr<PlayerLevelConfig> nextLevel = levelConfig(level + 1);
        // TotalXpRequired counts from the start of the track, so the difference is the length of
        // this level. With 100 for this level and 300 for the next, the span is 200.
        const int span = nextLevel->TotalXpRequired - thisLevel->TotalXpRequired;
        const int xpNow = model->GetCurrencyAmountByType("Xp");
        // Returning here also keeps share from dividing by zero. No pair is stored, so
        // DisplayMatchResults leaves the XP bar alone.
        if (span <= 0) {
            // Two levels at the same requirement: nothing to fill between them.
            if (_playerLevelSliderBar)
                _playerLevelSliderBar->SetUIBarFill(1);
            return;
        }
        const auto share = [&](int xp) {
            return static_cast<float>(xp - thisLevel->TotalXpRequired) / static_cast<float>(span);
        };
        // Stored without limits: with 100 required and a span of 200, going from 150 to 340 XP
        // gives 0.25 and 1.2. DisplayMatchResults limits both to 0..1 when it plays them.
        _playerXPSliderBeforeAfterValues = std::make_pair(share(xpBefore), share(xpNow));
        if (_playerLevelSliderBar) {
            // The fill starts at the old XP and is animated later, while the text shows the new XP
            // straight away: 240 of 200 in the same example.
            _playerLevelSliderBar->SetUIBarFill(std::clamp(share(xpBefore), 0.0f, 1.0f));
            _playerLevelSliderBar->SetUIBarText(static_cast<float>(xpNow - thisLevel->TotalXpRequired),
                                                static_cast<float>(span));
        }
        return;
    }
    // At the highest level there is nothing to fill towards: the bar is full, its text uses the
    // level's own requirement for both numbers, and no pair is stored, so it doesn't animate.
    if (_playerLevelSliderBar) {
        const auto required = static_cast<float>(thisLevel->TotalXpRequired);
        _playerLevelSliderBar->SetUIBarText(required, required, _maxLevelLocalizedString);
        _playerLevelSliderBar->SetUIBarFill(1);
    }
}

}  // namespace orvo
