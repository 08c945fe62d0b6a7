/*
 * Passes a click on Apply to the subscribers of OnApplyClickedEvent as the item itself. The click
 * equips nothing; the owner reports the result back through SetEquipped.
 */
#include "ui/screens/squad/cards/ui_customisation_bench_item.h"

#include "engine/scene/scene_object.h"
#include "ui/framework/widgets/click_wiring.h"

namespace orvo {

ORVO_REGISTER(UICustomisationBenchItem) {
    type.Field("btnApply", &UICustomisationBenchItem::_btnApply)
        .Field("itemEquippedFlag", &UICustomisationBenchItem::_itemEquippedFlag);
}

void UICustomisationBenchItem::Awake() {
    UIBenchItem::Awake();
    SetEquipped(false);
    if (_btnApply)
        _apply = UIClickWiring::Wire(*_btnApply, [this] { OnApplyButtonClicked(); });
}

void UICustomisationBenchItem::OnDestroy() {
    _apply.Dispose();
    OnApplyClickedEvent.Clear();
    UIBenchItem::OnDestroy();
}

void UICustomisationBenchItem::SetEquipped(bool isEquipped) {
    _isEquipped = isEquipped;
    // The selection and lock state are read only at this moment, so call SetEquipped again after
    // either changes.
    if (_btnApply)
        _btnApply->SetActive(_isSelected && _isUnlocked && !isEquipped);
    if (_itemEquippedFlag)
        _itemEquippedFlag->SetActive(isEquipped);
}

}  // namespace orvo
