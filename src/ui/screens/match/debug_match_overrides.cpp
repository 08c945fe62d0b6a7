/*
 * Applies debug switches to a match in two separate ways: effect overrides written into the
 * gameplay data, and a size factor for the greybox pitch. `ApplyEffects` edits both teams in place
 * and touches only what a switch sets. `PitchScale` gives a bounded factor in the form
 * `ScaleGreyboxPitch` takes, where 1 means no change. With no switches given, data and factor stay
 * neutral.
 */
#include "ui/screens/match/debug_match_overrides.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "foundation/logging/debug_switches.h"
#include "ui/screens/home/gameplay_launcher_helper.h"

namespace orvo {

namespace {

GoalCelebrationGameData Celebration(const std::string& characterId, const std::string& id,
                                    const GoalCelebrationGameData& current, const IConfigSource* configs) {
    if (configs != nullptr) {
        try {
            // With the character's own version of the celebration where it has one.
            return GameplayLauncherHelper::GetGoalCelebrationGameData(characterId, id, *configs);
        } catch (const std::exception& error) {
            // A celebration the configuration cannot supply must not stop the match, so the
            // failure is logged and the fallback below is used.
            Log::Warning("debug", "The celebration override \"{}\" plays at the footballer's own length: {}", id,
                         error.what());
        }
    }
    // Takes the new id but keeps the footballer's present duration, as no other length is known
    // here. Without a configuration this is the normal path, and no warning is logged.
    return GoalCelebrationGameData(id, current.AnimationDuration, std::nullopt);
}

}  // namespace

void DebugMatchOverrides::ApplyEffects(GameplayData& data, const IDebugEffectSwitches* debug,
                                       const IConfigSource* configs) {
    if (debug == nullptr)
        return;
    for (GameTeamData* team : {&data.homeTeam, &data.awayTeam}) {
        if (std::optional<std::string> explosion = debug->GoalExplosionOverride())
            team->GoalExplosionData.GoalExplosionId = *explosion;
        // Each footballer is looked up separately, since the same celebration id can give
        // different data for different characters.
        auto celebrate = [&](const GameCharacterData& character, GoalCelebrationGameData& celebration) {
            if (std::optional<std::string> id = debug->GoalCelebrationOverride())
                celebration = Celebration(character.CharacterId, *id, celebration, configs);
        };
        for (GameSoccerPlayerData& player : team->SoccerPlayers)
            celebrate(player.Character, player.GoalCelebrationData);
        celebrate(team->Goalkeeper.Character, team->Goalkeeper.GoalCelebrationData);
    }
}

float DebugMatchOverrides::PitchScale(const IDebugFrontEndSwitches* debug, bool singlePlayer) {
    if (debug == nullptr || !singlePlayer)
        return 1;
    const float scale = debug->PitchSizeMultiplier();
    // `std::clamp` would let a NaN through and turn infinity into the largest scale; both mean no
    // scaling instead.
    if (!std::isfinite(scale))
        return 1;
    return std::clamp(scale, kMinPitchScale, kMaxPitchScale);
}

// Multiplies what is there, so it must run once per built scene: 1.5 applied twice gives 2.25.
// Positions scale about the world origin, so the pitch stays centred only if it was built around
// it.
void DebugMatchOverrides::ScaleGreyboxPitch(Scene& scene, float scale) {
    if (scale == 1)
        return;
    auto contains = [](const std::string& name, const char* part) { return name.find(part) != std::string::npos; };
    for (const auto& root : scene.RootObjects()) {
        const std::string& name = root->GetName();
        Transform& transform = root->GetTransform();
        glm::vec3 at = transform.Position();
        // Goal parts are matched first and leave the loop, so they keep their size even if a name
        // also holds one of the words below. At a scale of 1.5, a post at x 20, z 3 moves to x 30,
        // z 3.
        if (contains(name, " Post ") || contains(name, "Crossbar") || contains(name, " Net")) {
            transform.SetPosition({at.x * scale, at.y, at.z});  // the posts stand where they are across
            continue;
        }
        // Matching is by exact case, and the spaces count: " Box " needs text on both sides, so a
        // name that ends in "Box" does not match through it.
        static const char* const kSpread[] = {"Grass", "Line", " Box ", "Boards", "Stands", "Floodlights", "Crowd"};
        if (std::none_of(std::begin(kSpread), std::end(kSpread), [&](const char* part) { return contains(name, part); }))
            continue;
        transform.SetPosition({at.x * scale, at.y, at.z * scale});
        // Size grows with position so that neighbouring pieces still meet; height is left alone in
        // both.
        const glm::vec3 size = transform.LocalScale();
        transform.SetLocalScale({size.x * scale, size.y, size.z * scale});
    }
}

}  // namespace orvo
