// The stadium crowd's behaviour through the match: both groups spawn idling on their seats, the scoring
// side's group celebrates while the other slumps after a goal, everyone idles again before the next kick-off,
// and at the final whistle the winners celebrate (on a draw both groups idle). Reactions reach the crowd
// audio while crowd audio is enabled.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/net/network_behaviour.h"
#include "engine/scene/behaviour.h"
#include "match/core/shared/match_enums.h"
#include "match/presentation/stadium/crowd_agent.h"
#include "match/presentation/stadium/crowd_renderer.h"

namespace orvo {

class CrowdAudioController;
class IClientGameplayEvents;
class ICrowdController;
class IMatchStatus;
class Transform;

/// Who cheers at the final whistle.
enum class FinalCheer { Home, Away, Nobody };
FinalCheer FinalCheerFor(int homeScore, int awayScore);

class CrowdController : public Behaviour, public ICrowdSource {
public:
    /// Seeds the crowd's own random source (when `seed` is not negative), spawns both groups idling and keeps
    /// the match status for the final score. The crowd never draws from nor reseeds the process's random
    /// source, which the match's rules play from: a seeded match repeats whatever the stands do.
    void InitializeCrowdSpawning(const IMatchStatus* matchStatus);
    void DespawnCrowd();

    /// The scoring side's group celebrates, the other slumps.
    void OnTeamScored(bool homeTeamScored);
    void ResetAllToIdle();
    /// The final score's winners celebrate and the losers slump; on a draw everyone idles. The ambient
    /// noise stops.
    void OnMatchComplete();

    /// Hears the match's set-up on `events` and the local side's reactions on `reactions` (either may be
    /// null); a second call replaces the first's subscriptions.
    void RegisterGameplayEvents(IClientGameplayEvents* events, ICrowdController* reactions);
    void UnregisterGameplayEvents();
    /// Crowd audio is off in a tutorial; the ambient noise starts otherwise.
    void OnMatchSetupComplete(TeamSide firstKickOffSide, bool isTutorial);
    /// A reaction reaches the crowd audio only while crowd audio is enabled.
    void OnReactionTriggerRequested(CrowdReactionTrigger trigger);

    /// The home group in the user's colours, the away group in the opponent's.
    void CrowdGroups(std::vector<Group>& groups) const override;
    /// Idle, celebrating and conceding clips, in that order.
    std::vector<const CrowdAnimationData*> CrowdClips() const override;

    const std::vector<Ref<CrowdAgent>>& HomeTeamAgents() const { return homeTeamAgents; }
    const std::vector<Ref<CrowdAgent>>& AwayTeamAgents() const { return awayTeamAgents; }

    /// Every transform of a component of type T in the loaded scenes, inactive ones included.
    template <typename T>
    static std::vector<Transform*> FindAllTransformsOfType();

    std::string crowdPrefab = "templates/match/Spectator";
    std::vector<CrowdAnimationData> animationIdleOptions;
    std::vector<CrowdAnimationData> animationCelebrateOptions;
    std::vector<CrowdAnimationData> animationConcedeOptions;
    bool randomizeFrameOffset = true;
    std::int32_t seed = -1;
    std::string crowdLayerName = "Crowd";
    bool IsCrowdAudioEnabled = true;
    Ref<CrowdAudioController> _crowdAudioController;

protected:
    void OnDestroy() override { UnregisterGameplayEvents(); }

private:
    void SpawnGroup(const std::vector<Transform*>& points, std::vector<Ref<CrowdAgent>>& group);
    /// Each agent of the group takes a clip of its own look from `options`; one with none keeps its clip.
    void React(std::vector<Ref<CrowdAgent>>& group, const std::vector<CrowdAnimationData>& options);

    std::vector<Ref<CrowdAgent>> homeTeamAgents, awayTeamAgents;
    const IMatchStatus* _matchStatus = nullptr;
    /// The status as a networked object, when it is one: read only while it lives and is spawned (on a peer
    /// whose host went away it went with the match).
    const NetworkBehaviour* _matchStatusObject = nullptr;
    std::weak_ptr<const Object> _matchStatusLife;
    Disposable _setupSubscription;
    ICrowdController* _reactions = nullptr;
    Ref<Object> _reactionsOwner;  // the behaviour behind _reactions, when it is one: it may go first
    bool _reactionsOwned = false;
    int _reactionListener = 0;
    Random _random;  // the crowd's own looks and phases

    ORVO_TYPE(CrowdController, Behaviour);
};

}  // namespace orvo
