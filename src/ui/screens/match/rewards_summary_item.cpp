/*
 * Shows a single reward in the summary: icon, amount, name and rarity colours, with a pop-in clip.
 * The summary calls SetData once, hides the item, then calls ShowUI at its turn and waits for the
 * clip length measured in Awake; SkipAnimation jumps to the end state instead. SetData can throw,
 * and the summary catches that and keeps the item.
 */
#include "ui/screens/match/rewards_summary_item.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/clip_animation.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_icon.h"
#include "engine/ui/ui_image.h"
#include "foundation/configs/config_source.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/cosmetic_configs.h"
#include "metagame/model/helpers/meta_helpers.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/framework/icons/icon_helper.h"
#include "ui/framework/text/item_name_helper.h"
#include "ui/framework/text/player_text.h"
#include "ui/screens/squad/cards/character_visual_data.h"

namespace orvo {

ORVO_REGISTER(UIRewardsSummaryItem) {
    type.Field("objContents", &UIRewardsSummaryItem::_objContents)
        .Field("iconReward", &UIRewardsSummaryItem::_iconReward)
        .Field("nameLocalizeStringEvent", &UIRewardsSummaryItem::_nameLocalizeStringEvent)
        .Field("textRewardAmt", &UIRewardsSummaryItem::_textRewardAmt)
        .Field("noRarityObj", &UIRewardsSummaryItem::_noRarityObj)
        .Field("rarityObj", &UIRewardsSummaryItem::_rarityObj)
        .Field("imgRarityBackingList", &UIRewardsSummaryItem::_imgRarityBackingList)
        .Field("rarityVisualDataList", &UIRewardsSummaryItem::_rarityVisualDataList)
        .Field("animation", &UIRewardsSummaryItem::_animation);
}

void UIRewardsSummaryItem::Awake() {
    LoopScrollItem::Awake();
    TakeAnimationDuration();
}

void UIRewardsSummaryItem::TakeAnimationDuration() {
    // Without an animation the length is 0, so the pop-in has no clip time to wait for on this
    // item.
    _animationDuration = _animation ? _animation->ClipLength(_animation->DefaultClip()) : 0.0f;
}

// The order matters because the later steps can throw: the icon and amount need no config and are
// set first, so they show even for an id the configuration lacks.
void UIRewardsSummaryItem::SetData(IDataModel& dataModel, const Item& item) {
    if (_iconReward)
        _iconReward->SetIconAndForget(IconHelper::GetIconId(item.Id, item.Amount));
    if (_textRewardAmt)
        _textRewardAmt->SetText(std::to_string(item.Amount));
    // The configuration source throws for an id it does not hold: the summary reports it.
    const std::shared_ptr<IConfigEntity> entity = dataModel.Configs().GetEntity(item.Id);
    // The name comes before the rarity, so it is already in place if no visual data is found for
    // the rarity.
    SetItemName(item.Amount, entity.get());
    SetItemRarity(dataModel, entity.get());
}

void UIRewardsSummaryItem::SetItemName(int quantity, const IConfigEntity* entity) {
    if (!_nameLocalizeStringEvent)
        return;
    // A player banner is shown by its own id, written straight to the Label beside the localised
    // one, and does not go through ItemNameHelper.
    if (auto* banner = dynamic_cast<const PlayerBannerConfig*>(entity)) {
        _nameLocalizeStringEvent->SetEntry({}, {});
        if (auto* text = _nameLocalizeStringEvent->GetSceneObject().GetComponent<Label>())
            text->SetText(PlayerText::ForLabel(banner->Id));
        return;
    }
    // The cast gives null for an entity that is not a ConfigEntityBase, and the helper then
    // receives that null.
    ItemNameHelper::GetItemNameLocalizedString(dynamic_cast<const ConfigEntityBase*>(entity), quantity)
        .ApplyTo(*_nameLocalizeStringEvent);
    _nameLocalizeStringEvent->RefreshString();
}

// Switches between the plain and the rarity backing, then tints the latter. An item of rarity None
// stops after the switch and needs no visual data; any other rarity must have an entry in the
// list, or this throws with the backing already switched.
void UIRewardsSummaryItem::SetItemRarity(IDataModel& dataModel, const IConfigEntity* entity) {
    const ContentRarity rarity = ItemRarityHelper::GetRarityFromEntity(*dataModel.Current(), entity);
    const bool none = rarity == ContentRarity::None;
    if (_noRarityObj)
        _noRarityObj->SetActive(none);
    if (_rarityObj)
        _rarityObj->SetActive(!none);
    if (none)
        return;
    const CharacterRarityVisualData* visual = nullptr;
    // The first entry with a matching rarity wins and later duplicates are ignored. A missing list
    // ends in the same exception as a missing entry.
    if (_rarityVisualDataList)
        for (const CharacterRarityVisualData& entry : _rarityVisualDataList->VisualDataList())
            if (entry.CharacterRarity == rarity) {
                visual = &entry;
                break;
            }
    if (visual == nullptr)
        throw std::runtime_error(
            fmt::format("[UIRewardsSummaryItem]: Unable to retrieve visual data for rarity {}", EnumName(rarity)));
    for (const Ref<UiImage>& image : _imgRarityBackingList)
        if (image)
            image->color = visual->CharacterRarityColor;
}

void UIRewardsSummaryItem::ShowUI() {
    if (_objContents)
        _objContents->SetActive(true);
    if (_animation)
        _animation->Play(_animation->DefaultClip());
}

// Only the contents are switched off; the item's own object stays as it is.
void UIRewardsSummaryItem::HideUI() {
    if (_objContents)
        _objContents->SetActive(false);
}

void UIRewardsSummaryItem::SkipAnimation() {
    // A skip also reaches items whose turn had not come, so their contents must be shown here.
    if (_objContents)
        _objContents->SetActive(true);
    if (!_animation)
        return;
    const std::string clip = _animation->DefaultClip();
    _animation->Stop();
    // Sampling at the clip's full length puts the item in its final pose: a clip of 0.5 seconds is
    // sampled at 0.5. Playback is stopped first so that it does not move the item away from that
    // pose.
    _animation->Sample(clip, _animation->ClipLength(clip));
}

}  // namespace orvo
