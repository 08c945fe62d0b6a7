// The parts of a match scene a peer builds before its runner starts: the networked templates, the pitch
// (from content, else the built-in one) and, on the peer that hosts, the server with the playing field,
// locator, goals, footballers' set-up and passing and tackling rules published for its match.
#pragma once
#include <memory>
#include <optional>

#include "match/ball/rules/match_ball_play_rules.h"
#include "match/core/match/pitch_behaviour.h"
#include "match/session/host/footballer_team_members.h"
#include "match/session/server/server.h"

namespace orvo {

class MPGoal;
class MPPlayingField;
class MPPlayingFieldLocator;

class MatchScene {
public:
    /// Registers the templates (the game modes' match length `matchLengthSeconds`) and builds the pitch.
    explicit MatchScene(float matchLengthSeconds);
    ~MatchScene();
    MatchScene(const MatchScene&) = delete;
    MatchScene& operator=(const MatchScene&) = delete;

    /// The server of a peer that hosts in `mode`, with its templates, closing `closeSession` once full;
    /// publishes the match systems. Called once; the caller de-initialises the server before its runner
    /// shuts down.
    Server& CreateServer(GameMode mode, std::function<void()> closeSession);
    /// On a peer that joins another's match: publishes the playing field, its locator and the rules of
    /// passing and tackling for the footballers' read-only views (the computer's choices of pass target
    /// and shot, the aiming previews), which the host's replicated objects register with as they spawn.
    /// Nothing is published while another peer of this process has published its own (it hosts here).
    void PublishPeerSystems();
    Server* GetServer() const { return _server; }
    PitchBehaviour& Pitch() const { return *_pitch; }
    /// The pitch's goal at `side`'s end; null when the pitch has none there.
    const MPGoal* Goal(TeamSide side) const;

private:
    void PublishMatchSystems();
    /// The playing field and its locator over this scene's pitch and the shipped tuning.
    void PublishFieldAndLocator();

    std::shared_ptr<SceneObject> _pitchObject, _serverObject;
    PitchBehaviour* _pitch = nullptr;
    Server* _server = nullptr;
    MPPlayingField* _playingField = nullptr;
    MPPlayingFieldLocator* _locator = nullptr;
    FootballerTeamMembers _members;
    std::optional<ScopedTeamMembers> _installedMembers;
    std::optional<MatchBallPlayRules>
        _ballPlayRules;  // the host's passing and tackling, until the match ends
};

}  // namespace orvo
