// A bench item of a customisation list (pitches, goal explosions, celebrations, skins, avatars, banners,
// titles): an Apply button shown while the item is selected, unlocked and not equipped, and an equipped flag.
#pragma once

#include "ui/screens/squad/cards/ui_base_bench_loop_scroll_viewer.h"
#include "ui/screens/squad/cards/ui_bench_item.h"

namespace orvo {

class UICustomisationBenchItem : public UIBenchItem {
public:
    void SetEquipped(bool isEquipped);
    bool IsEquipped() const { return _isEquipped; }
    void OnApplyButtonClicked() { OnApplyClickedEvent.Invoke(this); }

    Event<UICustomisationBenchItem*> OnApplyClickedEvent;

    // Authored.
    Ref<SceneObject> _btnApply;
    Ref<SceneObject> _itemEquippedFlag;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool _isEquipped = false;
    Disposable _apply;
    ORVO_TYPE(UICustomisationBenchItem, UIBenchItem);
};

}  // namespace orvo
