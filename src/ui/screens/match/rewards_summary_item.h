// One reward on the rewards summary: its icon, its name, its amount and its rarity's colour, hidden until
// the summary pops it in with its animation.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "metagame/model/data/meta_records.h"
#include "ui/framework/lists/loop_scroll_viewer.h"

namespace orvo {

struct ConfigEntityBase;
struct IConfigEntity;
class ClipAnimation;
class CharacterRarityVisualDataList;
class IDataModel;
class Label;
class LocalizedLabel;
class UIIcon;
class UiImage;

class UIRewardsSummaryItem : public LoopScrollItem {
public:
    /// The icon, the amount, the name and the rarity of the item.
    void SetData(IDataModel& dataModel, const Item& item);
    /// A banner shows its id; anything else its localised name for that quantity.
    void SetItemName(int quantity, const IConfigEntity* entity);
    /// Shows the rarity marker and colours every backing with the rarity's colour; a rarity the visual data
    /// lacks throws "[UIRewardsSummaryItem]: Unable to retrieve visual data for rarity {0}".
    void SetItemRarity(IDataModel& dataModel, const IConfigEntity* entity);
    /// Shows the contents and plays the pop-in from its start.
    void ShowUI();
    void HideUI();
    /// Shows the contents at the pop-in's final pose.
    void SkipAnimation();
    /// Seconds of the pop-in: the length of the animation's default clip.
    float AnimationDuration() const { return _animationDuration; }

    Ref<SceneObject> _objContents;
    Ref<UIIcon> _iconReward;
    Ref<LocalizedLabel> _nameLocalizeStringEvent;
    Ref<Label> _textRewardAmt;
    Ref<SceneObject> _noRarityObj, _rarityObj;
    std::vector<Ref<UiImage>> _imgRarityBackingList;
    std::shared_ptr<CharacterRarityVisualDataList> _rarityVisualDataList;
    Ref<ClipAnimation> _animation;

protected:
    void Awake() override;

private:
    void TakeAnimationDuration();

    float _animationDuration = 0;
    ORVO_TYPE(UIRewardsSummaryItem, LoopScrollItem);
};

}  // namespace orvo
