// The league page of "UIPostMatch" (its object "UIPostMatchXP"): the league tier and rank the player was in,
// the trophies the match won or lost, and the rank bar filling or draining from the count before the match
// to the count now, ending in a promotion or a demotion; then the player's level with the match's XP lines
// and the level bar. Shown first of the two pages; showing it again replays the intro, not the bars.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "metagame/model/data/meta_enums.h"
#include "ui/framework/text/localized_string_ref.h"
#include "ui/screens/season/post_match_pages.h"
#include "ui/screens/season/post_match_results.h"

namespace orvo {

class ClipAnimation;
class LeagueVisualDataList;
class LocalizedLabel;
class UIIcon;
class UiImage;
class UISliderBarWithIcon;
struct LeagueTierConfig;

struct LeagueTierText {
    TrophyRoadLeagueTier key = TrophyRoadLeagueTier::Wooden;
    LocalizedStringRef text;
    ORVO_STRUCT(LeagueTierText)
};
struct LeagueRankText {
    std::int32_t key = 0;
    LocalizedStringRef text;
    ORVO_STRUCT(LeagueRankText)
};
struct MatchResultGainText {
    MatchResultRewardGainItemType key = MatchResultRewardGainItemType::Victory;
    LocalizedStringRef text;
    ORVO_STRUCT(MatchResultGainText)
};

class UIPostMatchResultsXP : public UIPostMatchResults {
public:
    static constexpr const char* _playerLevelConfigPrefix = "PlayerLevelConfig_";
    static constexpr const char* _playerBeforeMatchTrophyCountBlackboardKey =
        "PlayerBeforeMatchTrophyCountBlackboardKey";

    /// Takes the trophy count from before the match off the blackboard, then sets up the league part and
    /// the level part.
    void Initialize(IDataModel* dataModel, const GameplayResult& result) override;
    /// Replays the intro, then animates whatever bar has not animated yet.
    void ShowUI() override;

    void InitializeLeagueVisuals(const GameplayResult& result);
    void SetLeagueRankSliderBarVisuals(const LeagueTierConfig& leagueTierConfig, const LeagueRankBar& bar);
    void SetRankDetailsVisuals(const LeagueTierConfig& leagueTierConfig);
    void PlayLeagueRankProgressAnim();
    void DisplayRankDemotionVisuals();
    void InitializePlayerLevelVisuals(const GameplayResult& result);

    int OldTrophyCount() const { return _oldTrophyCount; }
    bool IsTrophyCountChanged() const { return _isTrophyCountChanged; }
    /// The rank bar of the match as its animation left it (none before Initialize or without a bar).
    const std::optional<LeagueRankBarSequence>& RankBar() const { return _rankBar; }
    /// The tier whose icons and details show now.
    std::optional<TrophyRoadLeagueTier> ShownTier() const { return _shownTier; }
    int PromotionsPlayed() const { return _promotionsPlayed; }
    int DemotionsPlayed() const { return _demotionsPlayed; }

    // Current league.
    Ref<UIIcon> _iconCurrentLeague, _iconCurrentLeagueFrame;
    Ref<LocalizedLabel> _textLeaguePointsEarnedLocalizeStringEvent;
    // Rank progress.
    Ref<UISliderBarWithIcon> _playerLeagueRankSliderBar;
    Ref<UIIcon> _iconNextLeagueOnProgress;
    Ref<UiImage> _imgLeftFrame, _imgRightFrame;
    Ref<LocalizedLabel> _textNextLeagueTierRankLocalizeStringEvent;
    // Rank details.
    Ref<UIIcon> _iconLeagueDetail;
    Ref<LocalizedLabel> _textLeagueLocalizeStringEvent;
    Ref<UiImage> _imgRankBannerBase;
    std::vector<Ref<UiImage>> _imgRankDecorList;
    std::shared_ptr<LeagueVisualDataList> _leagueVisualDataList;
    std::vector<LeagueTierText> _leagueNamesLocalizedStrings;
    std::vector<LeagueRankText> _leagueTierRankLocalizedStrings;
    LocalizedStringRef _victoryEarnedLeaguePointsLocalizedString, _defeatEarnedLeaguePointsLocalizedString,
        _drawEarnedLeaguePointsLocalizedString;
    // Level and XP.
    Ref<SceneObject> _playerLevelFrame;
    Ref<UISliderBarWithIcon> _playerLevelSliderBar;
    Ref<LocalizedLabel> _playerLevelLocalizeStringEvent, _matchResultsLabelLocalizeStringEvent,
        _matchResultsXpGainedLocalizeStringEvent, _marginResultsXpGainedLocalizeStringEvent,
        _goalsResultsXpGainedLocalizeStringEvent, _totalPlayerXpGainedLocalizeStringEvent;
    std::vector<MatchResultGainText> _matchResultLocStrings;
    LocalizedStringRef _maxLevelLocalizedString;
    // Animation.
    Ref<ClipAnimation> _animation;
    std::string _introAnimClip = "Intro", _leaguePromotionAnimClip = "Promotion", _demotionAnimClip = "Demotion";

protected:
    void OnDisable() override;

private:
    Task<> DisplayMatchResults();
    void OnRankBarAnimationEnded();
    void ShowTierIcons(const LeagueTierConfig& tier);

    std::optional<std::pair<float, float>> _leagueRankSliderBeforeAfterValues;
    std::optional<std::pair<float, float>> _playerXPSliderBeforeAfterValues;
    std::optional<LeagueRankBarSequence> _rankBar;
    std::optional<TrophyRoadLeagueTier> _shownTier;
    int _oldTrophyCount = 0;
    bool _isTrophyCountChanged = false;
    int _promotionsPlayed = 0, _demotionsPlayed = 0;
    Routine _displaySequence;
    ORVO_TYPE(UIPostMatchResultsXP, UIPostMatchResults);
};

}  // namespace orvo
