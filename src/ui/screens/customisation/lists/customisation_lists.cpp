/*
 * Binds each customisation list to the shared cell filler and answers which id the list shows as
 * selected. Every ProvideData goes through ProvideCustomisationCell, which looks up the row's
 * record, hands the cell its model and target character, and then fills it. Lists that keep a
 * selection call RefreshSelectedItem after a successful fill. Pitches and goal explosions keep
 * none here and read the equipped id from the model each time.
 */
#include "ui/screens/customisation/lists/customisation_lists.h"

#include <stdexcept>

#include "engine/scene/scene_object.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/data/user_data.h"
#include "ui/screens/customisation/items/ui_customisation_record_item.h"

namespace orvo {

ORVO_REGISTER(UIPitchItemsLoopScrollViewer) {}
ORVO_REGISTER(UIGoalExplosionLoopScrollViewer) {}
ORVO_REGISTER(UIGoalCelebrationLoopScrollViewer) {}
ORVO_REGISTER(UICharacterSkinLoopScrollViewer) {}
ORVO_REGISTER(UICharacterShoesLoopScrollViewer) {}
ORVO_REGISTER(UIProfileItemsLoopScrollViewer) {}
ORVO_REGISTER(UIPlayerAvatarLoopScrollViewer) {}
ORVO_REGISTER(UIPlayerBannerLoopScrollViewer) {}
ORVO_REGISTER(UIPlayerTitleLoopScrollViewer) {}

UICustomisationRecordItem* ProvideCustomisationCell(IDataModel* dataModel, CustomisationKind kind,
                                                    const std::string& rowId, Transform& cell, int row,
                                                    const std::set<std::string>& seen,
                                                    const std::string& targetCharacterId) {
    auto* item = cell.GetSceneObject().GetComponent<UICustomisationRecordItem>();
    // A cell without the item component, or a list without a model, is skipped rather than treated
    // as an error. Callers check for this null before refreshing the selection.
    if (item == nullptr || dataModel == nullptr)
        return nullptr;
    // One snapshot serves both the record lookup and the fill, so the cell can't mix two states of
    // the model.
    MetaModelSnapshot model = dataModel->Current();
    std::optional<CustomisationRecord> record = FindCustomisationRecord(*model, kind, rowId);
    if (!record)
        throw std::runtime_error(MissingRecordMessage(kind, rowId, true));
    // Pitches and goal explosions ignore the list's seen ids, so their "new" marker depends on the
    // record alone. For the other kinds, an id in the set hides the marker even while the record
    // still says unseen.
    const bool seenFlag =
        kind != CustomisationKind::Pitch && kind != CustomisationKind::GoalExplosion && seen.count(record->Id) != 0;
    item->BindDataModel(dataModel);
    // The footballer comes first: a recycled cell must not judge its new item by the last one's footballer.
    if (kind == CustomisationKind::GoalCelebration || kind == CustomisationKind::Skin ||
        kind == CustomisationKind::Shoes)
        item->SetTargetCharacterID(targetCharacterId);
    // The id comes from the record, not from rowId, so the cell carries the same id that was
    // tested against the seen set.
    item->SetData(*model, record->Id, false, seenFlag, nullptr);
    item->SetCellIndex(row);
    item->Index = row;
    return item;
}

namespace {
// Gives the equipped id for kinds that belong to no single character, which is why no character is
// passed. The result is a string of its own and doesn't depend on the temporary snapshot. Without
// a model it is empty.
std::string SquadSelection(IDataModel* dataModel, CustomisationKind kind) {
    return dataModel != nullptr ? EquippedCustomisationId(*dataModel->Current(), kind) : std::string();
}
}  // namespace

void UIPitchItemsLoopScrollViewer::ProvideData(Transform& cell, int row) {
    ProvideCustomisationCell(_dataModel, CustomisationKind::Pitch, RowId(row), cell, row, _seenBenchItemIDs);
}
std::string UIPitchItemsLoopScrollViewer::GetCurrentSelectedID() const {
    return SquadSelection(_dataModel, CustomisationKind::Pitch);
}

// The filled item is ignored: SetInitialState has already framed and marked this cell if its
// explosion is the worn one.
void UIGoalExplosionLoopScrollViewer::ProvideData(Transform& cell, int row) {
    ProvideCustomisationCell(_dataModel, CustomisationKind::GoalExplosion, RowId(row), cell, row, _seenBenchItemIDs);
}
std::string UIGoalExplosionLoopScrollViewer::GetCurrentSelectedID() const {
    return SquadSelection(_dataModel, CustomisationKind::GoalExplosion);
}

// The fill frames the worn celebration, but the list may hold a different selection, so the
// selection is refreshed afterwards, and only if a cell was really filled.
void UIGoalCelebrationLoopScrollViewer::ProvideData(Transform& cell, int row) {
    if (ProvideCustomisationCell(_dataModel, CustomisationKind::GoalCelebration, RowId(row), cell, row,
                                 _seenBenchItemIDs, _targetCharacterID) != nullptr)
        RefreshSelectedItem();
}
// A kept selection wins over the model. With "A" kept and "B" equipped the answer is "A"; with
// nothing kept it is "B". Without a model, the empty selection is returned as it is.
std::string UIGoalCelebrationLoopScrollViewer::GetCurrentSelectedID() const {
    if (!_selectedID.empty() || _dataModel == nullptr)
        return _selectedID;
    return EquippedCustomisationId(*_dataModel->Current(), CustomisationKind::GoalCelebration, _targetCharacterID);
}
const std::string& UIGoalCelebrationLoopScrollViewer::EquippedIdOf(const UserCharacterData& character) const {
    return character.EquippedGoalCelebration;
}

// Skin cells leave the fill with neither frame nor marker, so the refresh has to come after it.
void UICharacterSkinLoopScrollViewer::ProvideData(Transform& cell, int row) {
    if (ProvideCustomisationCell(_dataModel, CustomisationKind::Skin, RowId(row), cell, row, _seenBenchItemIDs,
                                 _targetCharacterID) != nullptr)
        RefreshSelectedItem();
}
// Follows the same rule as celebrations: the kept id first, then the skin the target character
// wears in the current model.
std::string UICharacterSkinLoopScrollViewer::GetCurrentSelectedID() const {
    if (!_selectedID.empty() || _dataModel == nullptr)
        return _selectedID;
    return EquippedCustomisationId(*_dataModel->Current(), CustomisationKind::Skin, _targetCharacterID);
}
const std::string& UICharacterSkinLoopScrollViewer::EquippedIdOf(const UserCharacterData& character) const {
    return character.SkinId;
}

void UICharacterShoesLoopScrollViewer::ProvideData(Transform& cell, int row) {
    if (ProvideCustomisationCell(_dataModel, CustomisationKind::Shoes, RowId(row), cell, row, _seenBenchItemIDs,
                                 _targetCharacterID) != nullptr)
        RefreshSelectedItem();
}
// The return type is a reference, so the empty id must outlive the call; a static gives every
// caller the same lasting string.
const std::string& UICharacterShoesLoopScrollViewer::EquippedIdOf(const UserCharacterData&) const {
    static const std::string none;
    return none;
}

// One body serves avatars, banners and titles, told apart by the _kind their constructors pass. No
// target character is given, as these items belong to the profile.
void UIProfileItemsLoopScrollViewer::ProvideData(Transform& cell, int row) {
    if (ProvideCustomisationCell(_dataModel, _kind, RowId(row), cell, row, _seenBenchItemIDs) != nullptr)
        RefreshSelectedItem();
}
// The equipped profile item is only a fallback: once an id is kept in _selectedID, later changes
// in the model don't alter this answer.
std::string UIProfileItemsLoopScrollViewer::GetCurrentSelectedID() const {
    if (!_selectedID.empty() || _dataModel == nullptr)
        return _selectedID;
    return EquippedCustomisationId(*_dataModel->Current(), _kind);
}

}  // namespace orvo
