// "UICharacterInfoRewards": the footballer information view for a footballer just received, with one
// claim button instead of the level-up and customisation controls. The footballer is named on the
// blackboard under "UnlockedCharacterId"; the claim is reported through an event, and whoever opened the
// screen closes it.
#pragma once
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "ui/screens/squad/info/ui_base_character_info.h"

namespace orvo {

class UICharacterInfoRewards : public UIBaseCharacterInfo {
public:
    UICharacterInfoRewards();
    void UpdateUI(const IReadMetaGameModel& model) override;
    void HideUI() override;
    std::string GetPanelName() const override { return "UICharacterInfoRewards"; }

    void OnBtnClaimedClicked();
    Event<>& OnClaimButtonClickedEvent() { return _onClaimButtonClicked; }

    Ref<SceneObject> _btnClaim;
    static constexpr const char* UnlockedCharacterId = "UnlockedCharacterId";

protected:
    void Awake() override;
    void OnDestroy() override;
    void SetInitialSelection() override;
    std::string CharacterIdKey() const override { return UnlockedCharacterId; }

private:
    Event<> _onClaimButtonClicked;
    Disposable _claimWiring;
    ORVO_TYPE(UICharacterInfoRewards, UIBaseCharacterInfo);
};

}  // namespace orvo
