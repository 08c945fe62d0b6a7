// What the debug menu changes in a match the window launches: the goal explosion and celebration overrides
// written into the match's set-up, and the pitch's size multiplier for a single-player match. Without the
// debug tools (a release build) nothing changes.
#pragma once

#include "match/core/bridge/gameplay_data.h"

namespace orvo {

class IConfigSource;
class IDebugEffectSwitches;
class IDebugFrontEndSwitches;
class Scene;

namespace DebugMatchOverrides {

/// The multiplier's range on the "Pitch Greybox" page; a stored value outside it is brought inside.
inline constexpr float kMinPitchScale = 0.5f, kMaxPitchScale = 3.0f;

/// With "Enable Debug Goal Explosion" every team explodes with the override; with "Enable Debug Goal
/// Celebration" every footballer and goalkeeper celebrates with it (each asked once, so a random override
/// differs between them), its length from the configuration when that knows the celebration.
void ApplyEffects(GameplayData& data, const IDebugEffectSwitches* debug, const IConfigSource* configs);

/// The pitch's scale for the match: the debug multiplier for a single-player match, else 1 (the host of a
/// match over the network plays its own pitch).
float PitchScale(const IDebugFrontEndSwitches* debug, bool singlePlayer);

/// The match scene's pitch drawn at the field's scale: the grass, lines, boxes, boards, stands, lights and
/// crowd spread by `scale` along the ground; the goals move out with their lines at their own width.
void ScaleGreyboxPitch(Scene& scene, float scale);

}  // namespace DebugMatchOverrides

}  // namespace orvo
