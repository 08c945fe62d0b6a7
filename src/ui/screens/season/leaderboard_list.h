// The leaderboard's recycled list of player rows: the row record, the row widget (name, avatar, rank, wins,
// trophies, the player's own row highlighted) and the list that pins a copy of the player's row above or
// below itself while the real one is scrolled out of view, or below the list when the player ranks outside it.
#pragma once
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "metagame/client/services/leaderboards.h"
#include "metagame/wire/meta_messages.h"
#include "ui/framework/lists/input_navigation_loop_scroll_viewer.h"
#include "ui/framework/icons/display_asset_slot.h"

namespace orvo {

class IDataModel;
class Label;
class LocalizedLabel;
class UIIcon;
class UiImage;
class VerticalLayoutGroup;

/// One row of a board. The rank is the row's place in the list, not kept here.
struct UILeaderboardData {
    std::string PlayerName;
    std::string ActiveAvatar;
    std::int32_t NumMatchesWon = 0;
    std::int32_t NumTrophies = 0;
    bool IsPlayerSelf = false;

    UILeaderboardData() = default;
    explicit UILeaderboardData(const LeaderboardRow& row);
    UILeaderboardData(const MockPlayerLeaderboardData& mock, bool isPlayerSelf);
};

/// Every row converted, most trophies first; equal counts keep the board's order.
std::vector<UILeaderboardData> SortedLeaderboardRows(const LeaderboardResponse& response);

/// The empty base of the board's row widgets.
class UIBaseLeaderboardLoopScrollItem : public LoopScrollItem {
    ORVO_TYPE(UIBaseLeaderboardLoopScrollItem, LoopScrollItem);
};

class UILeagueLeaderboardLoopScrollItem : public UIBaseLeaderboardLoopScrollItem {
public:
    void SetData(IDataModel* dataModel, int rank, const UILeaderboardData& data);
    /// Shows the avatar of `avatarId`; the same avatar as shown now loads nothing.
    void SetPlayerAvatar(IDataModel* dataModel, const std::string& avatarId);
    void UnloadAvatarAsset();
    void SetUIScrollItemNavSelected(bool isSelected) override;

    const std::string& AvatarAssetName() const { return _avatarAsset.AssetName(); }
    const UILeaderboardData& Data() const { return _data; }
    int Rank() const { return _rank; }

    // Authored on the template.
    Ref<Label> _textPlayerName;
    Ref<SceneObject> _avatarHolder;
    /// Shown instead of the avatar object when the avatar has none.
    Ref<UIIcon> _avatarIcon;
    Ref<UiImage> _imgBacking, _imgRankBacking;
    Color _defaultBackingColor = Color::White(), _highlightedBackingColor = Color::White();
    Color _defaultRankBackingColor = Color::White(), _highlightedRankBackingColor = Color::White();
    Ref<LocalizedLabel> _textRank, _textMatchWon, _textTrophiesCount;
    Ref<SceneObject> _objSelected;

protected:
    void OnDestroy() override;

private:
    DisplayAssetSlot _avatarAsset;
    UILeaderboardData _data;
    int _rank = 0;
    ORVO_TYPE(UILeagueLeaderboardLoopScrollItem, UIBaseLeaderboardLoopScrollItem);
};

class UILeagueLeaderboardLoopScrollViewer : public InputNavigationLoopScrollViewer {
public:
    void Initialize(IDataModel* dataModel, std::vector<UILeaderboardData> leaderboardDataList,
                    bool playerIsInLeaderboardRange, int playerRank, UILeaderboardData playerData);
    void Init() override;
    void ProvideData(Transform& cell, int index) override;
    int GetListDataCount() const override { return static_cast<int>(_leaderboardDataList.size()); }
    void ShowTopStickyPlayerItem(bool enabled);
    void ShowBottomStickyPlayerItem(bool enabled);
    /// Hides both pinned rows.
    void Reset();
    /// Pins or unpins the player's row for where the list has scrolled to.
    void OnScrollRectValueChanged();

    const std::vector<UILeaderboardData>& Rows() const { return _leaderboardDataList; }
    int PlayerIndex() const { return _playerIndex; }
    bool IsTopStickyShown() const;
    bool IsBottomStickyShown() const;

    // Authored on the template.
    Ref<SceneObject> _topStickyPlayerItemParent, _bottomStickyPlayerItemParent;
    Ref<UILeagueLeaderboardLoopScrollItem> _topStickyPlayerItem, _bottomStickyPlayerItem;
    Ref<VerticalLayoutGroup> _verticalLayoutGroup;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowSticky(SceneObject* parent, UILeagueLeaderboardLoopScrollItem* item, bool enabled, int rank,
                    const UILeaderboardData& data);

    std::vector<UILeaderboardData> _leaderboardDataList;
    IDataModel* _dataModel = nullptr;
    UILeaderboardData _playerData;
    bool _playerIsInLeaderboardRange = false;
    bool _hasPlayerRow = false;
    int _playerRank = -1;
    int _playerIndex = 0;
    float _topBound = -15, _bottomBound = 15;
    Disposable _scrolled;
    ORVO_TYPE(UILeagueLeaderboardLoopScrollViewer, InputNavigationLoopScrollViewer);
};

/// A sample club row.
struct TempUIClubLeaderboardData {
    int NumRank = 0;
    std::string ClubName;
    int NumMemberCurr = 0, NumMemberTotal = 0, NumTrophies = 0;
};

class UIClubLeaderboardLoopScrollItem : public UIBaseLeaderboardLoopScrollItem {
public:
    void SetData(const TempUIClubLeaderboardData& data);
    Ref<Label> _textNumRank, _textMembers, _textNumTrophies;
    ORVO_TYPE(UIClubLeaderboardLoopScrollItem, UIBaseLeaderboardLoopScrollItem);
};

/// Generated sample club rows; nothing shows it yet.
class UIClubLeaderboardLoopScrollViewer : public LoopScrollViewer {
public:
    void Init() override;
    void ProvideData(Transform& cell, int index) override;
    const std::vector<TempUIClubLeaderboardData>& Rows() const { return _listTempData; }
    int _numDebugEntries = 0;

private:
    std::vector<TempUIClubLeaderboardData> _listTempData;
    ORVO_TYPE(UIClubLeaderboardLoopScrollViewer, LoopScrollViewer);
};

}  // namespace orvo
