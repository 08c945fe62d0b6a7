/*
 * Moves a selection marker between footballers as control of a side switches. A switch arrives
 * through the controller's event or is noticed by polling the team in Frame, and both ways end in
 * OnControlledPlayerChanged, which records the target and places the trail head. Frame then flies
 * the head to the target and, on arrival, hides it and plays the pulse. Initialize must run first,
 * since it picks the source of switches, sets the colours and joins the runner that drives Render.
 */
#include "match/presentation/markers/ui_team_selection.h"

#include <glm/geometric.hpp>

#include "engine/core/clock.h"
#include "engine/net/network_runner.h"
#include "engine/render/components/renderer.h"
#include "engine/render/particles/trail_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/clip_animation.h"
#include "match/control/shared/client_match_systems.h"
#include "match/control/team/team_controller_interface.h"

namespace orvo {

ORVO_REGISTER(UITeamSelection) {
    type.Field("_teamSide", &UITeamSelection::_teamSide)
        .Field("_selectorTrailHeadRenderer", &UITeamSelection::_selectorTrailHeadRenderer)
        .Field("_selectionPulseAnimation", &UITeamSelection::_selectionPulseAnimation)
        .Field("_selectionPulseClip", &UITeamSelection::_selectionPulseClip)
        .Field("_selectionPulseRenderer", &UITeamSelection::_selectionPulseRenderer)
        .Field("_trailMoveSpeed", &UITeamSelection::_trailMoveSpeed)
        .Field("_userTeamColor", &UITeamSelection::_userTeamColor)
        .Field("_opponentTeamColor", &UITeamSelection::_opponentTeamColor)
        .Field("_trailRenderer", &UITeamSelection::_trailRenderer)
        .Field("_trailUserTeamColorGradient", &UITeamSelection::_trailUserTeamColorGradient)
        .Field("_trailOpponentTeamColorGradient", &UITeamSelection::_trailOpponentTeamColorGradient);
}

// The controller, team and events may each be null. The team is stored only when there is no
// controller, so Frame never polls a side whose switches already arrive by event. The object must
// already be owned by a shared pointer when a runner is given, because shared_from_this needs an
// owner.
void UITeamSelection::Initialize(NetworkRunner* runner, ITeamController* controller, const IReadOnlyTeam* team,
                                 IClientGameplayEvents* events, bool isLocalHumanSide) {
    _teamController = controller;
    if (controller != nullptr) {
        _controlled = controller->ControlledPlayerChanged.Subscribe(
            *this, [this](const IReadOnlyBasePlayer* player) { OnControlledPlayerChanged(player); });
    } else {
        _team = team;
    }
    if (events != nullptr) {
        _possession = events->PossessionChangedEvent.Subscribe(
            *this, [this](const IReadOnlyBasePlayer* prev, const IReadOnlyBasePlayer* curr) {
                OnPossessionChange(prev, curr);
            });
    }
    _runner = Ref<NetworkRunner>(runner);
    if (runner != nullptr) {
        runner->AddGlobal(std::static_pointer_cast<SimulationBehaviour>(shared_from_this()));
    }
    Color color = isLocalHumanSide ? _userTeamColor : _opponentTeamColor;
    for (Renderer* renderer : {_selectorTrailHeadRenderer.Get(), _selectionPulseRenderer.Get()}) {
        if (renderer != nullptr) {
            renderer->PropertyBlock().SetColor("_Color", color);
        }
    }
    if (TrailRenderer* trail = _trailRenderer.Get()) {
        trail->SetColorGradient(isLocalHumanSide ? _trailUserTeamColorGradient : _trailOpponentTeamColorGradient);
    }
}

// Null is ignored and the old target kept, so the marker stays with the last footballer while
// nobody is controlled. The flight starts from that old target, which is why the target is
// replaced only at the end.
void UITeamSelection::OnControlledPlayerChanged(const IReadOnlyBasePlayer* player) {
    if (player == nullptr) {
        return;
    }
    Renderer* head = _selectorTrailHeadRenderer.Get();
    const auto* outfield = dynamic_cast<const IReadOnlySoccerPlayer*>(player);
    // A switch to the footballer a pass is heading for skips the flight, as does the first
    // selection, which has no earlier footballer to fly from. A player that is not an
    // IReadOnlySoccerPlayer, or a missing ball, counts as no pass.
    bool toPassReceiver = outfield != nullptr && ball != nullptr && ball->IsPassingTarget(*outfield);
    if (_targetPlayer != nullptr && !toPassReceiver) {
        if (head != nullptr) {
            head->GetSceneObject().SetActive(true);
            head->GetTransform().SetPosition(_targetPlayer->Position());
            head->SetEnabled(true);
        }
    } else if (head != nullptr) {
        // The head is parked at the new footballer while inactive, and Frame leaves an inactive
        // head alone, so this path plays no arrival pulse.
        head->GetSceneObject().SetActive(false);
        head->GetTransform().SetPosition(player->Position());
    }
    if (TrailRenderer* trail = _trailRenderer.Get()) {
        trail->Clear();  // the head was placed, not flown: no ribbon from where it stood
    }
    _targetPlayer = player;
}

// Pulses when the footballer already marked gains the ball. A possession change to another
// footballer, or to nobody, does nothing here.
void UITeamSelection::OnPossessionChange(const IReadOnlyBasePlayer*, const IReadOnlyBasePlayer* currPlayer) {
    if (currPlayer != nullptr && currPlayer == _targetPlayer) {
        PlayPulse();
    }
}

void UITeamSelection::EnableRenderers(bool toEnable) {
    if (Renderer* head = _selectorTrailHeadRenderer.Get()) {
        head->SetEnabled(toEnable);
    }
}

void UITeamSelection::PlayPulse() {
    if (ClipAnimation* pulse = _selectionPulseAnimation.Get()) {
        pulse->Play(_selectionPulseClip);
    }
}

void UITeamSelection::Render() {
    if (_runner.Get() != nullptr && _runner->IsRunning() && _runner->IsForward()) {
        Frame(Clock::Main().DeltaTime());
    }
}

void UITeamSelection::Frame(float deltaTime) {
    if (_teamController == nullptr && _team != nullptr) {
        const IReadOnlyBasePlayer* controlled = _team->ControlledPlayer();
        // Comparing with the current target turns the polled value into a change event; without it
        // the head would be put back at its start every frame.
        if (controlled != _targetPlayer) {
            OnControlledPlayerChanged(controlled);
        }
    }
    if (_targetPlayer == nullptr) {
        return;
    }
    Renderer* head = _selectorTrailHeadRenderer.Get();
    if (head != nullptr && head->IsEnabled() && head->GetSceneObject().IsActiveSelf()) {
        Transform& transform = head->GetTransform();
        glm::vec3 to = _targetPlayer->Position() - transform.Position();
        float distance = glm::length(to);
        float step = _trailMoveSpeed * deltaTime;
        // The last step lands exactly on the footballer instead of passing him. At 45 units per
        // second and 0.02 seconds the step is 0.9: a gap of 9 closes by a tenth, a gap of 0.5
        // closes fully. A zero gap also takes the first branch, which avoids dividing by zero.
        transform.SetPosition(distance <= step ? _targetPlayer->Position() : transform.Position() + to / distance * step);
        glm::vec3 left = _targetPlayer->Position() - transform.Position();
        // This is a squared distance, so the head has arrived within about 0.00001 units.
        // Disabling the renderer ends the flight and keeps the pulse from restarting each frame.
        if (glm::dot(left, left) < 9.9999994e-11f) {
            head->SetEnabled(false);
            PlayPulse();
        }
    }
    // The pulse follows its footballer every frame, during the flight too. The renderer is moved
    // only when there is no animation object to move.
    if (ClipAnimation* pulse = _selectionPulseAnimation.Get()) {
        pulse->GetTransform().SetPosition(_targetPlayer->Position());
    } else if (Renderer* pulseRenderer = _selectionPulseRenderer.Get()) {
        pulseRenderer->GetTransform().SetPosition(_targetPlayer->Position());
    }
}

void UITeamSelection::OnDestroy() {
    _controlled.Dispose();
    _possession.Dispose();
    // The marker leaves the runner only while the runner still exists and is running.
    if (_runner.Get() != nullptr && _runner->IsRunning()) {
        _runner->RemoveGlobal(*this);
    }
}

}  // namespace orvo
