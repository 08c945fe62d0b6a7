// A tutorial match without the simulation: footballers are points that the scripted person walks, and its
// shots, passes and tackles are raised as the game mode's events inside the tick. Frames and ticks run
// under a virtual clock, one tick a frame.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "match/tutorial/tutorial_game_mode.h"

namespace orvo::ftue::testing {

class RecordingTracker final : public IFTUEProgressionTracking {
public:
    // The order in which steps are offered. A test can change it before Start to run fewer steps
    // or another sequence.
    std::vector<std::string> order{"ftue_movement", "ftue_passing", "ftue_tackling", "ftue_shooting"};
    std::map<std::string, int> scores;
    std::vector<std::string> skipped, subSteps;
    int completions = 0;
    bool refuseReports = false;  // the meta game keeps answering the same step

    void NotifyFTUESubStepComplete(const std::string& id) override { subSteps.push_back(id); }
    void NotifyFTUEComplete() override { ++completions; }
    // A step counts as done as soon as its id is in scores, whatever the value, so a score of 0
    // also finishes it. While refuseReports is set nothing is stored, and GetNextFTUEStep keeps
    // returning the same id.
    void UpdateFTUEProgress(const std::string& id, std::int32_t score) override {
        if (!refuseReports)
            scores[id] = score;
    }
    // A skip is only noted here. It does not enter scores, so the step is still offered next until
    // its progress is reported too.
    void NotifyFTUETaskSkipped(const std::string& id) override { skipped.push_back(id); }
    // Returns the first id in order without a score. With only ftue_movement reported the answer
    // is ftue_passing, and once all four are in it is the empty string.
    std::string GetNextFTUEStep() override {
        for (const std::string& id : order)
            if (scores.count(id) == 0)
                return id;
        return "";
    }
};

struct Body {
    glm::vec3 position{0};
    bool active = true;
};

// One object plays both the match and the opponent's controller, so the opponent's input and the
// state it acts on can be read in one place.
class ScriptedMatch final : public ITutorialMatch, public IFTUEOpponentController {
public:
    std::map<std::pair<int, int>, Body> bodies;  // (side, index)
    FootballerId owner;
    FTUEBallState ball = FTUEBallState::Idle;
    FootballerId controlled[2];
    int home = 0, away = 0;
    // Resumes are counted twice over, so that a test can demand that none came outside the tick.
    int resumes = 0, resumesOutsideTick = 0, announcements = 0;
    bool inTick = false, crowd = true, crowdAudio = false, postMatchCamera = false;
    std::vector<std::string> presentation;  // the crowd and camera changes, in order
    std::vector<std::pair<int, std::function<void()>>> announcementsPlaying;  // frames left, done
    std::set<std::pair<int, int>> skilling;
    // The opponent's controller.
    glm::vec3 opponentMove{0};
    int opponentTackles = 0, opponentShots = 0, opponentInputResets = 0;
    bool opponentCharging = false, targetSkillCoolingDown = false;

    // Creates ten bodies, indices -1 to 3 on each side. No others are added later, so this range
    // decides which footballers Exists accepts.
    ScriptedMatch() {
        for (int side = 0; side < 2; ++side)
            for (int index = -1; index < 4; ++index)
                bodies[{side, index}] = Body{};
    }
    // Throws for a footballer that is not in the map. The interface methods below therefore ask
    // Exists first and ignore or default an unknown player.
    Body& Of(FootballerId player) { return bodies.at({static_cast<int>(player.Side), player.Index}); }
    const Body& Of(FootballerId player) const {
        return bodies.at({static_cast<int>(player.Side), player.Index});
    }

