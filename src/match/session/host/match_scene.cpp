/*
 * Builds the pitch and, on the peer that hosts, the server component, then publishes the field
 * systems that match code reaches through process-wide pointers. The constructor settles the pitch
 * first, because the goals, the playing field and the locator are all found on or added to that
 * one scene object. A host publishes through CreateServer and a joining peer through
 * PublishPeerSystems. Both end in PublishFieldAndLocator, and the destructor withdraws what was
 * published.
 */
#include "match/session/host/match_scene.h"

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "match/core/field/goal.h"
#include "match/core/field/playing_field.h"
#include "match/footballers/shared/soccer_player_global_stats.h"
#include "match/footballers/goalkeeper/goalkeeper_global_stats.h"
#include "match/footballers/shooting/archetype_stats.h"
#include "match/session/host/headless_match.h"
#include "match/session/host/match_prefabs.h"

namespace orvo {

MatchScene::MatchScene(float matchLengthSeconds) {
    MatchPrefabs::Register(NetworkPrefabTable::Global(), matchLengthSeconds);
    // The pitch from content; without content (a bare test run), the same points written here.
    try {
        Content::Main().LoadLayers();  // the footballers' templates name their physics layers
        _pitchObject = Content::Main().BuildTemplate("templates/match/Pitch");
        _pitch = _pitchObject != nullptr ? _pitchObject->GetComponent<PitchBehaviour>() : nullptr;
    } catch (const std::exception& error) {
        Log::Info("Match", "The pitch template could not be read ({}); using the built-in pitch", error.what());
        _pitch = nullptr;
    }
    // Reached in three cases: reading threw, no template was built, or the built object has no
    // PitchBehaviour. In the last case the built object is replaced as a whole, so _pitch and
    // _pitchObject still belong together.
    if (_pitch == nullptr) {
        _pitchObject = SceneObject::MakeDetached("Pitch");
        _pitch = &_pitchObject->AddComponent<PitchBehaviour>();
        FillDemoPitch(*_pitch);
    }
}

MatchScene::~MatchScene() {
    // Both pointers stay null on a scene that published nothing. The pitch object that holds these
    // components is a member, so it still exists while this body runs.
    if (_playingField != nullptr)
        _playingField->Withdraw();
    if (_locator != nullptr)
        _locator->Withdraw();
}

Server& MatchScene::CreateServer(GameMode mode, std::function<void()> closeSession) {
    if (_server != nullptr)
        throw std::logic_error("MatchScene: the match has its server already");
    _serverObject = SceneObject::MakeDetached(mode == GameMode::Single ? "SingleplayerServer" : "MultiplayerServer");
    _server = &_serverObject->AddComponent<Server>();
    // Only Single takes the single-player user; each other mode gets the multiplayer one.
    _server->_userPrefab = mode == GameMode::Single ? MatchPrefabs::SingleplayerUser() : MatchPrefabs::MultiplayerUser();
    _server->_soccerBallPrefab = MatchPrefabs::SoccerBall();
    _server->_stateCommandSystemPrefab = MatchPrefabs::StateCommandSystem();
    _server->_mpClassicGameModePrefab = MatchPrefabs::ClassicGameMode();
    _server->_mpFtueGameModePrefab = MatchPrefabs::FtueGameMode();
    _server->closeSession = std::move(closeSession);
    PublishMatchSystems();
    return *_server;
}

const MPGoal* MatchScene::Goal(TeamSide side) const {
    if (_pitchObject == nullptr || (side != TeamSide::Home && side != TeamSide::Away))
        return nullptr;
    for (MPGoal* goal : _pitchObject->GetComponentsInChildren<MPGoal>(true))
        if (goal->TeamSide() == side) {
            // Refreshed at each lookup, so the caller gets bounds that match where the goal stands
            // now.
            goal->CacheWorldBounds();
            return goal;
        }
    return nullptr;
}

void MatchScene::PublishMatchSystems() {
    // The pitch is not in a scene here, so its systems are published by hand for the host's match.
    PublishFieldAndLocator();
    // _members is declared before _installedMembers and so is destroyed after it.
    _installedMembers.emplace(_members);
    _ballPlayRules.emplace();
}

void MatchScene::PublishPeerSystems() {
    // A host is recognised by _server, a second call by _playingField. Footballers' set-up is not
    // installed on this path, unlike on the host's.
    if (_server != nullptr || _playingField != nullptr)
        return;  // published already
    if (GameplayMatchSystems::PlayingField != nullptr || GameplayMatchSystems::PlayingFieldLocator != nullptr)
        return;  // the host of this process owns them
    PublishFieldAndLocator();
    _ballPlayRules.emplace();
}

void MatchScene::PublishFieldAndLocator() {
    SceneObject& pitch = *_pitchObject;
    // A component the pitch already carries is reused, and one is added only when it is missing,
    // so the template's pitch and the built-in one both work.
    _playingField = pitch.GetComponent<MPPlayingField>();
    if (_playingField == nullptr)
        _playingField = &pitch.AddComponent<MPPlayingField>();
    _locator = pitch.GetComponent<MPPlayingFieldLocator>();
    if (_locator == nullptr)
        _locator = &pitch.AddComponent<MPPlayingFieldLocator>();
    _locator->SetPitch(_pitch, Goal(TeamSide::Home), Goal(TeamSide::Away));
    _locator->SetSoccerPlayerGlobalStats(SoccerPlayerGlobalStats::LoadDefault());
    _locator->SetGoalkeeperGlobalStats(MPGoalkeeperGlobalStats::LoadDefault());
    auto archetype = [](const char* name) { return Content::Main().LoadSettings<ArchetypeStats>(name); };
    _locator->SetArchetypeStats(archetype("Archetypes/Balanced"), archetype("Archetypes/Fast"),
                                archetype("Archetypes/Heavy"));
    // Published last, once the locator holds the pitch, goals, statistics and archetypes, so that
    // a reader of the published pointers does not meet a half-filled locator.
    _playingField->Publish();
    _locator->Publish();
}

}  // namespace orvo
