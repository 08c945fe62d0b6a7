// One cell of a recycled challenge list: icon, description with the required quantity, progress bar, a
// backing tinted by the challenge's rarity and the navigation highlight; the variant with buttons swaps the
// bar for a claim button once the challenge is complete. The daily item adds its rewards preview.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "metagame/model/data/meta_enums.h"
#include "metagame/model/data/user_data.h"
#include "ui/framework/lists/loop_scroll_viewer.h"

namespace orvo {

class CharacterRarityVisualDataList;
class IDataModel;
class Label;
class LocalizedLabel;
class UIIcon;
class UiImage;
class UISliderBar;
struct DailyChallengesRewardsConfig;

/// Current over required quantity, unclamped; a challenge that asks for nothing is complete (1).
float ChallengeProgress(const ChallengeData& challenge);

class UIChallengeItemBase : public LoopScrollItem {
public:
    static constexpr const char* ChallengeTableReference = "Challenges";

    void SetUIScrollItemNavSelected(bool isSelected) override;
    virtual void SetData(IDataModel* dataModel, const ChallengeData& challenge, ContentRarity rarity, int index);
    void UpdateBackingRarityColor(ContentRarity rarity);
    const ChallengeData* Challenge() const { return _hasChallenge ? &_challengeData : nullptr; }

    // Authored on the template.
    Ref<SceneObject> _objSelected;
    Ref<UIIcon> _imgIcon;
    Ref<UISliderBar> _progressBar;
    Ref<Label> _textProgress;
    std::vector<Ref<UiImage>> _imgRarityBackingList;
    std::shared_ptr<CharacterRarityVisualDataList> _characterRarityVisualDataList;
    Ref<LocalizedLabel> _textDesc;

protected:
    IDataModel* _dataModel = nullptr;
    ChallengeData _challengeData;
    bool _hasChallenge = false;
    ORVO_TYPE(UIChallengeItemBase, LoopScrollItem);
};

class UIChallengeItemWithButton : public UIChallengeItemBase {
public:
    void SetData(IDataModel* dataModel, const ChallengeData& challenge, ContentRarity rarity, int index) override;
    void SetUIScrollItemNavSelected(bool isSelected) override;
    bool IsChallengeClaimable() const { return _hasChallenge && _challengeData.IsCompleted(); }
    virtual void OnBtnGoClicked() = 0;
    virtual void OnBtnClaimClicked() = 0;

    Ref<SceneObject> _btnGo, _btnClaim;
    /// Reward slots: each an object with an icon ("Icon") and a quantity ("Amount").
    std::vector<Ref<SceneObject>> _rewardsPreviewList;

protected:
    void Awake() override;
    void OnDestroy() override;
    /// Shows `rewards` in the preview slots, tinted when `tint` is set.
    void ShowRewards(const std::vector<Item>& rewards, const Color* tint);

private:
    std::vector<Disposable> _wiring;
    ORVO_TYPE(UIChallengeItemWithButton, UIChallengeItemBase);
};

class UIDailyChallengeItemWithButton : public UIChallengeItemWithButton {
public:
    void SetData(IDataModel* dataModel, const ChallengeData& challenge, ContentRarity rarity, int index) override;
    void SetRewardsPreview(const DailyChallengesRewardsConfig& config, ContentRarity rarity);
    void OnBtnGoClicked() override;
    void OnBtnClaimClicked() override;
    ORVO_TYPE(UIDailyChallengeItemWithButton, UIChallengeItemWithButton);
};

}  // namespace orvo