    int OutfieldCount(TeamSide) const override { return 4; }
    bool Exists(FootballerId player) const override {
        return player.IsValid() && bodies.count({static_cast<int>(player.Side), player.Index}) > 0;
    }
    void SetActive(FootballerId player, bool active) override {
        if (Exists(player))
            Of(player).active = active;
    }
    bool IsActive(FootballerId player) const override { return Exists(player) && Of(player).active; }
    void Place(FootballerId player, const Marker& marker) override {
        if (Exists(player))
            Of(player).position = marker.Position;
    }
    // An unknown footballer is reported at the origin, which cannot be told apart from one really
    // standing there.
    glm::vec3 Position(FootballerId player) const override {
        return Exists(player) ? Of(player).position : glm::vec3(0);
    }
    Marker GoalkeeperSpawn(TeamSide side) const override {
        return {{side == TeamSide::Home ? -10.f : 10.f, 0, 0}, 0};
    }
    // Changes the owner and the ball state together but raises no event. The scripted actions
    // invoke PossessionChanged themselves afterwards, so listeners already find the new owner in
    // place.
    void TakePossession(FootballerId player) override {
        owner = player;
        ball = FTUEBallState::Owned;
    }
    void ResetPlayer(FootballerId) override {}
    FootballerId BallOwner() const override { return owner; }
    FTUEBallState BallState() const override { return ball; }
    void ReleaseBall() override {
        owner = FootballerId::None();
        ball = FTUEBallState::Idle;
    }
    void SetControlledPlayer(TeamSide side, FootballerId player) override {
        controlled[static_cast<int>(side)] = player;
    }
    bool CanControlledPlayerShoot() const override { return true; }
    bool IsInSkillMove(FootballerId player) const override {
        return skilling.count({static_cast<int>(player.Side), player.Index}) > 0;
    }
    bool IsTackling(FootballerId) const override { return false; }
    // Relies on the inTick flag that Frame sets around the rules' update and the queued actions.
    void ResumeTutorialState() override {
        ++resumes;
        if (!inTick)
            ++resumesOutsideTick;
    }
    void SetScore(int h, int a) override {
        home = h;
        away = a;
    }
    void SetCrowd(bool present) override {
        crowd = present;
        presentation.push_back(present ? "crowd seated" : "crowd removed");
    }
    void SetCrowdAudioEnabled(bool enabled) override {
        crowdAudio = enabled;
        presentation.push_back(enabled ? "crowd heard" : "crowd silent");
    }
    void SetPostMatchCamera(bool on) override {
        postMatchCamera = on;
        presentation.push_back(on ? "exit camera on" : "exit camera off");
    }
    void PlayGoalAnnouncement(bool, bool transitionScreen, std::function<void()> done) override {
        ++announcements;
        // The board for 2 s, then the transition for 1 s, at 30 frames a second.
        announcementsPlaying.push_back({transitionScreen ? 90 : 60, std::move(done)});
    }
    // Called once a frame. An announcement started with 60 frames left calls done on the 60th call
    // and is then removed, and an empty done is allowed. As long as the list has entries, the
    // scripted person does not act.
    void AdvanceAnnouncements() {
        for (auto& [frames, done] : announcementsPlaying)
            if (--frames == 0 && done)
                done();
        std::erase_if(announcementsPlaying, [](const auto& a) { return a.first <= 0; });
    }

    // IFTUEOpponentController
    FootballerId ControlledPlayer() const override { return controlled[1]; }
    // Only recorded: the opponent's body does not move by it. Bodies change place through Place or
    // through the scripted person's walk.
    void UpdateMovementValues(glm::vec3 vector, float multiplier) override {
        opponentMove = vector * multiplier;
    }
    // Stores the whole offset, not a unit direction. From (1, 0, 0) towards (3, 0, 0) it gives (2,
    // 0, 0).
    void MoveTowards(glm::vec3 target) override { opponentMove = target - Position(controlled[1]); }
    void StartTackleCharge() override { opponentCharging = true; }
    // Ends the build-up, so IsInTackleBuildUp is true only between StartTackleCharge and this call
    // or a ResetInput.
    void ExecuteTackle() override {
        ++opponentTackles;
        opponentCharging = false;
    }
    void StartShootCharge(glm::vec2) override {}
    void ExecuteShoot(glm::vec2) override { ++opponentShots; }
    void ResetInput() override {
        opponentMove = glm::vec3(0);
        opponentCharging = false;
        ++opponentInputResets;
    }
    bool IsInTackleBuildUp() const override { return opponentCharging; }
    bool IsSlideTackleCoolingDown() const override { return false; }
    bool IsSkillInCooldown(FootballerId) const override { return targetSkillCoolingDown; }
    float AwesomeShotMaxTiming() const override { return 0.5f; }
};

/// The whole tutorial over the scripted match, with a person who taps the bubbles and does what each
/// task asks as soon as their input is free.
class ScriptedTutorial {
public:
    static constexpr double kFrame = 1.0 / 30;

private:
    // First, so that they outlive the tutorial's routines.
    Clock _clock;
    // Built from the address of _clock, so it has to stay declared after it.
    Scheduler _scheduler;

public:
    RecordingTracker tracker;
    ScriptedMatch match;
    FTUEManager manager;
    // Holds on to manager and match, which must therefore be declared above it and outlive it.
    FTUEGameModeRules rules{manager, match};
    int completeCallbacks = 0;
    bool playing = true;      // the person plays; false: only the bubbles are tapped
    float tackleHold = 0.3f;  // seconds the person holds the tackle button
    float dodgedTackleSeconds = 0.4f;  // how long the opponent's slide at the skilling person is said to last
    ShotTimingQuality shotQuality = ShotTimingQuality::Awesome;

