// A person playing the tutorial match with the keyboard and the mouse only, from what the screen and the
// pitch show: Return on the bubbles and the stars (never on the skip button: every task is done), WASD to
// run, the mouse buttons (held and pulled to aim) to pass and shoot, the tackle key (space unless rebound) to
// tackle, held for a sprint tackle, the skill key (E) to dodge a tackle as it comes in. The test that owns the
// frames hands it a step of one frame; `Decide` makes the next move and may run frames of its own (a press).
#pragma once
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "match/ai/opponent/ai_user_controller.h"
#include "match/control/team/team_controller.h"
#include "match/footballers/player/soccer_player.h"
#include "match/tutorial/tutorial_opponent.h"
#include "match/tutorial/tutorial_manager.h"
#include "match/tutorial_wiring/tutorial_match_runtime.h"
#include "support/sdl_mouse.h"

namespace orvo::testing {

/// The keys the person plays with: the shipped ones unless the test rebound them.
struct TutorialKeys {
    SDL_Scancode tackle = SDL_SCANCODE_SPACE;
    SDL_Scancode skill = SDL_SCANCODE_E;
};

class TutorialPlayer {
public:
    using FootballerId = ftue::FootballerId;

    explicit TutorialPlayer(std::function<void()> frame, TutorialKeys keys = {})
        : _frame(std::move(frame)), _keys(keys) {}
    ~TutorialPlayer() { ReleaseAll(); }

    /// The player's next action in the tutorial match; `frame` counts the caller's frames.
    void Decide(int frame) {
        ftue::TutorialMatchRuntime* runtime = ftue::TutorialMatchRuntime::Current();
        if (runtime == nullptr)
            return ReleaseAll();
        ftue::FTUEManager& manager = runtime->Manager();
        ftue::UIGameplayFTUEPanel& panel = manager.UIPanel();
        ftue::HostTutorialMatch& match = runtime->Match();
        if (panel.InstructionPresenter.BubbleShown() || panel.ScoreWidget.WaitingForClose()) {
            ReleaseAll();
            if (frame % 12 == 0)
                Tap(SDL_SCANCODE_RETURN);  // the bubble or the stars
            return;
        }
        const ftue::FTUEGameplayState* step = manager.CurrentState();
        if (step == nullptr || panel.FTUELoadingOverlay.Visible())
            return ReleaseAll();
        const FootballerId us = Controlled(match);
        const glm::vec3 at = match.Position(us);
        const std::string& id = step->StepId();
        if (id == "ftue_movement") {
            const auto& movement = manager._states.Movement;
            if (movement.ActiveMarker >= 0)
                Hold(Towards(at, movement._targetPositionMarkers[static_cast<std::size_t>(movement.ActiveMarker)].Position));
            else
                ReleaseAll();
            return;
        }
        const glm::ivec2 middle(640, 360);
        if (id == "ftue_passing") {
            const auto& passing = manager._states.PassingSkill;
            if (passing.InChallenge()) {
                // Wait with the ball for the opponent, back where the challenge began after each dodge (a
                // skill carries the footballer a long way, towards the other goal's keeper as often as not);
                // dodge with the skill as its tackle comes in.
                const FootballerId opponent{TeamSide::Away, 3};
                const MPBasePlayer* them = match.IsActive(opponent) ? match.Player(opponent) : nullptr;
                const ActionStateKey state = them != nullptr ? them->GetCurrentActionStateKey() : ActionStateKey::Move;
                _chargeFrames = state == ActionStateKey::TackleBuildUp ? _chargeFrames + 1 : 0;
                if (match.IsInSkillMove(us))
                    return ReleaseAll();
                // The tackle comes at the end of a short charge, or has begun.
                const bool comingIn = state == ActionStateKey::Tackle || _chargeFrames >= 6;
                if (match.BallOwner() == us && comingIn && glm::distance(match.Position(opponent), at) < 3.5f) {
                    ReleaseAll();
                    Tap(_keys.skill);
                    return;
                }
                const glm::vec3 spot = passing._firstPlayerPositionMarkerUnavoidableTackleSegment.Position;
                Hold(glm::distance(spot, at) > 1.5f ? Towards(at, spot) : std::set<SDL_Scancode>{});
                return;
            }
            ReleaseAll();
            if (match.BallOwner() != us || frame % 40 != 0)
                return;
            // A tap passes; a press held and pulled back aims (longer: a lob) towards the teammate at +x.
            const float hold = passing.ActiveTask() == ftue::FTUEPassTaskType::Tap   ? 0.0f
                               : passing.ActiveTask() == ftue::FTUEPassTaskType::Aim ? 0.6f
                                                                                      : 1.4f;
            Press(SDL_BUTTON_LEFT, middle, hold > 0 ? middle + glm::ivec2(kPull, 0) : middle, hold);
            return;
        }
        if (id == "ftue_tackling") {
            // Chase whoever of the opponents has the ball and tackle when close, the key held a while (a
            // sprint tackle in its part); a ball knocked loose is run onto.
            const FootballerId owner = match.BallOwner();
            if (!owner.IsValid() && match.BallState() == ftue::FTUEBallState::Idle)
                return Hold(Towards(at, match.BallPosition(), 0.2f));
            if (owner.Side != TeamSide::Away)
                return ReleaseAll();
            const glm::vec3 target = match.Position(owner);
            std::set<SDL_Scancode> keys = Towards(at, target, 0.2f);
            if (glm::distance(at, target) < 2.2f && (frame / 15) % 2 == 0)
                keys.insert(_keys.tackle);
            Hold(keys);
            return;
        }
        if (id == "ftue_shooting") {
            ReleaseAll();
            const auto& shooting = manager._states.Shooting;
            // In the challenge the opponent comes for the ball at once: shoot first, with a tap.
            const bool challenge = shooting._awesomeShotGoalCounter >= shooting._numAwesomeShotGoalToPerform;
            if (match.BallOwner() != us || frame % (challenge ? 3 : 45) != 0)
                return;
            const bool tap = challenge || shooting._normalShotGoalCounter < shooting._numNormalShotGoalToPerform;
            Press(SDL_BUTTON_RIGHT, middle, tap ? middle : middle + glm::ivec2(kPull, 0), tap ? 0.0f : 0.55f);
        }
    }

