// The leaderboard screen "UILeaderboard" (a tab per board, the player's league, what the next rank needs and
// the season's time left, the way back to the trophy road) and the rank-up screen "UILeagueRankUp" (the new
// tier's badge and colours, collecting the rewards that come with it).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/ref.h"
#include "foundation/haptics/haptics_config.h"
#include "ui/framework/panels/ui_panel.h"
#include "ui/framework/text/localized_string_ref.h"
#include "ui/framework/toggles/ui_base_toggle_group.h"
#include "ui/screens/season/post_match_league_page.h"
#include "ui/screens/season/tab_navigate_listener.h"

namespace orvo {

class LeagueVisualDataList;
class LocalizedLabel;
class UIBaseLeaderboard;
class UIIcon;
class UiImage;
class UITimerText;
struct LeagueTierConfig;
struct TrophyRoadConfig;

/// The boards, one tab each, in this order.
enum class LeaderboardCategory : std::int32_t { LeagueRank = 0, Club = 1, TopPlayers = 2, Friends = 3 };
ORVO_ENUM(LeaderboardCategory, LeagueRank, Club, TopPlayers, Friends)

class UILeaderboardHeaderToggleGroup : public UIBaseToggleGroup {
public:
    void Initialize(IDataModel* dataModel, int numOfTogglesToSpawn) override;
    /// The tab names, by LeaderboardCategory value.
    std::vector<LocalizedStringRef> _leaderboardCategoryLocalizedStrings;
    ORVO_TYPE(UILeaderboardHeaderToggleGroup, UIBaseToggleGroup);
};

class UILeagueLeaderboardPanel : public UIPanel {
public:
    static constexpr int _minPageNumber = 0;
    static constexpr const char* LeaguesTableReference = "Leagues";

    UILeagueLeaderboardPanel();
    std::string GetPanelName() const override { return "UILeaderboard"; }
    void Initialize(IDataModel* dataModel) override;
    void ShowUI() override;
    void HideUI() override;
    void DisplayNextLeague(const std::shared_ptr<TrophyRoadConfig>& currentTier,
                           const std::shared_ptr<TrophyRoadConfig>& nextTier);
    void OnBtnTrophyRoadClicked();
    void OnLeaderboardToggleValueChanged(int index, bool isOn);
    /// A tab-navigation input: the previous or the next board.
    void OnTabNavigate(float value);
    int CurrentPageIndex() const { return _currentPageIndex; }
    UIBaseLeaderboard* Board(LeaderboardCategory category) const;

    // Authored on the template.
    Ref<SceneObject> _btnTrophyRoad;
    Ref<UITimerText> _uiTimerText;
    Ref<UILeaderboardHeaderToggleGroup> _uiLeaderboardHeaderToggleGroup;
    Ref<UIIcon> _iconNextLeague;
    Ref<SceneObject> _objTrophiesLabel;
    Ref<LocalizedLabel> _textTrophiesLocalizeStringEvent, _textCurrentLeagueRankLocalizeStringEvent,
        _textCurrentLeagueLocalizeStringEvent;
    /// The boards, by LeaderboardCategory value.
    std::vector<Ref<UIBaseLeaderboard>> _leaderboards;
    std::vector<LeagueTierText> _leagueTierHeaderLocalizedStrings;
    std::vector<LeagueRankText> _leagueTierRankLocalizedStrings;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int _currentPageIndex = 0;
    int _maxPageNumber = 4;
    Disposable _trophyRoadClick, _tabsChanged;
    TabNavigateListener _tabInput;
    ORVO_TYPE(UILeagueLeaderboardPanel, UIPanel);
};

class UILeagueRankUpPanel : public UIPanel {
public:
    UILeagueRankUpPanel();
    std::string GetPanelName() const override { return "UILeagueRankUp"; }
    void ShowUI() override;
    void SetRankDetailsVisuals(const LeagueTierConfig& tierConfig);
    void OnBtnActionClicked();

    // Authored on the template.
    Ref<UIIcon> _iconLeague, _iconLeagueFrame, _iconLeagueDetail;
    Ref<LocalizedLabel> _textLeagueLocalizeStringEvent;
    Ref<UiImage> _imgRankBannerBase;
    std::vector<Ref<UiImage>> _imgRankDecorList;
    std::shared_ptr<LeagueVisualDataList> _leagueVisualDataList;
    Ref<SceneObject> _btnAction;
    Ref<LocalizedLabel> _textActionButtonLocalizeStringEvent;
    std::vector<LeagueTierText> _leagueNamesLocalizedStrings;
    LocalizedStringRef _textCollectLocalizedString, _textNextLocalizedString;
    HapticsConfigGroup _rankUpHapticConfig;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Disposable _actionClick;
    ORVO_TYPE(UILeagueRankUpPanel, UIPanel);
};

}  // namespace orvo
