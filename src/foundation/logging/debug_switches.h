// The debug menu's switches as the code they change reads them. The menu lives in the debug tools, which
// a release build leaves out: a reader asks for the switches and keeps the game's own behaviour when there
// are none.
//
//   if (const IDebugMatchSwitches* debug = DebugSwitches::Match(); debug && !debug->CanAITackle())
//       return;
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/type_info.h"

namespace orvo {

/// The kind of match the play button starts ("Game Mode on Play").
enum class DebugGameMode : std::int32_t {
    Default = 0,
    Legacy = 1,
    OfflineSingle = 2,
    OnlineWithServer = 3,
    OnlineWithClientHost = 4,
    OnlineRoomBased = 5
};
ORVO_ENUM(DebugGameMode, Default, Legacy, OfflineSingle, OnlineWithServer, OnlineWithClientHost, OnlineRoomBased)

/// The "AIMP" page: which sides the computer plays and what it may do.
class IDebugMatchSwitches {
public:
    virtual ~IDebugMatchSwitches() = default;
    /// Whether the computer plays the side (0 home, 1 away): "Enable Opponent AI" and "AI Activation".
    virtual bool ComputerPlaysSide(int side) const = 0;
    virtual bool CanAITackle() const = 0;
    virtual bool CanAIShoot() const = 0;
};

/// The "BaselayerVFXMP" page: effects switched on or off for trying them out. Each default is the game's
/// own behaviour.
class IDebugEffectSwitches {
public:
    virtual ~IDebugEffectSwitches() = default;
    /// Whether the line previewing a wall pass is drawn ("Enable Wall Pass Visuals").
    virtual bool EnableWallPassVisuals() const { return true; }
    /// The effect key name every goal explodes with instead of the scoring team's own, while "Enable Debug
    /// Goal Explosion" is on (a random one of the listed keys with "Use Random Goal Explosion").
    virtual std::optional<std::string> GoalExplosionOverride() const { return std::nullopt; }
    /// The celebration every scorer plays instead of his own, while "Enable Debug Goal Celebration" is on.
    virtual std::optional<std::string> GoalCelebrationOverride() const { return std::nullopt; }
    /// Whether every skill move shows the dodge effect, not only a dodge of a slide ("Force Skill Dodge VFX").
    virtual bool ForceSkillDodgeVFX() const { return false; }
};

/// The "Multiplayer", "Pitch Greybox" and "UI" pages and the home-screen entries of the root panel. Each
/// switch's default is the game's own behaviour.
class IDebugFrontEndSwitches {
public:
    virtual ~IDebugFrontEndSwitches() = default;
    virtual DebugGameMode GameModeOnPlay() const { return DebugGameMode::Default; }
    /// The debug room the room-based kind meets in.
    virtual std::string RoomCode() const { return {}; }
    /// Whether the person plays as the away team against the computer.
    virtual bool AwayTeamInSinglePlayer() const { return false; }
    /// The pitch's size multiplier ("Pitch Size Multiplier" while "Use Pitch Size Multiplier" is on, else 1).
    virtual float PitchSizeMultiplier() const { return 1; }
    /// Whether a match shows the person's input bindings ("Display Debug Input Bindings").
    virtual bool DisplayDebugInputBindings() const { return false; }
    /// Whether the home screen shows its multiplayer button ("Show MP Button").
    virtual bool ShowMPButton() const { return false; }
    /// Whether the play button leads through the game-mode select and local play ("Enable Local Multiplayer
    /// Flow").
    virtual bool LocalMultiplayerFlow() const { return false; }
};

namespace DebugSwitches {
/// The live match switches, or null (always null in a release build).
const IDebugMatchSwitches* Match();
/// For the debug pages: registers them, or unregisters them with null.
void SetMatch(const IDebugMatchSwitches* switches);
/// The live effect switches, or null (always null in a release build).
const IDebugEffectSwitches* Effects();
void SetEffects(const IDebugEffectSwitches* switches);
/// The live front-end switches, or null (always null in a release build).
const IDebugFrontEndSwitches* FrontEnd();
void SetFrontEnd(const IDebugFrontEndSwitches* switches);
}  // namespace DebugSwitches

}  // namespace orvo