    /// Lets go of every key.
    void ReleaseAll() { Hold({}); }

    /// The home side's controlled footballer (the tutorial gives the player one at a time).
    static FootballerId Controlled(ftue::HostTutorialMatch& match) {
        TeamController* home = match.TeamControllerOf(TeamSide::Home);
        return home != nullptr ? ftue::HostTutorialMatch::IdOf(home->ControlledPlayer()) : FootballerId::None();
    }

    /// With ORVO_TUTORIAL_TRACE=N set, a trace line every N frames (150 when N is not a number).
    static void TraceEvery(int frame) {
        const char* every = std::getenv("ORVO_TUTORIAL_TRACE");
        if (every == nullptr)
            return;
        const int period = std::max(1, std::atoi(every) > 0 ? std::atoi(every) : 150);
        if (frame % period == 0)
            Trace(frame);
    }

    /// A line saying where the tutorial is, for following a run.
    static void Trace(int frame) {
        ftue::TutorialMatchRuntime* runtime = ftue::TutorialMatchRuntime::Current();
        if (runtime == nullptr)
            return;
        ftue::FTUEManager& manager = runtime->Manager();
        ftue::HostTutorialMatch& match = runtime->Match();
        InputControlFlags flags = InputControlFlags::None;
        const bool overriding = manager.TryGetOverrideInputControlFlags(flags);
        const FootballerId us = Controlled(match), owner = match.BallOwner();
        std::printf("frame %d step %s pass task %d challenge %d us %d/%d owner %d/%d ball %d override %d flags %d "
                    "home pause %d bubble %d task '%s'\n",
                    frame, manager.CurrentState() ? manager.CurrentState()->StepId().c_str() : "-",
                    static_cast<int>(manager._states.PassingSkill.ActiveTask()),
                    manager._states.PassingSkill.InChallenge(), static_cast<int>(us.Side), us.Index,
                    static_cast<int>(owner.Side), owner.Index, static_cast<int>(match.BallState()), overriding,
                    static_cast<int>(flags), static_cast<int>(manager.UIPanel().Visible),
                    manager.UIPanel().InstructionPresenter.BubbleShown(),
                    manager.UIPanel().FTUETaskTrackerDisplay.Objective(0).Text.c_str());
        const FootballerId away = runtime->Match().OpponentComputer() != nullptr
                                      ? FootballerId{TeamSide::Away, 3}
                                      : FootballerId::None();
        if (away.IsValid() && match.IsActive(away)) {
            const glm::vec3 them = match.Position(away), at = match.Position(us);
            MPBasePlayer* opponent = match.Player(away);
            ai::AIUserSoccerPlayerController* computer = runtime->Match().OpponentComputer();
            const FootballerId steered = ftue::HostTutorialMatch::IdOf(computer->ControlledPlayer());
            MPBasePlayer* ours = match.Player(us);
            std::printf("  opponent at %.1f,%.1f (us %.1f,%.1f, %.1f m, state %d) state %d drill %d computer steers %d/%d "
                        "paused %d held %d dodges %d tackles %d+%d\n",
                        them.x, them.z, at.x, at.z, glm::distance(them, at),
                        ours != nullptr ? static_cast<int>(ours->GetCurrentActionStateKey()) : -1,
                        opponent != nullptr ? static_cast<int>(opponent->GetCurrentActionStateKey()) : -1,
                        manager.AIStateMachine() != nullptr ? static_cast<int>(manager.AIStateMachine()->Current()) : -1,
                        static_cast<int>(steered.Side), steered.Index, computer->IsInputPaused(),
                        runtime->Rules().GetInputPauseState(TeamSide::Away, InputPauseFlag::ControlledPlayer),
                        manager._states.PassingSkill._numSuccessfulSkillDodge,
                        manager._states.SwitchingTackling._normalTacklesCounter,
                        manager._states.SwitchingTackling._sprintTacklesCounter);
        }
    }

private:
    /// How far the mouse is pulled, across the screen, while a press aims at the goal's or the teammate's side.
    static constexpr int kPull = 140;

