// The on-screen skill stick, ability stick and tackle button as the controlled footballer's cooldowns
// show on them: each presenter writes, every frame, its control's interactability and cooldown display.
// With no controlled outfield footballer (a goalkeeper, or nobody) the displays keep their last state.
#pragma once
#include <optional>
#include <string>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class LocalizedLabel;
class UIInputButton;
class UISwipeJoystick;
class UiImage;

class MPUISkillJoystick : public Behaviour {
public:
    Ref<UISwipeJoystick> _joystick;

protected:
    void Update() override;

    ORVO_TYPE(MPUISkillJoystick, Behaviour);
};

class MPUIAbilityJoystick : public Behaviour {
public:
    /// The localisation table of the abilities' names.
    static constexpr const char* _abilitiesTableId = "Abilities";

    Ref<UISwipeJoystick> _joystick;
    Ref<UiImage> _imgAbility;
    Ref<LocalizedLabel> _abilityNameLocalizeStringEvent;
    /// The entry of the name shown; none until an ability was shown.
    const std::optional<std::string>& AbilityLocalizedString() const { return _abilityLocalizedString; }

protected:
    void Update() override;

private:
    std::optional<std::string> _abilityLocalizedString;

    ORVO_TYPE(MPUIAbilityJoystick, Behaviour);
};

class MPUITackleButton : public Behaviour {
public:
    Ref<UIInputButton> _button;

protected:
    void Update() override;

    ORVO_TYPE(MPUITackleButton, Behaviour);
};

}  // namespace orvo
