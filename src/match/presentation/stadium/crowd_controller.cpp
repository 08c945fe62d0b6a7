/*
 * Fills the stands with spectators and switches their clips as the match goes on. Spawning lays
 * out the seats, puts a copy of the prefab on each marker and sorts the agents into a home and an
 * away group, which goals, resets and the final score then act on. The clip lists are shared by
 * address with the agents and the renderer, so they must not be resized while a crowd exists.
 * Match events arrive through subscriptions that are dropped on destruction, and pass on to the
 * crowd audio.
 */
#include "match/presentation/stadium/crowd_controller.h"

#include "engine/content/content.h"
#include "engine/core/random.h"
#include "engine/scene/layer_names.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "foundation/utils/small_utilities.h"
#include "match/control/shared/client_match_systems.h"
#include "match/core/shared/read_only_views.h"
#include "match/presentation/stadium/crowd_audio.h"

namespace orvo {

ORVO_REGISTER(CrowdController) {
    type.Field("crowdPrefab", &CrowdController::crowdPrefab)
        .Field("animationIdleOptions", &CrowdController::animationIdleOptions)
        .Field("animationCelebrateOptions", &CrowdController::animationCelebrateOptions)
        .Field("animationConcedeOptions", &CrowdController::animationConcedeOptions)
        .Field("randomizeFrameOffset", &CrowdController::randomizeFrameOffset)
        .Field("seed", &CrowdController::seed)
        .Field("crowdLayerName", &CrowdController::crowdLayerName)
        .Field("IsCrowdAudioEnabled", &CrowdController::IsCrowdAudioEnabled)
        .Field("_crowdAudioController", &CrowdController::_crowdAudioController);
}

// 2:1 gives Home, 0:3 gives Away and 1:1 gives Nobody.
FinalCheer FinalCheerFor(int homeScore, int awayScore) {
    if (homeScore == awayScore)
        return FinalCheer::Nobody;
    return homeScore > awayScore ? FinalCheer::Home : FinalCheer::Away;
}

// The body lives in this source file, so a use with another marker type has to be instantiated
// here as well.
template <typename T>
std::vector<Transform*> CrowdController::FindAllTransformsOfType() {
    std::vector<Transform*> transforms;
    for (T* marker : SceneManager::Main().FindObjectsOfType<T>(true))
        transforms.push_back(&marker->GetTransform());
    return transforms;
}

void CrowdController::InitializeCrowdSpawning(const IMatchStatus* matchStatus) {
    // A negative seed leaves the random source in the state it already has.
    if (seed >= 0)
        _random.SetSeed(static_cast<std::uint32_t>(seed));
    // The stands create the seat markers, so this must come before the searches below or their
    // seats would stay empty.
    for (CrowdStand* stand : SceneManager::Main().FindObjectsOfType<CrowdStand>(true))
        stand->EnsureSeats();
    // Both groups draw from the same random source; swapping these two calls would change the
    // crowd a given seed produces.
    SpawnGroup(FindAllTransformsOfType<CrowdSpawnHome>(), homeTeamAgents);
    SpawnGroup(FindAllTransformsOfType<CrowdSpawnAway>(), awayTeamAgents);
    _matchStatus = matchStatus;
    _matchStatusObject = dynamic_cast<const NetworkBehaviour*>(matchStatus);
    // The weak pointer lets OnMatchComplete find out that the status is gone without keeping it
    // alive.
    _matchStatusLife =
        _matchStatusObject != nullptr ? _matchStatusObject->weak_from_this() : std::weak_ptr<const Object>();
    if (_matchStatusLife.expired())
        _matchStatusObject = nullptr;  // not owned by a scene: read as it is
}

// Adds to the group without clearing it, so call DespawnCrowd before spawning again; otherwise
// each seat would get a second spectator.
void CrowdController::SpawnGroup(const std::vector<Transform*>& points, std::vector<Ref<CrowdAgent>>& group) {
    const int layer = LayerNames::NameToLayer(crowdLayerName);
    for (Transform* point : points) {
        Ref<SceneObject> copy = Content::Main().Instantiate(crowdPrefab, &point->GetSceneObject());
        SceneObject* spectator = copy.Get();
        if (spectator == nullptr)
            continue;
        // The copy is a child of the marker, so a zero position and identity rotation put it
        // exactly on the seat, facing as the seat does.
        spectator->GetTransform().SetLocalPosition(glm::vec3(0));
        spectator->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        // A negative layer leaves the copy on the layers it came with.
        if (layer >= 0)
            spectator->SetLayerRecursively(layer);
        CrowdAgent* agent = spectator->GetComponent<CrowdAgent>();
        if (agent == nullptr)
            continue;
        // The idle clip drawn here also decides the look, because ApplyAnimation copies the clip's
        // category. Without idle options the agent joins the group with no clip, and the renderer
        // passes over it.
        if (!animationIdleOptions.empty())
            agent->ApplyAnimation(&animationIdleOptions[static_cast<std::size_t>(
                                      _random.Range(static_cast<int>(animationIdleOptions.size())))],
                                  randomizeFrameOffset, _random);
        group.emplace_back(agent);
    }
}

void CrowdController::CrowdGroups(std::vector<Group>& groups) const {
    const TeamColourUtils& teams = TeamColourUtils::Current();
    const auto colour = [](glm::vec4 c) { return Color(c.x, c.y, c.z); };
    groups.clear();
    // The groups point at the member lists rather than copying them. The closing false turns
    // `plain` off, so the renderer varies shirts and skins.
    for (bool home : {true, false})
        groups.push_back({home ? &homeTeamAgents : &awayTeamAgents, colour(teams.GetTeamPrimaryColor(home)),
                          colour(teams.GetTeamSecondaryColor(home)), false});
}

// Returns the addresses of the same elements the agents play, which is how the renderer finds an
// agent's clip in its bake.
std::vector<const CrowdAnimationData*> CrowdController::CrowdClips() const {
    std::vector<const CrowdAnimationData*> clips;
    for (const auto* list : {&animationIdleOptions, &animationCelebrateOptions, &animationConcedeOptions})
        for (const CrowdAnimationData& clip : *list)
            clips.push_back(&clip);
    return clips;
}

void CrowdController::DespawnCrowd() {
    for (auto* group : {&homeTeamAgents, &awayTeamAgents}) {
        // A spectator already destroyed elsewhere leaves an empty handle, which is passed over;
        // clearing the list then drops all handles.
        for (const Ref<CrowdAgent>& agent : *group)
            if (CrowdAgent* alive = agent.Get())
                Destroy(alive->GetSceneObject());
        group->clear();
    }
}

void CrowdController::React(std::vector<Ref<CrowdAgent>>& group, const std::vector<CrowdAnimationData>& options) {
    std::vector<const CrowdAnimationData*> matching;
    for (const Ref<CrowdAgent>& handle : group) {
        CrowdAgent* agent = handle.Get();
        if (agent == nullptr)
            continue;
        matching.clear();
        // Choosing among clips of the agent's own category matters because ApplyAnimation takes
        // over the clip's look: a child given an adult's clip would turn into an adult.
        for (const CrowdAnimationData& clip : options)
            if (clip.category == agent->Category)
                matching.push_back(&clip);
        // Passing false keeps the phase the agent already has, so spectators that were out of step
        // stay so when a whole group changes motion.
        if (!matching.empty())
            agent->ApplyAnimation(matching[static_cast<std::size_t>(_random.Range(static_cast<int>(matching.size())))],
                                  false, _random);
    }
}

// Both lists are needed: if either is empty, neither group reacts, rather than one side moving
// alone.
void CrowdController::OnTeamScored(bool homeTeamScored) {
    if (animationCelebrateOptions.empty() || animationConcedeOptions.empty())
        return;
    React(homeTeamScored ? homeTeamAgents : awayTeamAgents, animationCelebrateOptions);
    React(homeTeamScored ? awayTeamAgents : homeTeamAgents, animationConcedeOptions);
}

void CrowdController::ResetAllToIdle() {
    React(homeTeamAgents, animationIdleOptions);
    React(awayTeamAgents, animationIdleOptions);
}

// The weak pointer is tested before IsSpawned is called, because _matchStatusObject is a plain
// pointer that may dangle once the status has gone. A status that is no networked object skips
// both tests.
void CrowdController::OnMatchComplete() {
    // The match may have gone before its end (its host was lost): then there is no final score to cheer.
    const bool statusLive =
        _matchStatusObject == nullptr || (!_matchStatusLife.expired() && _matchStatusObject->IsSpawned());
    if (_matchStatus != nullptr && statusLive) {
        const MatchScore score = _matchStatus->MatchScore();
        // A draw is nobody's win: both groups idle rather than one side cheering a level score.
        switch (FinalCheerFor(score.HomeScore, score.AwayScore)) {
            case FinalCheer::Home:
                // The winners' cheer is the goal reaction: the other group concedes in the same
                // call.
                OnTeamScored(true);
                break;
            case FinalCheer::Away:
                OnTeamScored(false);
                break;
            case FinalCheer::Nobody:
                ResetAllToIdle();
                break;
        }
    }
    // Outside the score check, so the ambient noise also stops when the match was lost.
    if (CrowdAudioController* audio = _crowdAudioController.Get())
        audio->ProcessReactionTrigger(CrowdReactionTrigger::MatchExit, true);
}

void CrowdController::RegisterGameplayEvents(IClientGameplayEvents* events, ICrowdController* reactions) {
    // Dropping the earlier subscriptions first keeps a repeated call from leaving two listeners,
    // which would run each reaction twice.
    UnregisterGameplayEvents();
    if (events != nullptr)
        _setupSubscription = events->MatchSetupCompleteEvent.Subscribe(
            *this, [this](TeamSide side, bool isTutorial) { OnMatchSetupComplete(side, isTutorial); });
    if (reactions != nullptr) {
        _reactions = reactions;
        // When the reactions are an Object, a handle to it shows later whether it still exists.
        // Otherwise there is no way to tell, and they must outlive the subscription.
        auto* owner = dynamic_cast<Object*>(reactions);
        _reactionsOwner = Ref<Object>(owner);
        _reactionsOwned = owner != nullptr;
        _reactionListener = reactions->AddReactionTriggerRequested(
            [this](CrowdReactionTrigger trigger) { OnReactionTriggerRequested(trigger); });
    }
}

// Runs from registration and from OnDestroy. Resetting the fields makes a repeated call harmless.
void CrowdController::UnregisterGameplayEvents() {
    _setupSubscription = Disposable();
    // An empty handle means "gone" only if there was an owner to begin with; _reactionsOwned tells
    // that from a source that is no Object. A gone source must not be called to remove the
    // listener.
    const bool gone = _reactionsOwned && _reactionsOwner.Get() == nullptr;
    if (_reactions != nullptr && !gone)
        _reactions->RemoveReactionTriggerRequested(_reactionListener);
    _reactions = nullptr;
    _reactionsOwner = nullptr;
    _reactionsOwned = false;
    _reactionListener = 0;
}

// MatchEnter is sent in a tutorial too, with the flag false; the audio's own action then leaves
// the ambient noise off.
void CrowdController::OnMatchSetupComplete(TeamSide, bool isTutorial) {
    IsCrowdAudioEnabled = !isTutorial;
    if (CrowdAudioController* audio = _crowdAudioController.Get())
        audio->ProcessReactionTrigger(CrowdReactionTrigger::MatchEnter, !isTutorial);
}

void CrowdController::OnReactionTriggerRequested(CrowdReactionTrigger trigger) {
    CrowdAudioController* audio = _crowdAudioController.Get();
    if (audio != nullptr && IsCrowdAudioEnabled)
        audio->ProcessReactionTrigger(trigger, true);
}

}  // namespace orvo
