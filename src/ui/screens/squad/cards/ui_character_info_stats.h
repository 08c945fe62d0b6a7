// A footballer's stats at its level beside the gain of the next level: one row per stat (outfield: attack,
// speed, pass, defence, skill; goalkeeper: diving, recovery, handling, passing), an overall row, the highest
// stat highlighted, the level and the nationality flags.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "engine/scene/behaviour.h"
#include "ui/framework/text/localized_string_ref.h"

namespace orvo {

class CharacterCountryVisualDataList;
class IDataModel;
class Label;
class SceneObject;
class LocalizedLabel;
class UIFootballerPortrait;
class UIIcon;

enum class FootballerStats : std::int32_t { Attack = 0, Speed = 1, Pass = 2, Defence = 3, Skill = 4 };
ORVO_ENUM(FootballerStats, Attack, Speed, Pass, Defence, Skill)
enum class GoalkeeperStats : std::int32_t { Diving = 0, Recovery = 1, Handling = 2, Passing = 3 };
ORVO_ENUM(GoalkeeperStats, Diving, Recovery, Handling, Passing)

/// One row: the stat's name, its value, and the next level's gain when there is one.
class UICharacterStatsItem : public Behaviour {
public:
    /// A press on the stat's name.
    Event<> OnHeaderLabelClickedEvent;

    /// An empty header leaves the name as it is.
    void ShowUI(const LocalizedStringRef& header, bool isMaxLevel, int currentStats, int nextLevelStats);
    void HideUI();
    void UpdateStatsValueColor(Color color);
    /// The value's font (the font names the material of its atlas); an empty name keeps the current one.
    void UpdateStatsValueFontMaterial(const std::string& newMaterial);
    /// Drops every subscriber of OnHeaderLabelClickedEvent.
    void CleanUpEvents() { OnHeaderLabelClickedEvent.Clear(); }
    int ShownValue() const { return _value; }
    /// The gain shown, or 0 when the gain text is hidden.
    int ShownGain() const { return _gain; }
    bool IsHighlighted() const { return _highlighted; }
    void SetHighlighted(bool highlighted) { _highlighted = highlighted; }

    Ref<SceneObject> _btnHeaderLabel;
    Ref<LocalizedLabel> _headerLocalizeStringEvent;
    Ref<Label> _textValue;
    Ref<Label> _textValueIncrement;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Disposable _headerClick;
    int _value = 0;
    int _gain = 0;
    bool _highlighted = false;
    ORVO_TYPE(UICharacterStatsItem, Behaviour);
};

class UICharacterInfoStats : public Behaviour {
public:
    /// Throws "No character found with id: ", "No character stats found with id: " and the flag and row
    /// count errors, leaving the display as far as it got.
    void UpdateUI(IDataModel& dataModel, const std::string& characterId, bool showUpgrades);
    /// Puts the stat's tooltip, pointing at `row`, under "TooltipInfo" and opens "UITextTooltip"; throws
    /// "Tooltip info for {0} is not found!" when the stat has no tooltip text.
    void OnStatsLabelClicked(const std::string& stat, const SceneObject& row);
    bool ShowsUpgrades() const { return _showUpgrades; }

    // Authored.
    std::shared_ptr<CharacterCountryVisualDataList> _characterCountryVisualDataList;
    Ref<UIIcon> _iconFootballer;
    /// The figure's portrait over the icon, once drawn.
    Ref<UIFootballerPortrait> _portrait;
    std::vector<Ref<UIIcon>> _iconFlags;
    Ref<Label> _textLevel;
    /// A press on a stat's name explains the stat.
    bool _isShowStatsTooltip = false;
    Ref<UICharacterStatsItem> _overallStatItem;
    /// Row i shows the stat whose value is i.
    std::vector<Ref<UICharacterStatsItem>> _statsItems;
    Color _defaultColor = Color::White();
    Color _highlightColor = Color::Hex(0xFFD23F);
    /// Fonts of an ordinary and of the highest value (empty: as authored on the row).
    std::string _defaultStatFontMaterial;
    std::string _highlightedStatFontMaterial;
    /// By the stat's name ("Attack"), shown in the order of the stats.
    std::map<std::string, LocalizedStringRef> _footballerStatsHeaderLocalizedStrings;
    std::map<std::string, LocalizedStringRef> _goalkeeperStatsHeaderLocalizedStrings;
    std::map<std::string, LocalizedStringRef> _footballerStatsTooltipLocalizedStrings;
    std::map<std::string, LocalizedStringRef> _goalkeeperStatsTooltipLocalizedStrings;

private:
    bool _showUpgrades = true;
    bool _showingGoalkeeper = false;
    std::vector<Disposable> _rowClicks;
    ORVO_TYPE(UICharacterInfoStats, Behaviour);
};

}  // namespace orvo
