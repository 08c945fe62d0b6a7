// The debug menu's switches as the code they change reads them. The menu lives in the debug tools, which
// a release build leaves out: a reader asks for the switches and keeps the game's own behaviour when there
// are none.
//
//   if (const IDebugMatchSwitches* debug = DebugSwitches::Match(); debug && !debug->CanAITackle())
//       return;
#pragma once

namespace orvo {

/// The "AIMP" page: which sides the computer plays and what it may do.
class IDebugMatchSwitches {
public:
    virtual ~IDebugMatchSwitches() = default;
    /// Whether the computer plays the side (0 home, 1 away): "Enable Opponent AI" and "AI Activation".
    virtual bool ComputerPlaysSide(int side) const = 0;
    virtual bool CanAITackle() const = 0;
    virtual bool CanAIShoot() const = 0;
};

/// The "BaselayerVFXMP" page: effects switched on or off for trying them out.
class IDebugEffectSwitches {
public:
    virtual ~IDebugEffectSwitches() = default;
    /// Whether the line previewing a wall pass is drawn ("Enable Wall Pass Visuals").
    virtual bool EnableWallPassVisuals() const = 0;
};

namespace DebugSwitches {
/// The live match switches, or null (always null in a release build).
const IDebugMatchSwitches* Match();
/// For the debug pages: registers them, or unregisters them with null.
void SetMatch(const IDebugMatchSwitches* switches);
/// The live effect switches, or null (always null in a release build).
const IDebugEffectSwitches* Effects();
void SetEffects(const IDebugEffectSwitches* switches);
}  // namespace DebugSwitches

}  // namespace orvo
