// What every customisation cell does with the player's record and the configuration of its id: the picture,
// the rarity colours (dimmed when locked), the locked look, the name, the "new" marker, the equipped marker
// as the model has it, and the locked-content popup on a tap of a locked item.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "metagame/client/data_model/data_model.h"
#include "ui/screens/customisation/customisation_kinds.h"
#include "ui/screens/squad/cards/ui_customisation_bench_item.h"

namespace orvo {

class UICustomisationRecordItem : public UICustomisationBenchItem {
public:
    explicit UICustomisationRecordItem(CustomisationKind kind = CustomisationKind::Pitch) : _kind(kind) {}

    /// The model the item reads its equipped state from on every selection change; set by its list.
    void BindDataModel(IDataModel* dataModel) { _dataModel = dataModel; }
    void SetData(const IReadMetaGameModel& metaGameModel, const std::string& id, bool isShowLockedContents,
                 bool isSeenInUI, const BenchItemData* itemData) override;
    void SetSelected(bool isSelected) override;
    void DisplayBreadcrumb(bool alreadySeen) override;
    void SetupLockedPopupContent() override;
    void OnLockedItemClicked() override;

    CustomisationKind Kind() const { return _kind; }
    const std::shared_ptr<ConfigEntityBase>& Config() const { return _config; }
    bool IsSeen() const { return _isSeen; }
    /// The footballer whose celebration or skin the item shows (those kinds only).
    const std::string& TargetCharacterID() const { return _targetCharacterID; }
    void SetTargetCharacterID(std::string id) { _targetCharacterID = std::move(id); }

    /// The item's name in its localisation table (the title's text for titles).
    LocalizedStringRef NameText() const;

protected:
    /// Shows the kind's picture from the configuration record.
    virtual void ShowPicture(const IReadMetaGameModel& model);
    /// After the picture: the colours, the locked look, the states, the popup, the name, the "new" marker.
    void FinishFill(bool isSeenInUI);
    /// Whether the item is worn now; none leaves the marker as it is.
    std::optional<bool> ComputeEquipped() const;
    /// The base selection of a bench item, without the equipped marker.
    void SetSelectionFrame(bool isSelected) { UIBenchItem::SetSelected(isSelected); }

    IDataModel* _dataModel = nullptr;
    std::shared_ptr<ConfigEntityBase> _config;
    bool _isSeen = false;

private:
    void SetInitialState(const IReadMetaGameModel& model);

    CustomisationKind _kind;
    std::string _targetCharacterID;
    ORVO_TYPE(UICustomisationRecordItem, UICustomisationBenchItem);
};

/// The colour of a rarity on items and cards.
Color CustomisationRarityColor(ContentRarity rarity);

}  // namespace orvo
