// How far the controlled footballer's skill, slide tackle and ability cooldowns have run, shown without
// on-screen controls: one indicator per action with a radial fill of the cooldown, an almost-ready pulse,
// the action's input prompts once ready, and a grey handle while the action is not allowed.
#pragma once
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "engine/scene/behaviour.h"
#include "match/control/gameplay/gameplay_input_manager.h"

namespace orvo {

class IReadOnlySoccerPlayer;
class UiImage;

/// The outfield footballer the local player controls now; null for a goalkeeper, nobody or no match.
const IReadOnlySoccerPlayer* LocalControlledOutfieldPlayer();

class UIActionCooldownIndicator : public Behaviour {
public:
    virtual void UpdateCooldownIndicator(const IReadOnlySoccerPlayer& player);
    virtual bool IsValid(const IReadOnlySoccerPlayer&) const { return true; }
    /// 0 when the cooldown has just started, 1 when the action is ready.
    virtual float GetCooldownRatio(const IReadOnlySoccerPlayer& player) const = 0;
    virtual void ApplyControlFlags(InputControlFlags flags) = 0;

    void SetVisualState(float cooldownRatio);
    /// Takes effect on the prompts at the next visual state.
    void SetUIHandleDisabled(bool isDisabled);
    bool IsDisabled() const { return _isDisabled; }

protected:
    Ref<UiImage> _handle;
    Ref<UiImage> _almostReadyPulse;
    Ref<SceneObject> _inputPromptsContainer;
    float _almostReadyRatio = 0.8f;
    Color _colorDefault{1, 1, 1, 1};
    Color _colorDisabled{0.5f, 0.5f, 0.5f, 1};
    bool _isDisabled = false;

    /// After all updates: follows the controlled outfield footballer while the runner runs.
    void LateUpdate() override;

    ORVO_TYPE(UIActionCooldownIndicator, Behaviour);
};

class UISkillCooldownIndicator : public UIActionCooldownIndicator {
public:
    float GetCooldownRatio(const IReadOnlySoccerPlayer& player) const override;
    void ApplyControlFlags(InputControlFlags flags) override;

    ORVO_TYPE(UISkillCooldownIndicator, UIActionCooldownIndicator);
};

class UITackleCooldownIndicator : public UIActionCooldownIndicator {
public:
    float GetCooldownRatio(const IReadOnlySoccerPlayer& player) const override;
    void ApplyControlFlags(InputControlFlags flags) override;

    ORVO_TYPE(UITackleCooldownIndicator, UIActionCooldownIndicator);
};

class UIAbilityCooldownIndicator : public UIActionCooldownIndicator {
public:
    void UpdateCooldownIndicator(const IReadOnlySoccerPlayer& player) override;
    bool IsValid(const IReadOnlySoccerPlayer& player) const override;
    float GetCooldownRatio(const IReadOnlySoccerPlayer& player) const override;
    void ApplyControlFlags(InputControlFlags flags) override;

    ORVO_TYPE(UIAbilityCooldownIndicator, UIActionCooldownIndicator);
};

/// The indicators of the match's user interface, as the gameplay input manager hands them the flags.
class UICooldownIndicators : public Behaviour, public ICooldownIndicators {
public:
    /// Hands the flags to every indicator, in order.
    void ApplyControlFlags(InputControlFlags flags) override;
    SceneObject& Object() override { return GetSceneObject(); }

    std::vector<Ref<UIActionCooldownIndicator>> _actionCooldownIndicators;

    ORVO_TYPE(UICooldownIndicators, Behaviour);
};

}  // namespace orvo
