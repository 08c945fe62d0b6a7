// The cells of the pitch, goal explosion, goal celebration, skin and boots lists: an icon, the rarity colours
// and the name of the item's configuration; celebrations, skins and boots belong to one footballer.
#pragma once
#include "ui/screens/customisation/items/ui_customisation_record_item.h"

namespace orvo {

class UIPitchItem : public UICustomisationRecordItem {
public:
    UIPitchItem() : UICustomisationRecordItem(CustomisationKind::Pitch) {}
    ORVO_TYPE(UIPitchItem, UICustomisationRecordItem);
};

class UIGoalExplosionLoopScrollItem : public UICustomisationRecordItem {
public:
    UIGoalExplosionLoopScrollItem() : UICustomisationRecordItem(CustomisationKind::GoalExplosion) {}
    ORVO_TYPE(UIGoalExplosionLoopScrollItem, UICustomisationRecordItem);
};

class UIGoalCelebrationLoopScrollItem : public UICustomisationRecordItem {
public:
    UIGoalCelebrationLoopScrollItem() : UICustomisationRecordItem(CustomisationKind::GoalCelebration) {}
    ORVO_TYPE(UIGoalCelebrationLoopScrollItem, UICustomisationRecordItem);
};

class UICharacterSkinLoopScrollItem : public UICustomisationRecordItem {
public:
    UICharacterSkinLoopScrollItem() : UICustomisationRecordItem(CustomisationKind::Skin) {}
    ORVO_TYPE(UICharacterSkinLoopScrollItem, UICustomisationRecordItem);
};

class UICharacterShoesLoopScrollItem : public UICustomisationRecordItem {
public:
    UICharacterShoesLoopScrollItem() : UICustomisationRecordItem(CustomisationKind::Shoes) {}
    ORVO_TYPE(UICharacterShoesLoopScrollItem, UICustomisationRecordItem);
};

}  // namespace orvo