    ScriptedTutorial() : _clock(Clock::Mode::Virtual), _scheduler(&_clock) {
        // Members are built before this body runs, so the constructors of manager and rules cannot
        // reach this clock through the main pointer. The pointers are global, which allows only
        // one ScriptedTutorial at a time.
        Clock::SetMain(&_clock);
        Scheduler::SetMain(&_scheduler);
        manager._states.Shooting._challengeShotSkipEnabled = false;
    }
    // The body runs before the members are destroyed, so the global pointers are cleared while the
    // clock and scheduler still exist and are never left dangling.
    ~ScriptedTutorial() {
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }

    /// The game mode's start: initialised, the opponent given its drills, the first step set up, then run.
    void Start() {
        // Registered before anything runs, so that no completion can be missed.
        rules.FTUEComplete.push_back([this] { ++completeCallbacks; });
        rules.Initialize(&tracker);
        manager.CreateLocalAIUserSubStateMachine(&match);
        manager.AIStateMachine()->Run();
        // The set-up needs frames to finish, so they are run here for up to 30 s of game time
        // before the first step begins.
        RunUntil([this] { return rules.IsPostSetupComplete(); }, 30);
        rules.BeginFTUE();
    }

    // The order matters. Time moves first, so that routines and the person see the new frame.
    // Actions queued by Act run after FixedUpdateNetwork in the same frame, with inTick still set,
    // so that whatever their events trigger counts as inside the tick.
    void Frame() {
        _clock.BeginFrame(kFrame);
        _scheduler.RunFrameStart();
        Act();
        manager.Update();
        match.AdvanceAnnouncements();
        match.inTick = true;
        rules.FixedUpdateNetwork(true);
        // InTick is called only from the helpers of Act, which has already returned, so the list
        // does not grow while it is walked.
        for (auto& action : _tickActions)
            action();
        _tickActions.clear();
        match.inTick = false;
        _scheduler.RunEndOfFrame();
    }

    /// Frames until `done` holds or `seconds` of game time have passed; whether it held.
    template <typename Done>
    bool RunUntil(Done done, double seconds) {
        // The condition is checked before each frame and once more at the end. One that already
        // holds runs no frame at all, and one met by the very last frame still counts.
        for (double t = 0; t < seconds; t += kFrame) {
            if (done())
                return true;
            Frame();
        }
        return done();
    }
    double Now() const { return _clock.Time(); }
    const std::string CurrentStep() const {
        return manager.CurrentState() != nullptr ? manager.CurrentState()->StepId() : std::string();
    }

private:
    bool Allowed(InputControlFlags control) const {
        InputControlFlags flags = InputControlFlags::None;
        // Without an override every control is allowed. With one, the call has filled flags by the
        // time they are tested, so the order of the two operands has to stay.
        return !rules.TryGetInputControlFlagOverride(flags) || HasAnyFlag(flags, control);
    }
    bool HomeFree() const {
        return !rules.GetInputPauseState(TeamSide::Home, InputPauseFlag::ControlledPlayer);
    }
    void InTick(std::function<void()> action) { _tickActions.push_back(std::move(action)); }

    void Act() {
        UIGameplayFTUEPanel& panel = manager.UIPanel();
        if (panel.InstructionPresenter.BubbleShown()) {
            // The bubble goes on the sixth frame it is seen, after about 0.2 s. This comes before
            // the check of playing, so bubbles are tapped even when the person does nothing else.
            if (++_bubbleFrames > 5) {
                panel.InstructionPresenter.Dismiss();
                _bubbleFrames = 0;
            }
            return;
        }
        if (!playing || !HomeFree() || panel.FTUELoadingOverlay.Visible() ||
            !match.announcementsPlaying.empty())
            return;
        // The person waits for the tenth free frame before acting. A helper that acts sets the
        // count back to 0, while one that finds nothing to do leaves it, so it tries again on the
        // next frame.
        if (++_cooldown < 10)
            return;
        const std::string step = CurrentStep();
        const FootballerId us2{TeamSide::Home, 2};
        if (step == "ftue_movement") {
            const FTUEGameplayStateMovement& movement = manager._states.Movement;
            // A negative marker index means there is nothing to walk to at the moment.
            if (movement.ActiveMarker >= 0) {
                const glm::vec3 target =
                    movement._targetPositionMarkers[static_cast<std::size_t>(movement.ActiveMarker)].Position;
                glm::vec3& at = match.Of(us2).position;
                const glm::vec3 to = target - at;
                // Walks 0.25 a frame, which is 7.5 a second, and lands exactly on the target once
                // it is that close. A distance of 0.6 shrinks to 0.35, then 0.1, then 0. The same
                // test keeps a zero vector from being normalised.
                at += glm::length(to) <= 0.25f ? to : glm::normalize(to) * 0.25f;
            }
            // Keeps the count at the threshold, so the walk goes on every frame instead of pausing
            // ten frames between steps.
            _cooldown = 10;
        } else if (step == "ftue_passing") {
            Pass();
        } else if (step == "ftue_tackling") {
            Tackle();
        } else if (step == "ftue_shooting") {
            Shoot();
        }
    }

