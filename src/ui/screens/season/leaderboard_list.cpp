/*
 * Turns leaderboard answers into sorted rows and shows them in a recycled scroll list that can pin
 * a copy of the player's row at its top or bottom edge. Initialize stores the rows and the
 * player's standing, then calls Init, which finds the player's row, refills the cells and scrolls
 * there; ProvideData binds a cell to a row by index. Later scroll events compare the laid-out
 * range with the player's index to choose the pinned copy. Pinned copies and cells are the same
 * widget, so both are filled through SetData. A simpler list of generated club rows follows the
 * same Init and ProvideData pattern.
 */
#include "ui/screens/season/leaderboard_list.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_icon.h"
#include "engine/ui/ui_image.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/cosmetic_configs.h"
#include "metagame/model/queries/meta_game_model.h"

namespace orvo {

ORVO_REGISTER(UIBaseLeaderboardLoopScrollItem) {}
ORVO_REGISTER(UILeagueLeaderboardLoopScrollItem) {
    using I = UILeagueLeaderboardLoopScrollItem;
    type.Field("textPlayerName", &I::_textPlayerName)
        .Field("avatarHolder", &I::_avatarHolder)
        .Field("avatarIcon", &I::_avatarIcon)
        .Field("imgBacking", &I::_imgBacking)
        .Field("imgRankBacking", &I::_imgRankBacking)
        .Field("defaultBackingColor", &I::_defaultBackingColor)
        .Field("highlightedBackingColor", &I::_highlightedBackingColor)
        .Field("defaultRankBackingColor", &I::_defaultRankBackingColor)
        .Field("highlightedRankBackingColor", &I::_highlightedRankBackingColor)
        .Field("textRank", &I::_textRank)
        .Field("textMatchWon", &I::_textMatchWon)
        .Field("textTrophiesCount", &I::_textTrophiesCount)
        .Field("objSelected", &I::_objSelected);
}
ORVO_REGISTER(UILeagueLeaderboardLoopScrollViewer) {
    using V = UILeagueLeaderboardLoopScrollViewer;
    type.Field("topStickyPlayerItemParent", &V::_topStickyPlayerItemParent)
        .Field("topStickyPlayerItem", &V::_topStickyPlayerItem)
        .Field("bottomStickyPlayerItemParent", &V::_bottomStickyPlayerItemParent)
        .Field("bottomStickyPlayerItem", &V::_bottomStickyPlayerItem)
        .Field("verticalLayoutGroup", &V::_verticalLayoutGroup);
}
ORVO_REGISTER(UIClubLeaderboardLoopScrollItem) {
    type.Field("textNumRank", &UIClubLeaderboardLoopScrollItem::_textNumRank)
        .Field("textMembers", &UIClubLeaderboardLoopScrollItem::_textMembers)
        .Field("textNumTrophies", &UIClubLeaderboardLoopScrollItem::_textNumTrophies);
}
ORVO_REGISTER(UIClubLeaderboardLoopScrollViewer) {
    type.Field("numDebugEntries", &UIClubLeaderboardLoopScrollViewer::_numDebugEntries);
}

// --- rows ---------------------------------------------------------------------------------------------------

UILeaderboardData::UILeaderboardData(const LeaderboardRow& row)
    : PlayerName(row.Data.PlayerName),
      ActiveAvatar(row.Data.AvatarID),
      NumMatchesWon(row.Data.MatchesWon),
      NumTrophies(row.Data.Trophies),
      IsPlayerSelf(row.IsPlayerSelf) {}

// The caller decides whether this is the player's row; no such flag is read from the mock.
UILeaderboardData::UILeaderboardData(const MockPlayerLeaderboardData& mock, bool isPlayerSelf)
    : PlayerName(mock.PlayerName),
      ActiveAvatar(mock.ActiveAvatar),
      NumMatchesWon(mock.NumMatchesWon),
      NumTrophies(mock.NumTrophies),
      IsPlayerSelf(isPlayerSelf) {}

std::vector<UILeaderboardData> SortedLeaderboardRows(const LeaderboardResponse& response) {
    std::vector<UILeaderboardData> rows;
    rows.reserve(response.Rows.size());
    for (const LeaderboardRow& row : response.Rows)
        rows.emplace_back(row);
    // The sort must be stable to keep ties in the order of the answer: trophies 30, 50, 30 become
    // 50, then the first 30, then the second. Ranks are later taken from these positions, so tied
    // rows still get different ranks.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const UILeaderboardData& a, const UILeaderboardData& b) { return a.NumTrophies > b.NumTrophies; });
    return rows;
}

// --- row widget ---------------------------------------------------------------------------------------------

void UILeagueLeaderboardLoopScrollItem::SetData(IDataModel* dataModel, int rank, const UILeaderboardData& data) {
    // Cells are reused for other rows, so each visual is written on every call, including the
    // default colours; otherwise a highlight would stay behind from the player's row.
    _data = data;
    _rank = rank;
    if (_textPlayerName)
        _textPlayerName->SetText(data.PlayerName);
    SetPlayerAvatar(dataModel, data.ActiveAvatar);
    if (_imgBacking)
        _imgBacking->color = data.IsPlayerSelf ? _highlightedBackingColor : _defaultBackingColor;
    if (_imgRankBacking)
        _imgRankBacking->color = data.IsPlayerSelf ? _highlightedRankBackingColor : _defaultRankBackingColor;
    auto number = [](const Ref<LocalizedLabel>& text, std::int64_t value) {
        if (!text)
            return;
        // The argument is set before the refresh, which rebuilds the text from it.
        text->SetArguments({value});
        text->RefreshString();
    };
    number(_textRank, rank);
    number(_textMatchWon, data.NumMatchesWon);
    number(_textTrophiesCount, data.NumTrophies);
}

// There are three outcomes: an avatar with a prefab loads it into the holder, one without a prefab
// shows its icon, and an empty or unknown id shows neither.
void UILeagueLeaderboardLoopScrollItem::SetPlayerAvatar(IDataModel* dataModel, const std::string& avatarId) {
    std::shared_ptr<PlayerAvatarConfig> avatar;
    if (dataModel != nullptr && !avatarId.empty())
        avatar = dataModel->Current()->Find<PlayerAvatarConfig>(avatarId);
    if (!avatar && !avatarId.empty())
        // Another player's row names an avatar this configuration lacks: the row shows none.
        Log::Error("Leaderboard", "cannot find player avatar {}", avatarId);
    const std::string wanted = avatar ? avatar->PrefabAddressableAssetName : "";
    if (_avatarIcon) {
        // True only for a known avatar that names no prefab. An unknown id also leaves the wanted
        // name empty, but must not turn the icon on.
        const bool iconOnly = avatar && wanted.empty();
        _avatarIcon->GetSceneObject().SetActive(iconOnly);
        if (iconOnly)
            _avatarIcon->SetIconAndForget(avatar->IconAssetName);
    }
    // Releases what an earlier row loaded; otherwise the reused widget would show another player's
    // avatar beside the icon or in place of none.
    if (wanted.empty()) {
        UnloadAvatarAsset();
        return;
    }
    // The slot keeps the object when the same avatar is asked for again, and cancels an earlier row's load.
    [](DisplayAssetSlot& slot, std::string name, Ref<SceneObject> holder) -> Task<> {
        // The task is forgotten, so a load error is caught and logged here. The name and holder
        // are copied into the coroutine as parameters, while the slot is a reference to this
        // widget's member.
        try {
            co_await slot.Show(name, holder, "avatar");
        } catch (const std::exception& error) {
            Log::Error("Leaderboard", "{}", error.what());
        }
    }(_avatarAsset, wanted, _avatarHolder)
        .Forget();
}

void UILeagueLeaderboardLoopScrollItem::UnloadAvatarAsset() { _avatarAsset.Release(); }

void UILeagueLeaderboardLoopScrollItem::SetUIScrollItemNavSelected(bool isSelected) {
    UIBaseLeaderboardLoopScrollItem::SetUIScrollItemNavSelected(isSelected);
    // The marker follows the navigation selection and is independent of the highlight colours,
    // which mark the player's own row.
    if (_objSelected)
        _objSelected->SetActive(isSelected);
}

void UILeagueLeaderboardLoopScrollItem::OnDestroy() {
    // Releases the avatar before the base class tears the widget down.
    UnloadAvatarAsset();
    UIBaseLeaderboardLoopScrollItem::OnDestroy();
}

// --- list ---------------------------------------------------------------------------------------------------

void UILeagueLeaderboardLoopScrollViewer::Awake() {
    InputNavigationLoopScrollViewer::Awake();
    // The handler captures this, so the subscription is kept in _scrolled and disposed in
    // OnDestroy; a later scroll event would otherwise call into a destroyed list.
    if (_loopScrollRect)
        _scrolled = _loopScrollRect->onValueChanged.Subscribe([this](glm::vec2) { OnScrollRectValueChanged(); });
}

void UILeagueLeaderboardLoopScrollViewer::OnDestroy() {
    _scrolled.Dispose();
    InputNavigationLoopScrollViewer::OnDestroy();
}

void UILeagueLeaderboardLoopScrollViewer::Initialize(IDataModel* dataModel,
                                                     std::vector<UILeaderboardData> leaderboardDataList,
                                                     bool playerIsInLeaderboardRange, int playerRank,
                                                     UILeaderboardData playerData) {
    // Every field is stored before Init runs at the end, because Init and the cell binding read
    // them.
    _dataModel = dataModel;
    _leaderboardDataList = std::move(leaderboardDataList);
    _playerIsInLeaderboardRange = playerIsInLeaderboardRange;
    _playerData = std::move(playerData);
    _playerRank = playerRank;
    if (_verticalLayoutGroup) {
        // The bounds are how far the player's row may pass an edge before its copy is pinned. A
        // spacing of 20 gives -20 and 20; without a layout group the previous values stay, at
        // first -15 and 15.
        _topBound = -_verticalLayoutGroup->spacing;
        _bottomBound = _verticalLayoutGroup->spacing;
    }
    Init();
}

void UILeagueLeaderboardLoopScrollViewer::Init() {
    InputNavigationLoopScrollViewer::Init();
    // Both copies are hidden first, since one may still be showing from the previous rows.
    ShowTopStickyPlayerItem(false);
    ShowBottomStickyPlayerItem(false);
    auto self = std::find_if(_leaderboardDataList.begin(), _leaderboardDataList.end(),
                             [](const UILeaderboardData& row) { return row.IsPlayerSelf; });
    _hasPlayerRow = self != _leaderboardDataList.end();
    // Index 0 doubles as the fallback when the player has no row, so _hasPlayerRow has to be
    // checked before the index is taken as the player's.
    _playerIndex = _hasPlayerRow ? static_cast<int>(self - _leaderboardDataList.begin()) : 0;
    if (list != nullptr) {
        // The old cells are cleared and the new count set before the refill, so that the refill
        // works with the new rows only.
        list->ClearCells();
        list->SetTotalCount(GetListDataCount());
        list->RefillCells();
    }
    // A player outside the range has a known rank but usually no row in the list. ShowSticky is
    // therefore called directly with the passed rank and data; ShowBottomStickyPlayerItem would
    // refuse without a row. With 100 rows and rank 250, the copy shows 250.
    if (!_playerIsInLeaderboardRange && _playerRank != -1) {
        ShowSticky(_bottomStickyPlayerItemParent.Get(), _bottomStickyPlayerItem.Get(), true, _playerRank,
                   _playerData);
    }
    // Jumps to the player's row, or to the top when there is none. An empty list has no cell to
    // scroll to.
    if (list != nullptr && GetListDataCount() > 0)
        list->ScrollToCellWithinTime(_playerIndex, 0);
    // -1 leaves no cell selected.
    SetNavSelectedScrollCell(_hasPlayerRow ? _playerIndex : -1);
}

// The rank is the position in the sorted list, so index 0 shows rank 1. Selection is applied again
// on each binding because the cell may have served another index before.
void UILeagueLeaderboardLoopScrollViewer::ProvideData(Transform& cell, int index) {
    auto* row = cell.GetSceneObject().GetComponent<UILeagueLeaderboardLoopScrollItem>();
    if (row == nullptr || index < 0 || index >= GetListDataCount())
        return;
    row->SetData(_dataModel, index + 1, _leaderboardDataList[static_cast<std::size_t>(index)]);
    row->SetUIScrollItemNavSelected(index == NavSelectedScrollCellIdx());
}

// The parent and the item are each optional. When hiding, the item keeps its old data, as nobody
// sees it.
void UILeagueLeaderboardLoopScrollViewer::ShowSticky(SceneObject* parent, UILeagueLeaderboardLoopScrollItem* item,
                                                     bool enabled, int rank, const UILeaderboardData& data) {
    if (parent != nullptr)
        parent->SetActive(enabled);
    if (enabled && item != nullptr)
        item->SetData(_dataModel, rank, data);
}

// The copy shows the rank from the list position, as the real row does: player index 4 is shown as
// rank 5.
void UILeagueLeaderboardLoopScrollViewer::ShowTopStickyPlayerItem(bool enabled) {
    // Without the player's own row in the list nobody else is pinned as the player.
    enabled = enabled && _hasPlayerRow;
    // Stands in for the row when hiding, so that an empty list is never indexed.
    const UILeaderboardData none;
    ShowSticky(_topStickyPlayerItemParent.Get(), _topStickyPlayerItem.Get(), enabled, _playerIndex + 1,
               enabled ? _leaderboardDataList[static_cast<std::size_t>(_playerIndex)] : none);
}

// The bottom counterpart follows the same rule: it needs the player's row in the list. A player
// outside the range is pinned by Init instead.
void UILeagueLeaderboardLoopScrollViewer::ShowBottomStickyPlayerItem(bool enabled) {
    enabled = enabled && _hasPlayerRow;
    const UILeaderboardData none;
    ShowSticky(_bottomStickyPlayerItemParent.Get(), _bottomStickyPlayerItem.Get(), enabled, _playerIndex + 1,
               enabled ? _leaderboardDataList[static_cast<std::size_t>(_playerIndex)] : none);
}

// True only when the parent exists and is itself switched on, whatever the state of the objects
// above it.
bool UILeagueLeaderboardLoopScrollViewer::IsTopStickyShown() const {
    return _topStickyPlayerItemParent && _topStickyPlayerItemParent->IsActiveSelf();
}

bool UILeagueLeaderboardLoopScrollViewer::IsBottomStickyShown() const {
    return _bottomStickyPlayerItemParent && _bottomStickyPlayerItemParent->IsActiveSelf();
}

// Only the copies are hidden; the rows, the player's index and the range flag stay until the next
// Initialize.
void UILeagueLeaderboardLoopScrollViewer::Reset() {
    ShowTopStickyPlayerItem(false);
    ShowBottomStickyPlayerItem(false);
}

void UILeagueLeaderboardLoopScrollViewer::OnScrollRectValueChanged() {
    // An out-of-range player leaves here, so the bottom copy pinned by Init stays in place at
    // every scroll position.
    if (!_playerIsInLeaderboardRange || !_hasPlayerRow || list == nullptr)
        return;
    const std::optional<LaidOutCells> shown = list->LaidOut();
    if (!shown)
        return;
    const int first = shown->first, last = shown->last;
    // A row strictly between the first and last cells fails both tests below, which hides both
    // copies. With a top bound of -20, a first cell at offset -35 pins the copy at the top and one
    // at -10 does not.
    if (_playerIndex >= first && _playerIndex <= last) {
        // The player's own row is laid out: pinned only while it is cut off at an edge.
        ShowTopStickyPlayerItem(first == _playerIndex && shown->firstOffset < _topBound);
        ShowBottomStickyPlayerItem(last == _playerIndex && shown->lastOffset > _bottomBound);
    } else if (_playerIndex < first - 1) {
        // One index of slack lies between the cases. With first at 5, player index 3 pins the top
        // copy, while index 4 changes nothing and keeps the current state. The bottom case mirrors
        // this around last.
        ShowTopStickyPlayerItem(true);
    } else if (_playerIndex > last + 1) {
        ShowBottomStickyPlayerItem(true);
    }
}

// --- club sample list ---------------------------------------------------------------------------------------

void UIClubLeaderboardLoopScrollItem::SetData(const TempUIClubLeaderboardData& data) {
    if (_textNumRank)
        _textNumRank->SetText(std::to_string(data.NumRank));
    // Reads like Member 12/50.
    if (_textMembers)
        _textMembers->SetText("Member " + std::to_string(data.NumMemberCurr) + "/" + std::to_string(data.NumMemberTotal));
    if (_textNumTrophies)
        _textNumTrophies->SetText(std::to_string(data.NumTrophies));
}

void UIClubLeaderboardLoopScrollViewer::Init() {
    LoopScrollViewer::Init();
    // Cleared first, so that a repeated Init does not append a second set of rows.
    _listTempData.clear();
    // For i = 2 this gives rank 3, ClubName2, a random member count out of 50 and 10 trophies.
    // With the default of 0 entries the list stays empty.
    for (int i = 0; i < _numDebugEntries; ++i)
        _listTempData.push_back({i + 1, "ClubName" + std::to_string(i), Random::Main().Range(1, 50), 50, 5 * i});
    if (list != nullptr) {
        list->SetTotalCount(static_cast<int>(_listTempData.size()));
        list->RefillCells();
    }
}

void UIClubLeaderboardLoopScrollViewer::ProvideData(Transform& cell, int index) {
    // A cell without the club widget, or an index outside the rows, is left as it is.
    auto* row = cell.GetSceneObject().GetComponent<UIClubLeaderboardLoopScrollItem>();
    if (row != nullptr && index >= 0 && index < static_cast<int>(_listTempData.size()))
        row->SetData(_listTempData[static_cast<std::size_t>(index)]);
}

}  // namespace orvo
