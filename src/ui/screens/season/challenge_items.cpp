/*
 * Fills a list cell from one challenge and handles its selection and clicks. SetData runs through
 * the class chain from the base down: the base stores the challenge and draws icon, progress, text
 * and tint, the button variant picks bar or claim button, and the daily item adds rewards. The
 * stored copy is what selection and claiming read later, so SetData has to come before both.
 * Claims go to the data model's operations, and then the rewards panel is opened.
 */
#include "ui/screens/season/challenge_items.h"

#include <boost/describe/enum_to_string.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_icon.h"
#include "engine/ui/ui_image.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/season_configs.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/framework/icons/icon_helper.h"
#include "ui/framework/input/ui_input_manager.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/widgets/bars_and_markers.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/squad/cards/character_visual_data.h"

namespace orvo {

ORVO_REGISTER(UIChallengeItemBase) {
    type.Field("objSelected", &UIChallengeItemBase::_objSelected)
        .Field("imgIcon", &UIChallengeItemBase::_imgIcon)
        .Field("progressBar", &UIChallengeItemBase::_progressBar)
        .Field("textProgress", &UIChallengeItemBase::_textProgress)
        .Field("imgRarityBackingList", &UIChallengeItemBase::_imgRarityBackingList)
        .Field("characterRarityVisualDataList", &UIChallengeItemBase::_characterRarityVisualDataList)
        .Field("textDesc", &UIChallengeItemBase::_textDesc);
}
ORVO_REGISTER(UIChallengeItemWithButton) {
    type.Field("btnGo", &UIChallengeItemWithButton::_btnGo)
        .Field("btnClaim", &UIChallengeItemWithButton::_btnClaim)
        .Field("rewardsPreviewList", &UIChallengeItemWithButton::_rewardsPreviewList);
}
ORVO_REGISTER(UIDailyChallengeItemWithButton) {}

namespace {

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}

// Without an input manager the highlight is allowed; otherwise the active device decides.
bool SelectionShows() {
    Ref<UIInputManager> input = UIInputManager::Instance();
    return !input || input->IsSelectionAvailableOnActiveDevice();
}

void OpenRewards() {
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->OpenUIPanel("UIRewards");
}

}  // namespace

// The casts keep the fraction: 3 of 4 gives 0.75, where integer division would give 0. More than
// required gives more than 1, so a caller that needs a 0 to 1 range has to clamp, as SetData does
// for the bar.
float ChallengeProgress(const ChallengeData& challenge) {
    // A challenge that asks for nothing is complete: a full bar rather than a division by zero.
    if (challenge.RequiredQuantity <= 0)
        return 1.0f;
    return static_cast<float>(challenge.CurrentQuantity) / static_cast<float>(challenge.RequiredQuantity);
}

void UIChallengeItemBase::SetUIScrollItemNavSelected(bool isSelected) {
    LoopScrollItem::SetUIScrollItemNavSelected(isSelected);
    SetActive(_objSelected, isSelected && SelectionShows());
}

void UIChallengeItemBase::SetData(IDataModel* dataModel, const ChallengeData& challenge, ContentRarity rarity,
                                  int index) {
    _dataModel = dataModel;
    // A copy, so the cell does not depend on the lifetime of the list it was filled from.
    _challengeData = challenge;
    _hasChallenge = true;
    Index = index;
    // Stays null without a data model; icon and description are set only when a configuration was
    // found, while progress and tint need none.
    std::shared_ptr<ChallengeConfigBase> config;
    if (dataModel != nullptr)
        config = dataModel->Current()->Configs().Get<ChallengeConfigBase>(challenge.ConfigId);
    if (_imgIcon && config)
        _imgIcon->SetIconAndForget(config->IconAssetName);
    // Text and bar stay within the requirement: 7 of 5 reads "5 / 5" with a full bar, and -1 of 5
    // reads "0 / 5" with an empty one. A requirement of 0 reads "0 / 0" with a full bar.
    const int required = challenge.RequiredQuantity;
    const int shown = std::min(challenge.CurrentQuantity, required);
    const float fill = std::clamp(ChallengeProgress(challenge), 0.0f, 1.0f);
    if (_progressBar) {
        _progressBar->SetUIBarFill(fill);
        _progressBar->SetUIBarText(static_cast<float>(std::max(shown, 0)), static_cast<float>(required));
    }
    if (_textProgress)
        _textProgress->SetText(fmt::format("{} / {}", std::max(shown, 0), required));
    if (_textDesc && config)
        _textDesc->SetEntry(ChallengeTableReference, config->LocalizedTextId,
                            {static_cast<std::int64_t>(required)});
    // Last, because it throws when the visual data list is not set; everything above is already
    // applied by then.
    UpdateBackingRarityColor(rarity);
}

void UIChallengeItemBase::UpdateBackingRarityColor(ContentRarity rarity) {
    if (!_characterRarityVisualDataList) {
        // The second argument is the text used when the value has no described name, so the
        // message can be built for such a value too.
        const char* name = boost::describe::enum_to_string(rarity, "?");
        throw std::runtime_error(fmt::format("Unable to retrieve visual data for rarity {}", name));
    }
    const Color color = _characterRarityVisualDataList->Get(rarity).CharacterRarityColor;
    for (const Ref<UiImage>& image : _imgRarityBackingList)
        if (image)
            image->color = color;
}

void UIChallengeItemWithButton::Awake() {
    LoopScrollItem::Awake();
    // The handlers are virtual, so a click runs the version of the concrete item. The lambdas
    // capture `this`, which is why OnDestroy drops the wiring before the base is torn down.
    if (_btnGo)
        _wiring.push_back(UIClickWiring::Wire(*_btnGo, [this] { OnBtnGoClicked(); }));
    if (_btnClaim)
        _wiring.push_back(UIClickWiring::Wire(*_btnClaim, [this] { OnBtnClaimClicked(); }));
}

