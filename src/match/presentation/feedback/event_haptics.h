// The match's moments felt in the hands: a shot, a goal for or against, each kick-off, the final whistle,
// tackles landed and taken, a knock-out, and a tackle, skill or ability coming ready. Only the side the
// local person plays ever feels anything; the computer's side and a remote opponent's never do.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/scene/behaviour.h"
#include "foundation/haptics/haptics_config.h"
#include "match/core/shared/match_enums.h"

namespace orvo {

class IClientGameplayEvents;
class IReadOnlyBasePlayer;
struct ShotData;

class EventHaptics : public Behaviour {
public:
    /// Whether a side is steered from this device by its person (by default: the local client manager has
    /// a team controller for it and it is the local user's side).
    std::function<bool(TeamSide)> controlledByLocalInput;
    /// Plays a configuration on a player input (by default through the haptics service, when there is one).
    std::function<void(int, const HapticsConfigGroup&)> play;

    /// Listens to the client's gameplay events; done before the first frame when they exist.
    void Listen(IClientGameplayEvents& events);

    struct HapticsHelper {
        static int GetInputIndexForPlayer(const IReadOnlyBasePlayer*) { return 0; }
        static std::vector<int> GetInputIndexesForTeamSide(TeamSide) { return {0}; }
    };
    void UseHapticsForPlayer(const IReadOnlyBasePlayer* player, const HapticsConfigGroup& config);
    void UseHapticsForTeam(TeamSide side, const HapticsConfigGroup& config);
    void UseHapticsForAllLocalInputs(const HapticsConfigGroup& config);

    void OnShotTaken(const ShotData& data);
    void OnBallEnteredGoalBounds(TeamSide scoringSide);

    HapticsConfigGroup ShotTakenConfig, AwesomeShotTakenConfig, GoalScoredConfig, KickOffConfig,
        MatchCompletedConfig, TackleHitConfig, TackleReadyConfig, AbilityReadyConfig, SkillReadyConfig,
        OpponentGoalScoredConfig, OpponnetTackleHitConfig, KnockedOutConfig;

protected:
    void Start() override;
    void OnDestroy() override { _listeners.clear(); }

private:
    bool IsControlledByLocalInput(TeamSide side) const;
    void Play(int index, const HapticsConfigGroup& config) const;

    std::vector<Disposable> _listeners;

    ORVO_TYPE(EventHaptics, Behaviour);
};

}  // namespace orvo
