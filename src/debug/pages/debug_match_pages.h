// The debug menu's pages for matches: "AIMP" (the computer opponent's switches), "BaselayerVFXMP" (goal
// explosion and celebration overrides, two effect switches), "Camera Shake" (a shake tried on the match
// camera), "HeatmapMP" (the AI heat map's layers drawn over the pitch), and the pages without entries. The
// switches are stored preferences; match code reads them through the pages' accessors.
#pragma once
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "assets/vfx/fx_key.h"
#include "debug/base_debug_panel.h"
#include "engine/core/event.h"
#include "foundation/logging/debug_switches.h"
#include "foundation/prefs/pref.h"
#include "match/core/shared/match_enums.h"
#include "match/core/shared/match_records.h"

namespace orvo {

namespace ai {
class IHeatmap;
}

/// Also the match's switches (`DebugSwitches::Match`) while it is initialised: the computer players read
/// which sides they play and whether they may tackle and shoot.
class DebugAIMP : public BaseDebugPanel, public IDebugMatchSwitches {
public:
    ~DebugAIMP() override;
    enum class DebugAIMode { On = 0, DisableHome = 1, DisableAway = 2, DisableAll = 3 };
    static constexpr const char* kPanelName = "AIMP";
    /// The modes' names, in value order.
    static const std::vector<std::string>& DebugAIModeNames();

    void Init(DebugMenu& menu) override;
    void DeInit() override;

    bool GetOpponentAIEnabled() const;
    bool CanAITackle() const override;
    bool CanAIShoot() const override;
    /// Off for a side "AI Activation" disables, and for the away side (the opponent) without "Enable
    /// Opponent AI".
    bool ComputerPlaysSide(int side) const override;
    DebugAIMode GetAIDebugMode() const;
    bool GetAIScoringMode() const;
    bool ShowAIScoringDebug() const;
    Event<bool> EnableAIScoringDebugChangedEvent;

private:
    std::optional<Pref> _enableOpponentAI, _enableAITackling, _enableAIShoot, _aIDebugMode, _aIScoringMode,
        _enableAIScoringDebug;
};

/// Also the effect switches (`DebugSwitches::Effects`) while it is initialised.
class DebugBaselayerVFXMP : public BaseDebugPanel, public IDebugEffectSwitches {
public:
    static constexpr const char* kPanelName = "BaselayerVFXMP";

    explicit DebugBaselayerVFXMP(std::vector<std::string> goalCelebrationIDs);
    ~DebugBaselayerVFXMP() override;
    void Init(DebugMenu& menu) override;
    void DeInit() override;

    bool EnableDebugGoalExplosion() const;
    bool EnableDebugGoalCelebration() const;
    const std::vector<std::string>& GoalCelebrationIDs() const { return _goalCelebrationIDs; }
    /// A random one of the listed explosions when "Use Random Goal Explosion" is on, else the stored one.
    FXKey GoalExplosionOverrideKey() const;
    /// A random one of the celebrations when "Use Random Goal Celebration" is on, else the stored one;
    /// empty without celebrations.
    std::string GoalCelebrationOverrideID() const;
    bool EnableWallPassVisuals() const override;
    bool ForceSkillDodgeVFX() const override;
    /// The override key's name while "Enable Debug Goal Explosion" is on.
    std::optional<std::string> GoalExplosionOverride() const override;
    /// The override id while "Enable Debug Goal Celebration" is on and there are celebrations.
    std::optional<std::string> GoalCelebrationOverride() const override;
    static const std::vector<FXKey>& GoalExplosionKeys();

private:
    std::vector<std::string> _goalCelebrationIDs;
    std::optional<Pref> _selectedGoalExplosionOverride, _selectedGoalCelebrationOverride, _useRandomGoalExplosion,
        _useRandomGoalCelebration, _enableDebugGoalExplosion, _enableDebugGoalCelebration, _enableWallPassVisuals,
        _forceSkillDodgeVFX;
    mutable std::mt19937 _random{std::random_device{}()};
};

class DebugCameraShake : public BaseDebugPanel {
public:
    static constexpr const char* kPanelName = "Camera Shake";

    void Init(DebugMenu& menu) override;

    const MPCameraShakeData& TestData() const { return _testData; }
    void OnDebugAmplitudeChanged(const std::string& text);
    void OnDebugDurationChanged(const std::string& text);
    void OnDebugFrequencyChanged(const std::string& text);
    /// Shakes the running match's camera with the test data; nothing outside a match.
    void OnDebugTestButtonPressed(int id);
    /// "{0:0.00}".
    static std::string FormatValue(float value);

private:
    /// Takes a decimal number into `value`; anything else puts the field's text back to `value`.
    void ReadField(int fieldId, const std::string& text, float& value);

    MPCameraShakeData _testData;
    int _amplitudeInputPanelId = -1, _durationInputPanelId = -1, _frequencyInputPanelId = -1;
};

class DebugHeatmapMP : public BaseDebugPanel {
public:
    static constexpr const char* kPanelName = "HeatmapMP";

    /// `heatmap` is the running match's (none: the page has no rows).
    explicit DebugHeatmapMP(ai::IHeatmap* heatmap) : _heatmap(heatmap) {}
    void Init(DebugMenu& menu) override;

    HeatmapLayer Layers() const { return _layer; }
    const std::vector<int>& ToggleIds() const { return _toggleID; }
    ai::IHeatmap* Heatmap() const { return _heatmap; }

private:
    void OnLayerToggled(HeatmapLayer layer);

    HeatmapLayer _layer = HeatmapLayer::None;
    ai::IHeatmap* _heatmap = nullptr;
    std::vector<int> _toggleID;
    bool _forceSetLayer = false;
};

/// Pages with no entries of their own: a panel and its button.
class DebugNamedPage : public BaseDebugPanel {
public:
    explicit DebugNamedPage(std::string name) : _name(std::move(name)) {}
    void Init(DebugMenu& menu) override;

private:
    std::string _name;
};

class DebugGameplayMP : public DebugNamedPage {
public:
    DebugGameplayMP() : DebugNamedPage("GameplayMP") {}
};
class DebugGoalkeeperMP : public DebugNamedPage {
public:
    DebugGoalkeeperMP() : DebugNamedPage("GoalkeeperMP") {}
};
class DebugPlayersStats : public DebugNamedPage {
public:
    DebugPlayersStats() : DebugNamedPage("PlayersStats") {}
};
class DebugTeamPlayerStats : public DebugNamedPage {
public:
    DebugTeamPlayerStats() : DebugNamedPage("TeamPlayerStats") {}
};

}  // namespace orvo