    /// The keys that run from `from` towards `to` (the camera looks along +z: W is +z, D is +x).
    static std::set<SDL_Scancode> Towards(glm::vec3 from, glm::vec3 to, float within = 0.4f) {
        std::set<SDL_Scancode> keys;
        const glm::vec2 d(to.x - from.x, to.z - from.z);
        if (d.x > within)
            keys.insert(SDL_SCANCODE_D);
        if (d.x < -within)
            keys.insert(SDL_SCANCODE_A);
        if (d.y > within)
            keys.insert(SDL_SCANCODE_W);
        if (d.y < -within)
            keys.insert(SDL_SCANCODE_S);
        return keys;
    }
    static void Key(SDL_Scancode code, bool down) { PushKey(code, down); }
    static void Mouse(std::uint8_t button, bool down, glm::ivec2 at) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = button;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = at.x;
        event.button.y = at.y;
        SDL_PushEvent(&event);
    }
    static void MoveMouse(glm::ivec2 at) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = at.x;
        event.motion.y = at.y;
        SDL_PushEvent(&event);
    }
    /// The keys that are to be down this frame; the rest go up.
    void Hold(const std::set<SDL_Scancode>& keys) {
        for (SDL_Scancode key : _down)
            if (keys.count(key) == 0)
                Key(key, false);
        for (SDL_Scancode key : keys)
            if (_down.count(key) == 0)
                Key(key, true);
        _down = keys;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            _frame();
    }
    void Tap(SDL_Scancode code) {
        Key(code, true);
        Frames(2);
        Key(code, false);
        Frames(2);
    }
    /// A mouse press at `from`, pulled to `to`, held `seconds` (frames of 1/30 s), then released.
    void Press(std::uint8_t button, glm::ivec2 from, glm::ivec2 to, float seconds) {
        MoveMouse(from);
        Frames(1);
        Mouse(button, true, from);
        Frames(1);
        const int frames = std::max(1, static_cast<int>(seconds * 30));
        for (int i = 1; i <= frames; ++i) {
            MoveMouse(from + (to - from) * std::min(i, 6) / 6);
            Frames(1);
        }
        Mouse(button, false, to);
        Frames(2);
    }

    std::function<void()> _frame;
    TutorialKeys _keys;
    std::set<SDL_Scancode> _down;
    int _chargeFrames = 0;  // frames the opponent has been charging its tackle
};

}  // namespace orvo::testing