void UIChallengeItemWithButton::OnDestroy() {
    _wiring.clear();
    LoopScrollItem::OnDestroy();
}

void UIChallengeItemWithButton::SetData(IDataModel* dataModel, const ChallengeData& challenge,
                                        ContentRarity rarity, int index) {
    // First, because IsChallengeClaimable reads the challenge stored by this call; asked earlier,
    // it would answer for the cell's previous challenge.
    UIChallengeItemBase::SetData(dataModel, challenge, rarity, index);
    const bool claimable = IsChallengeClaimable();
    SetActive(_btnGo, false);
    // Set on every call in both directions, since a recycled cell may come from a challenge in the
    // other state.
    if (_progressBar)
        _progressBar->GetSceneObject().SetActive(!claimable);
    SetActive(_btnClaim, claimable);
}

void UIChallengeItemWithButton::SetUIScrollItemNavSelected(bool isSelected) {
    UIChallengeItemBase::SetUIScrollItemNavSelected(isSelected);
    UiEventSystem* events = UiEventSystem::Current();
    if (events == nullptr)
        return;
    if (isSelected) {
        const Ref<SceneObject>& target = IsChallengeClaimable() ? _btnClaim : _btnGo;
        if (target)
            events->SetSelectedGameObject(target.Get());
        return;
    }
    // Clears the focus only if one of this cell's own buttons holds it. When another cell was
    // selected before this one is deselected, that cell's focus is left alone.
    SceneObject* selected = events->CurrentSelected();
    if (selected != nullptr && (selected == _btnClaim.Get() || selected == _btnGo.Get()))
        events->SetSelectedGameObject(nullptr);
}

// Rewards fill the slots in order, and having more rewards than slots throws before any slot is
// changed. A null `tint` leaves the backings' colour as it is.
void UIChallengeItemWithButton::ShowRewards(const std::vector<Item>& rewards, const Color* tint) {
    if (rewards.size() > _rewardsPreviewList.size())
        throw std::runtime_error("Attempting to set more rewards than the rewards preview UI count!");
    // Runs over the slots, not the rewards, so that slots left from a longer list are hidden: with
    // 3 slots and 2 rewards, the third is switched off.
    for (std::size_t i = 0; i < _rewardsPreviewList.size(); ++i) {
        const Ref<SceneObject>& slot = _rewardsPreviewList[i];
        if (!slot)
            continue;
        slot->SetActive(i < rewards.size());
        if (i >= rewards.size())
            continue;
        if (SceneObject* icon = slot->FindChild("Icon"))
            if (auto* uiIcon = icon->GetComponent<UIIcon>())
                uiIcon->SetIconAndForget(IconHelper::GetIconId(rewards[i].Id, 0));
        if (SceneObject* amount = slot->FindChild("Amount"))
            if (auto* label = amount->GetComponent<Label>())
                label->SetText(fmt::format("{}", rewards[i].Amount));
        if (tint != nullptr)
            if (auto* backing = slot->GetComponent<UiImage>())
                backing->color = *tint;
    }
}

void UIDailyChallengeItemWithButton::SetData(IDataModel* dataModel, const ChallengeData& challenge,
                                             ContentRarity rarity, int index) {
    UIChallengeItemWithButton::SetData(dataModel, challenge, rarity, index);
    // The base accepts a null model, but the rewards can only be looked up through one, so the
    // preview is left as it is.
    if (dataModel == nullptr)
        return;
    if (auto config = dataModel->Current()->GetDailyChallengesRewardsConfig(challenge.ConfigId))
        SetRewardsPreview(*config, rarity);
}

// Both checks come before ShowRewards, so a failure here leaves the slots unchanged.
void UIDailyChallengeItemWithButton::SetRewardsPreview(const DailyChallengesRewardsConfig& config,
                                                       ContentRarity rarity) {
    if (config.Rewards.size() > _rewardsPreviewList.size())
        throw std::runtime_error("Attempting to set more rewards than the rewards preview UI count!");
    if (!_characterRarityVisualDataList) {
        const char* name = boost::describe::enum_to_string(rarity, "?");
        throw std::runtime_error(fmt::format("Unable to retrieve visual data for rarity {}", name));
    }
    const Color tint = _characterRarityVisualDataList->Get(rarity).CharacterRarityColor;
    // The pointer to a local is enough, as ShowRewards copies the colour into the backings and
    // does not keep the address.
    ShowRewards(config.Rewards, &tint);
}

// Only closes the challenges screen; the challenge itself is not touched.
void UIDailyChallengeItemWithButton::OnBtnGoClicked() {
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->CloseUIPanel("UIDailyChallenges");
}

// A cell never filled or a challenge not yet complete is a caller's error and throws, while a
// missing data model just ends the call.
void UIDailyChallengeItemWithButton::OnBtnClaimClicked() {
    if (!_hasChallenge)
        throw std::runtime_error("Trying to retrieve challenge data info but it is null!");
    if (!_challengeData.IsCompleted())
        throw std::runtime_error("Trying to claim daily challenge when it is not allowed!");
    if (_dataModel == nullptr)
        return;
    // Uses the id of the player's own challenge, not the ConfigId that the configuration lookups
    // take. The claim is issued before the rewards panel opens.
    _dataModel->Ops().ClaimDailyChallenge(_challengeData.InstanceId);
    OpenRewards();
}

}  // namespace orvo
