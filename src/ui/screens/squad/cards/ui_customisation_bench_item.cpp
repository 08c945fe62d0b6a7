#include "ui/screens/squad/cards/ui_customisation_bench_item.h"

#include "engine/scene/scene_object.h"
#include "ui/framework/widgets/click_wiring.h"

namespace orvo {

ORVO_REGISTER(UICustomisationBenchItem) {
    type.Field("btnApply", &UICustomisationBenchItem::_btnApply)
        .Field("itemEquippedFlag", &UICustomisationBenchItem::_itemEquippedFlag);
}
ORVO_REGISTER(UICustomisationBenchLoopScrollViewer) {}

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
    if (_btnApply)
        _btnApply->SetActive(_isSelected && _isUnlocked && !isEquipped);
    if (_itemEquippedFlag)
        _itemEquippedFlag->SetActive(isEquipped);
}

void UICustomisationBenchLoopScrollViewer::DeselectAll() {
    for (UICustomisationBenchItem* item : VisibleItems())
        item->SetSelected(false);
}

std::vector<UICustomisationBenchItem*> UICustomisationBenchLoopScrollViewer::VisibleItems() const {
    std::vector<UICustomisationBenchItem*> items;
    for (const Ref<SceneObject>& cell : _inUseScrollItems) {
        if (cell && cell->IsActiveSelf())
            if (auto* item = cell->GetComponent<UICustomisationBenchItem>())
                items.push_back(item);
    }
    return items;
}

}  // namespace orvo
