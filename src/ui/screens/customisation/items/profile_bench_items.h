// The cells of the profile's avatar, banner and title lists. Choosing an unlocked one equips it at once:
// the item presses its own Apply. An avatar shows its icon or its display object, a banner its small
// banner object, a title its text in the title's colour.
#pragma once
#include "ui/framework/icons/display_asset_slot.h"
#include "ui/screens/customisation/items/ui_customisation_record_item.h"

namespace orvo {

class ClipAnimation;
class LocalizedLabel;

/// What the three profile items share: selecting is applying.
class UIProfileRecordItem : public UICustomisationRecordItem {
public:
    using UICustomisationRecordItem::UICustomisationRecordItem;
    void SetSelected(bool isSelected) override;

protected:
    /// Whether the marker shows the computed state before the item applies itself.
    bool _markBeforeApply = false;
    ORVO_TYPE(UIProfileRecordItem, UICustomisationRecordItem);
};

class UIPlayerAvatarLoopScrollItem : public UIProfileRecordItem {
public:
    UIPlayerAvatarLoopScrollItem();
    const DisplayAssetSlot& Display() const { return _display; }

    Ref<SceneObject> _displayAssetHolder;
    Ref<ClipAnimation> _selectableAnimation;
    std::string _defaultAnimationState = "Default";

protected:
    void ShowPicture(const IReadMetaGameModel& model) override;
    void OnDestroy() override;

private:
    DisplayAssetSlot _display;
    ORVO_TYPE(UIPlayerAvatarLoopScrollItem, UIProfileRecordItem);
};

class UIPlayerBannerLoopScrollItem : public UIProfileRecordItem {
public:
    UIPlayerBannerLoopScrollItem() : UIProfileRecordItem(CustomisationKind::Banner) {}
    const DisplayAssetSlot& Display() const { return _display; }

    Ref<SceneObject> _bannerHolder;

protected:
    void ShowPicture(const IReadMetaGameModel& model) override;
    void OnDestroy() override;

private:
    DisplayAssetSlot _display;
    ORVO_TYPE(UIPlayerBannerLoopScrollItem, UIProfileRecordItem);
};

class UIPlayerTitleLoopScrollItem : public UIProfileRecordItem {
public:
    UIPlayerTitleLoopScrollItem() : UIProfileRecordItem(CustomisationKind::Title) {}

    Ref<LocalizedLabel> _textTitle;

protected:
    void Awake() override;
    void ShowPicture(const IReadMetaGameModel& model) override;

private:
    Color _defaultTitleColor = Color::White();
    ORVO_TYPE(UIPlayerTitleLoopScrollItem, UIProfileRecordItem);
};

}  // namespace orvo
