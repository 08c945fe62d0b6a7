/*
 * Shows the name, total rating and formation type of the squad being edited. The name comes from
 * the stored squad at the selected index, while the rating and type are worked out from the player
 * ids on the UI manager's blackboard, so they follow the cards on display. UpdateUI refreshes all
 * three and UpdateSquadInfo only the last two; neither draws anything until Initialize has
 * supplied the data model.
 */
#include "ui/screens/squad/display/ui_squad_formation_info.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "foundation/blackboard/blackboard.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/character_configs.h"
#include "metagame/model/data/meta_enums.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/text/player_text.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/squad/sort_filter/squad_select_sort_filter_handler.h"

namespace orvo {

ORVO_REGISTER(UISquadFormationInfo) {
    type.Field("btnEditSquadName", &UISquadFormationInfo::_btnEditSquadName)
        .Field("textSquadType", &UISquadFormationInfo::_textSquadType)
        .Field("textSquadName", &UISquadFormationInfo::_textSquadName)
        .Field("objSquadTypeContent", &UISquadFormationInfo::_objSquadTypeContent)
        .Field("squadTypeColors", &UISquadFormationInfo::_squadTypeColors)
        .Field("editNameHeader", &UISquadFormationInfo::_editNameHeaderLocalizedString)
        .Field("squadRatingLabel", &UISquadFormationInfo::_squadRatingLocalizeStringEvent)
        .Field("squadRating", &UISquadFormationInfo::_squadRatingLocalizedString)
        .Field("squadTypeLabel", &UISquadFormationInfo::_squadTypeLocalizeStringEvent)
        .Field("squadTypes", &UISquadFormationInfo::_squadTypesLocalizedStringDictionary);
}

// The tests run in order of priority and the first match wins, so two freestylers give Balanced
// whatever the others are. After that, exactly two finishers are Balanced beside exactly two
// protectors and Offensive beside any other number: one freestyler, two finishers and one
// protector give Offensive.
SquadFormationType FormationTypeOf(const IReadMetaGameModel& model, const std::vector<std::string>& outfieldIds) {
    int freestylers = 0, finishers = 0, protectors = 0;
    for (const std::string& id : outfieldIds) {
        if (id.empty())
            continue;
        // A non-empty id must belong to a configured character, since the config is dereferenced
        // at once.
        switch (model.Configs().Get<CharacterConfig>(id)->Type) {
            case PlayerType::Freestyler: ++freestylers; break;
            case PlayerType::Finisher: ++finishers; break;
            case PlayerType::Protector: ++protectors; break;
            default: break;
        }
    }
    if (freestylers >= 2)
        return SquadFormationType::Balanced;
    if (finishers == 2)
        return protectors == 2 ? SquadFormationType::Balanced : SquadFormationType::Offensive;
    if (finishers > 2)
        return SquadFormationType::Offensive;
    // Reached with at most one freestyler and one finisher, so two protectors are enough to
    // decide. One player of each archetype falls through to None.
    if (protectors >= 2)
        return SquadFormationType::Defensive;
    return SquadFormationType::None;
}

void UISquadFormationInfo::Awake() {
    if (_btnEditSquadName)
        _editClick = UIClickWiring::Wire(*_btnEditSquadName, [this] { OnBtnEditSquadNameClicked(); });
}

// The click handler captures this component, so its wiring must not outlive it.
void UISquadFormationInfo::OnDestroy() { _editClick.Dispose(); }

// Without a UI manager the list is empty, which leads to type None and no outfield share in the
// rating.
std::vector<std::string> UISquadFormationInfo::ShownOutfield() const {
    std::vector<std::string> ids;
    if (UIManager* manager = UIManager::Instance().Get())
        manager->GetBlackboard().TryGetValue(SquadBlackboardKeys::CurrentlyDisplayingTeam, ids);
    return ids;
}

std::string UISquadFormationInfo::ShownGoalkeeper() const {
    std::string id;
    if (UIManager* manager = UIManager::Instance().Get())
        manager->GetBlackboard().TryGetValue(SquadBlackboardKeys::CurrentlyDisplayingGoalkeeper, id);
    return id;
}

void UISquadFormationInfo::UpdateUI(int currentSelectedSquadIndex) {
    _currentSelectedSquadIndex = currentSelectedSquadIndex;
    if (_dataModel == nullptr)
        return;
    // If there is no squad at this index, the label keeps its earlier text. The rating and type
    // below are still refreshed, because they don't depend on the stored squad.
    if (const SquadData* squad = _dataModel->Current()->GetPlayerSquadAtIndex(currentSelectedSquadIndex);
        squad != nullptr && _textSquadName)
        _textSquadName->SetText(PlayerText::ForLabel(squad->SquadName));
    UpdateSquadInfo();
}

void UISquadFormationInfo::UpdateSquadInfo() {
    if (_dataModel == nullptr)
        return;
    UpdateSquadRating();
    const SquadFormationType type = GetSquadFormationType();
    if (_objSquadTypeContent)
        _objSquadTypeContent->SetActive(type != SquadFormationType::None);
    // The type content was just switched off for None, so the colour and text can stay as they
    // were until a real type turns it on again.
    if (type == SquadFormationType::None)
        return;
    // The authored maps are keyed by the enum value's name, such as "Defensive". A type with no
    // entry leaves the previous colour or text in place.
    if (auto colour = _squadTypeColors.find(EnumName(type)); colour != _squadTypeColors.end() && _textSquadType)
        _textSquadType->color = colour->second;
    if (auto name = _squadTypesLocalizedStringDictionary.find(EnumName(type));
        name != _squadTypesLocalizedStringDictionary.end() && _squadTypeLocalizeStringEvent)
        name->second.ApplyTo(*_squadTypeLocalizeStringEvent);
}

void UISquadFormationInfo::UpdateSquadRating() {
    int rating = GetFootballerRating(ShownGoalkeeper());
    // The goalkeeper counts like any outfield player and an empty slot adds 0: a goalkeeper of 300
    // with outfield ratings of 250, 0 and 280 gives 830.
    for (const std::string& id : ShownOutfield())
        rating += GetFootballerRating(id);
    _rating = rating;
    if (_squadRatingLocalizeStringEvent) {
        // Works on a copy, so the authored string keeps its own arguments.
        LocalizedStringRef text = _squadRatingLocalizedString;
        text.Arguments = {FormatArgument(rating)};
        text.ApplyTo(*_squadRatingLocalizeStringEvent);
    }
}

// Reads the data model without a check, so Initialize has to come first.
SquadFormationType UISquadFormationInfo::GetSquadFormationType() const {
    return FormationTypeOf(*_dataModel->Current(), ShownOutfield());
}

int UISquadFormationInfo::GetFootballerRating(const std::string& footballerId) const {
    if (footballerId.empty())
        return 0;
    auto model = _dataModel->Current();
    // The level is taken from the player's own record of this footballer, so the rating changes as
    // the footballer levels up.
    const UserCharacterData& character = PlayerFootballer(*model, footballerId);
    return OutfieldRating(FootballerStatsAtLevel(*model, footballerId, character.Level));
}

void UISquadFormationInfo::OnBtnEditSquadNameClicked() {
    if (UIManager* manager = UIManager::Instance().Get())
        manager->OpenUIPanel(EditNameScreen);
}

}  // namespace orvo
