// A footballer's stats as filled bars out of fixed maxima (each stat out of 100, the overall out of 500), with
// the next level's gain as a second, lighter fill and in the value text.
#pragma once
#include <string>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "ui/framework/text/localized_string_ref.h"

namespace orvo {

class IDataModel;
class LocalizedLabel;
class UISliderBar;

class UICharacterStatsBars : public Behaviour {
public:
    static constexpr int MaxStatValue = 100;
    static constexpr int MaxOverallValue = 500;

    /// Throws "No character found with id: " and "No character stats found with id: ", leaving the bars as
    /// far as they got.
    void UpdateUI(IDataModel& metaGameModel, const std::string& characterId, bool showUpgrades);
    bool ShowsUpgrades() const { return _showUpgrades; }

    // Authored.
    /// The value alone (one argument), and the value with the next level's gain (two).
    LocalizedStringRef _statValue;
    LocalizedStringRef _statValueWithIncrement;
    Ref<UISliderBar> _overallStatBar;
    Ref<UISliderBar> _attackDivingStatBar;
    Ref<UISliderBar> _speedHandlingStatBar;
    Ref<UISliderBar> _passStatBar;
    Ref<UISliderBar> _defenceRecoveryStatBar;
    Ref<UISliderBar> _skillHealthStatBar;
    Ref<LocalizedLabel> _attackDivingText;
    Ref<LocalizedLabel> _speedHandlingText;
    Ref<LocalizedLabel> _defenceRecoveryText;
    Ref<LocalizedLabel> _skillHealthText;
    LocalizedStringRef _attackString, _divingString, _speedString, _handlingString, _passString, _defenceString,
        _recoveryString, _skillString, _healthString;

private:
    void SetUIBarHelper(UISliderBar* bar, bool isMaxLevel, int current, int next, int maximum);

    bool _showUpgrades = true;
    ORVO_TYPE(UICharacterStatsBars, Behaviour);
};

}  // namespace orvo
