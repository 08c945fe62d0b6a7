/*
 * Fills a bench cell from the player's record and configuration of one id, then keeps its equipped
 * marker in step with the data model. SetData runs in a fixed order: record flags, configuration,
 * picture, initial state, and last the colours, locked look, name and "new" marker. Subclasses
 * replace only the picture step, through ShowPicture. Later selection changes go through
 * SetSelected, which asks ComputeEquipped to read the bound model afresh. The target character has
 * to be set before either path runs for a celebration, since both look up the worn id by it.
 */
#include "ui/screens/customisation/items/ui_customisation_record_item.h"

#include <stdexcept>

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_icon.h"
#include "metagame/model/configs/character_configs.h"
#include "metagame/model/configs/cosmetic_configs.h"
#include "metagame/model/data/user_data.h"
#include "foundation/blackboard/blackboard.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/popup/ui_generic_popup_content.h"
#include "ui/framework/widgets/bars_and_markers.h"

namespace orvo {

ORVO_REGISTER(UICustomisationRecordItem) {}

// The default branch gives its colour to every rarity without a case of its own, so a new rarity
// value still gets a colour.
Color CustomisationRarityColor(ContentRarity rarity) {
    switch (rarity) {
        case ContentRarity::Rare: return Color::Hex(0x3D8BFF);
        case ContentRarity::Epic: return Color::Hex(0xA24DFF);
        case ContentRarity::Legendary: return Color::Hex(0xFFB800);
        case ContentRarity::Mythic: return Color::Hex(0xD7263D);
        default: return Color::Hex(0x9AA3B5);
    }
}

// The concrete type of the configuration, not _kind, picks the table and the text id, so a new
// configuration type needs a branch here or its name comes back empty. Skins and shoes share one
// table, as do avatars, banners and titles. A cell without a configuration also gives an empty
// reference.
LocalizedStringRef UICustomisationRecordItem::NameText() const {
    if (!_config)
        return {};
    const ConfigEntityBase* config = _config.get();
    if (auto* pitch = dynamic_cast<const PitchConfig*>(config))
        return {"Pitch", pitch->PitchNameLocalizedTextId};
    if (auto* explosion = dynamic_cast<const GoalExplosionConfig*>(config))
        return {"GoalExplosion", explosion->DisplayNameLocalizedTextId};
    if (auto* celebration = dynamic_cast<const GoalCelebrationConfig*>(config))
        return {"GoalCelebration", celebration->DisplayNameLocalizedTextId};
    if (auto* skin = dynamic_cast<const CharacterSkinConfig*>(config))
        return {"CharacterSkins", skin->SkinNameLocalizedTextId};
    if (auto* shoes = dynamic_cast<const CharacterShoesConfig*>(config))
        return {"CharacterSkins", shoes->ShoesNameLocalizedTextId};
    if (auto* avatar = dynamic_cast<const PlayerAvatarConfig*>(config))
        return {"Profile", avatar->DisplayNameLocalizedTextId};
    if (auto* banner = dynamic_cast<const PlayerBannerConfig*>(config))
        return {"Profile", banner->DisplayNameLocalizedTextId};
    if (auto* title = dynamic_cast<const PlayerTitleConfig*>(config))
        return {"Profile", title->LocalizedTitleId};
    return {};
}

void UICustomisationRecordItem::SetData(const IReadMetaGameModel& metaGameModel, const std::string& id,
                                        bool isShowLockedContents, bool isSeenInUI, const BenchItemData* itemData) {
    UIBenchItem::SetData(metaGameModel, id, isShowLockedContents, isSeenInUI, itemData);
    // Without a record there are no unlocked and seen flags to show, so an unknown id throws
    // instead of leaving a half-filled cell.
    std::optional<CustomisationRecord> record = FindCustomisationRecord(metaGameModel, _kind, id);
    if (!record)
        throw std::runtime_error(MissingRecordMessage(_kind, id, false));
    _isUnlocked = record->IsUnlocked;
    _isSeen = record->IsSeen;
    _isSeenInBench = record->IsSeen;
    _config = FindCustomisationConfig(metaGameModel, _kind, id);
    // The steps below read the configuration, and FinishFill dereferences it, so the fill stops
    // here when there is none. For a skin that is an error; other kinds keep just the flags taken
    // from the record.
    if (!_config) {
        if (_kind == CustomisationKind::Skin)
            throw std::runtime_error("No character skin config found with ID: " + id);
        return;
    }
    ShowPicture(metaGameModel);
    SetInitialState(metaGameModel);
    FinishFill(isSeenInUI);
}

// Covers the five kinds drawn as a plain icon. Avatars, banners and titles match none of these
// casts and override the method in their own item classes.
void UICustomisationRecordItem::ShowPicture(const IReadMetaGameModel&) {
    std::string icon;
    if (auto* pitch = dynamic_cast<const PitchConfig*>(_config.get()))
        icon = pitch->IconNameId;
    else if (auto* explosion = dynamic_cast<const GoalExplosionConfig*>(_config.get()))
        icon = explosion->IconNameId;
    else if (auto* celebration = dynamic_cast<const GoalCelebrationConfig*>(_config.get()))
        icon = celebration->IconNameId;
    else if (auto* skin = dynamic_cast<const CharacterSkinConfig*>(_config.get()))
        icon = skin->IconNameId;
    else if (auto* shoes = dynamic_cast<const CharacterShoesConfig*>(_config.get()))
        icon = shoes->IconNameId;
    // The icon object is switched on before the icon is set, so a cell whose icon was hidden shows
    // it again.
    if (_uiIcon) {
        _uiIcon->GetSceneObject().SetActive(true);
        _uiIcon->SetIconAndForget(icon);
    }
}

// Needs _config and _isUnlocked already set by SetData: the rarity comes from the first, and the
// dimming, the locked look and the "new" marker depend on the second.
void UICustomisationRecordItem::FinishFill(bool isSeenInUI) {
    const bool locked = !_isUnlocked;
    SetRarityColorItems(CustomisationRarityColor(CustomisationRarity(*_config)));
    // Pitches keep their colours when locked; every other kind dims them.
    SetRarityColorItemsIsDesaturated(locked && _kind != CustomisationKind::Pitch);
    SetLockedStatusVisuals(locked);
    SetupLockedPopupContent();
    // Avatar and title cells skip the name label; a banner still gets its name from the "Profile"
    // table.
    if (_kind != CustomisationKind::Avatar && _kind != CustomisationKind::Title)
        UpdateItemNameLocalizedString(NameText());
    DisplayBreadcrumb(isSeenInUI);
}

// Sets the look a cell has straight after a fill, before any selection call. Pitches are left
// untouched, explosions and celebrations compare with the worn id, and the remaining kinds start
// with no frame and no marker, which clears what a reused cell showed before.
void UICustomisationRecordItem::SetInitialState(const IReadMetaGameModel& model) {
    switch (_kind) {
        case CustomisationKind::Pitch: return;
        case CustomisationKind::GoalExplosion:
        case CustomisationKind::GoalCelebration: {
            // Shown as chosen when it is what is worn (exact id).
            const std::string worn = EquippedCustomisationId(model, _kind, _targetCharacterID);
            const bool wornNow = !worn.empty() && worn == _id;
            SetSelectionFrame(wornNow);
            SetEquipped(wornNow);
            return;
        }
        default:
            SetSelectionFrame(false);
            SetEquipped(false);
            return;
    }
}

// Gives three answers: worn, not worn, or none when it can't tell because there is no model, or no
// target character for a celebration or skin. A target that the model doesn't know throws instead
// of counting as "not worn".
std::optional<bool> UICustomisationRecordItem::ComputeEquipped() const {
    if (_dataModel == nullptr)
        return std::nullopt;
    MetaModelSnapshot model = _dataModel->Current();
    if (_kind == CustomisationKind::GoalCelebration || _kind == CustomisationKind::Skin) {
        if (_targetCharacterID.empty())
            return std::nullopt;
        if (FindUserCharacter(*model, _targetCharacterID) == nullptr)
            throw std::runtime_error("No character found with ID: " + _targetCharacterID);
    }
    const std::string worn = EquippedCustomisationId(*model, _kind, _targetCharacterID);
    // An empty worn id matches nothing, so an empty slot marks no item. Ids are compared through
    // SameBenchId here, while SetInitialState compares them exactly.
    return !worn.empty() && SameBenchId(worn, _id);
}

// The frame follows the argument, but the marker follows the model: selecting an item that isn't
// worn frames it without marking it as equipped.
void UICustomisationRecordItem::SetSelected(bool isSelected) {
    SetSelectionFrame(isSelected);
    // With no answer, the current marker value is set again, so the marker stays the same but
    // SetEquipped still runs.
    if (std::optional<bool> equipped = ComputeEquipped())
        SetEquipped(*equipped);
    else
        SetEquipped(IsEquipped());  // the Apply button follows the selection
}

void UICustomisationRecordItem::DisplayBreadcrumb(bool alreadySeen) {
    if (!_uiBreadcrumb)
        return;
    // One reason is enough to hide the marker. An unlocked item with an unseen record shows it
    // only while alreadySeen is false; a locked one never does.
    if (!_isUnlocked || _isSeen || alreadySeen)
        _uiBreadcrumb->HideUI();
    else
        _uiBreadcrumb->ShowUI(_textNewLocalizedString);
}

void UICustomisationRecordItem::SetupLockedPopupContent() { _lockedItemPopupContent->PopupDescriptionText = NameText(); }

void UICustomisationRecordItem::OnLockedItemClicked() {
    UIManager* manager = UIManager::Instance().Get();
    if (manager == nullptr)
        return;
    // The configuration goes onto the blackboard before the popup opens, so it is already there
    // when the popup looks for it.
    if (auto unlockable = std::dynamic_pointer_cast<UnlockableContentConfig>(_config))
        manager->GetBlackboard().SetValue("ItemConfig", unlockable);
    manager->OpenGenericUIPopup(_lockedItemPopupContent, "UILockedContentPopup");
}

}  // namespace orvo