    void Pass() {
        FTUEGameplayStatePassingSkilling& passing = manager._states.PassingSkill;
        const FootballerId first{TeamSide::Home, 2}, second{TeamSide::Home, 3}, opponent{TeamSide::Away, 3};
        if (passing.InChallenge()) {
            // Starts a new skill move only when the last one is over. The pair inserted below is
            // side 0, index 2, the same footballer as first.
            if (match.owner == first && match.skilling.empty() && Allowed(InputControlFlags::Skill)) {
                _cooldown = 0;
                match.skilling.insert({0, 2});
                InTick([this, opponent, first] {
                    rules.TackleAttempted.Invoke(opponent, first, dodgedTackleSeconds);
                });
            } else if (!match.skilling.empty() && ++_skillFrames > 20) {
                match.skilling.clear();
                _skillFrames = 0;
            }
            return;
        }
        if (match.owner != first || !Allowed(InputControlFlags::Pass))
            return;
        _cooldown = 0;
        const FTUEPassTaskType task = passing.ActiveTask();
        // Tap gives a normal pass and Aim a charged one, and whatever else is active is played as
        // a lob.
        const PassType type = task == FTUEPassTaskType::Tap   ? PassType::Normal
                              : task == FTUEPassTaskType::Aim ? PassType::Charged
                                                              : PassType::Lob;
        // The attempt is raised while the passer still owns the ball, and only then is the ball
        // let go and the loss of possession announced.
        InTick([this, first, second, type, task] {
            rules.PassAttempted.Invoke(FTUEPassAttempt{first, type, true, task == FTUEPassTaskType::Lob});
            match.owner = FootballerId::None();
            match.ball = FTUEBallState::Pass;
            rules.PossessionChanged.Invoke(first, FootballerId::None());
        });
        // Queued as a second action, it runs straight after the first in the same tick. Listeners
        // hear the loss and the gain separately, but no frame ends with the ball still in flight.
        InTick([this, second] {
            match.TakePossession(second);
            rules.PossessionChanged.Invoke(FootballerId::None(), second);
        });
    }

    void Tackle() {
        const FootballerId us2{TeamSide::Home, 2}, opponent{TeamSide::Away, 3};
        if (match.owner != opponent || !match.IsActive(opponent) || !Allowed(InputControlFlags::Tackle))
            return;
        _cooldown = 0;
        // Possession has already changed when the two events go out, and the tackle is heard
        // before the change of owner.
        InTick([this, us2, opponent] {
            match.TakePossession(us2);
            rules.TacklePerformed.Invoke(FTUETackle{us2, opponent, true, true, tackleHold});
            rules.PossessionChanged.Invoke(opponent, us2);
        });
    }

    void Shoot() {
        const FootballerId us2{TeamSide::Home, 2};
        if (match.owner != us2 || !Allowed(InputControlFlags::Shoot))
            return;
        _cooldown = 0;
        // Shot and goal fall in the same tick, with the shot heard first. The owner is cleared, so
        // the person cannot shoot again until the ball has been given back.
        InTick([this, us2] {
            match.owner = FootballerId::None();
            match.ball = FTUEBallState::Shot;
            rules.ShotTaken.Invoke(FTUEShot{us2, shotQuality});
            rules.GoalScored.Invoke(TeamSide::Home, us2);
        });
    }

    std::vector<std::function<void()>> _tickActions;
    // These counts carry over between frames, and they only move on frames in which Act gets as
    // far as their check.
    int _bubbleFrames = 0, _cooldown = 0, _skillFrames = 0;
};

}  // namespace orvo::ftue::testing
