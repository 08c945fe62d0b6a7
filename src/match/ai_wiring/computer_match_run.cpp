/*
 * Plays a match frame by frame under a virtual clock and gathers figures about the play from
 * outside it. The constructor installs the process-wide clock, scheduler and random seed, then
 * builds and starts the match; the run functions advance it through Step. After each simulated
 * frame, Step hooks up the event listeners once the team controllers exist, then passes one
 * reading of ball, owner and running state to the per-frame counters. Those counters carry state
 * from frame to frame (possession age, last places, last chasers), so they depend on being called
 * once per frame.
 */
#include "match/ai_wiring/computer_match_run.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/behaviour/behaviour_graph_agent.h"
#include "engine/core/random.h"
#include "foundation/blackboard/blackboard.h"
#include "match/ai/teammates/teammate_controller.h"
#include "match/ai_wiring/computer_match.h"
#include "match/client/local_match.h"
#include "match/control/gameplay/gameplay_input_manager.h"
#include "match/control/shared/client_match_systems.h"
#include "match/session/host/headless_match.h"

namespace orvo::ai {

namespace {

// How long a side holds the ball before its attackers' places count (time for them to react).
constexpr double kPossessionSettle = 1.5;
// A step longer than this in one frame is a placing (a kick-off), not running.
constexpr float kLongestStep = 1.0f;

}  // namespace

// Clock and scheduler are set on their classes, not on the match, so two runs alive at once would
// replace each other's. They and the seed are in place before the match is built, and the computer
// is installed on the client before the match starts.
ComputerMatchRun::ComputerMatchRun(Options options)
    : _countPlay(options.countPlay), _chaserKey(orvo::TeamController::STRAY_BALL_CHASER_KEY) {
    Clock::SetMain(&_clock);
    Scheduler::SetMain(&_scheduler);
    Random::Seed(options.seed);
    HeadlessMatchOptions match;
    match.gameplayData = MakeDemoGameplayData(GameMode::Single, "home-user");
    match.gameplayData.homeTeam.AITeamData.AIDifficulty = options.homeDifficulty;
    match.gameplayData.awayTeam.AITeamData.AIDifficulty = options.awayDifficulty;
    match.script = MatchScript::Parse("length " + std::to_string(options.length));
    _computer = std::make_unique<ComputerMatch>(
        ComputerMatch::Options{.computerOnBothSides = options.person == nullptr});
    _match = std::make_unique<LocalMatch>(std::move(match));
    if (options.person != nullptr)
        _match->Input().SetPlayerInput(options.person);
    _computer->Install(*_match->Client());
    _match->Start();
}

// The order matters. The listeners capture this object, so they go first; one last frame then runs
// between Stop and destruction, while match and computer both still exist. The computer outlives
// the match whose client it was installed on, and the main clock and scheduler are withdrawn last,
// before the members they point to die.
ComputerMatchRun::~ComputerMatchRun() {
    _listeners.clear();
    _match->Stop();
    Step();
    _match.reset();
    _computer.reset();
    Scheduler::SetMain(nullptr);
    Clock::SetMain(nullptr);
}

// The condition is tested before each frame and once more after the last, so one that comes true
// on the final frame still returns true, and one that already holds runs no frame. The time is cut
// down to whole frames: 0.01 seconds gives none and just tests the condition.
bool ComputerMatchRun::RunUntil(const std::function<bool()>& done, double seconds) {
    for (long frames = static_cast<long>(seconds / kFrame); frames > 0; --frames) {
        if (done())
            return true;
        Step();
    }
    return done();
}

bool ComputerMatchRun::RunToResult() {
    return RunUntil([this] { return _match->IsDone(); }, SimulatedSeconds() + 3600);
}

const std::optional<GameplayCompleteData>& ComputerMatchRun::Result() const {
    return _match->Result();
}

bool ComputerMatchRun::IsRunning() const {
    const IMatchStatus* status = _match->Client()->MatchStatus();
    return status != nullptr && status->MatchState() == MatchStateName::Running;
}

void ComputerMatchRun::Step() {
    _clock.BeginFrame(kFrame);
    _scheduler.RunFrameStart();
    _match->Frame(kFrame);
    _scheduler.RunEndOfFrame();
    // Counted after the match's frame, so open play seen on the very first frame is stamped 1/60
    // s, while an action raised inside the match's 61st frame is stamped 60/60 = 1 s.
    ++_frames;
    if (_counts.openPlayAt < 0 && IsRunning())
        _counts.openPlayAt = SimulatedSeconds();
    Observe();
    if (!_countPlay)
        return;
    const bool running = IsRunning();  // read once for the counts below, which change nothing in the match
    const ISharedPlayingFieldLocator* locator = ClientMatchSystems::PlayingFieldLocator;
    const IReadOnlySoccerBall* ball = locator != nullptr ? locator->GetSoccerBall() : nullptr;
    const IReadOnlyBasePlayer* owner = ball != nullptr ? ball->Owner() : nullptr;
    Sample(ball, owner, running);
    TrackFootballers(running);
    if (ball != nullptr)
        TrackStrayBall(owner, running);
}

// Called every frame but subscribes once, as a second subscription would count each action twice.
// It waits until both team controllers exist.
void ComputerMatchRun::Observe() {
    if (_observing || _match->Client() == nullptr || _match->Client()->TeamControllers().size() < 2)
        return;
    _observing = true;
    for (TeamController* team : _match->Client()->TeamControllers()) {
        _listeners.push_back(team->PlayerExecuteAction.Subscribe(
            [this](const IReadOnlyBasePlayer&, InputActionName action, const InputActionData&) {
                switch (action) {
                    case InputActionName::Pass:
                        ++_counts.passes;
                        if (_counts.firstPassAt < 0)
                            _counts.firstPassAt = SimulatedSeconds();
                        break;
                    case InputActionName::Tackle: ++_counts.tackles; break;
                    case InputActionName::Shoot: ++_counts.shots; break;
                    default: break;
                }
            }));
    }
    if (orvo::IClientGameplayEvents* events = ClientMatchSystems::ClientGameplayEvents) {
        _listeners.push_back(events->BallStateChangedEvent.Subscribe([this](BallState, BallState state) {
            // Judged by the state being entered; the one being left is ignored.
            if (state == BallState::Pass || state == BallState::ThroughBall)
                ++_counts.ballPasses;
            if (state == BallState::Shot)
                ++_counts.ballShots;
        }));
    }
}

// Once a side has held the ball for a while in open play, where its teammates on the attacker graph stand
// against the ball, along the direction of the goal it attacks.
void ComputerMatchRun::Sample(const IReadOnlySoccerBall* ball, const IReadOnlyBasePlayer* owner, bool running) {
    const ISharedPlayingFieldLocator* locator = ClientMatchSystems::PlayingFieldLocator;
    TeamSide side = owner != nullptr ? owner->TeamSide() : TeamSide::None;
    // A loose ball has side None, so losing the owner for even one frame restarts the age, also
    // when the same side gets the ball back. With 1/60 s added per frame, sampling begins on the
    // 90th frame of unbroken possession.
    if (side != _possessionSide) {
        _possessionSide = side;
        _possessionAge = 0;
    }
    _possessionAge += kFrame;
    if (owner == nullptr || !running || _possessionAge < kPossessionSettle)
        return;
    const IReadOnlyGoal* goal = locator->GetOppositionGoal(side);
    if (goal == nullptr)
        return;
    // Makes "ahead" positive towards the attacked goal at either end. With the ball at x 10 and a
    // teammate at 15, a goal at 50 gives +5, ahead; a goal at -50 gives -5, behind. Exactly level
    // counts as behind.
    float forward = goal->Position().x > ball->Position().x ? 1.0f : -1.0f;
    _computer->SteeringTeamMates(side, _sampled);  // counted, so their order does not matter
    for (TeamMateSoccerPlayerAIController* mate : _sampled) {
        if (mate->SoccerPlayer() == owner || mate->Agent() == nullptr ||
            mate->Agent()->GetGraph() != _computer->_attackerBehaviour)
            continue;
        float ahead = forward * (mate->SoccerPlayer()->Position().x - ball->Position().x);
        (ahead > 0 ? _counts.aheadSamples : _counts.behindSamples)++;
    }
}

// Both squads are listed once, when open play first runs (the rosters are complete by then); after that a
// frame reads each footballer's place and his team's controlled footballer, and allocates nothing.
void ComputerMatchRun::TrackFootballers(bool running) {
    if (!running)
        return;
    if (_tracked.empty() && _observing) {
        for (const orvo::TeamController* team : _match->Client()->TeamControllers()) {
            const IReadOnlyTeam* squad = team->Team();
            if (squad == nullptr)
                continue;
            auto add = [&](const IReadOnlyBasePlayer* footballer, bool goalkeeper) {
                if (footballer == nullptr)
                    return;
                // A footballer met twice is listed once, otherwise his ground would be counted
                // double.
                for (const Tracked& known : _tracked)
                    if (known.footballer == footballer)
                        return;
                // Both lists grow together, because the loop below uses one index for the two.
                _tracked.push_back({footballer, team, footballer->Position(), true});
                _counts.covered.push_back({team->Side(), footballer->PlayerIndex(), goalkeeper, 0});
            };
            for (std::int32_t i = 0; i < squad->PlayerCount(); ++i)
                add(squad->GetSoccerPlayer(i), false);
            add(squad->Goalkeeper(), true);
        }
        // The places were just recorded, so there is no step to measure until the next frame.
        return;
    }
    for (std::size_t i = 0; i < _tracked.size(); ++i) {
        Tracked& tracked = _tracked[i];
        glm::vec3 place = tracked.footballer->Position();
        // Height is left out: only x and z make up ground distance.
        float step = glm::length(glm::vec2(place.x - tracked.last.x, place.z - tracked.last.z));
        // At 60 frames a second the 1 m limit equals 60 m/s, beyond any run: a step of 0.1 m is
        // added, a placing 30 m away is not.
        if (tracked.placed && step < kLongestStep && tracked.footballer != tracked.team->ControlledPlayer())
            _counts.covered[i].metres += step;
        // Updated for the controlled footballer too, so that the ground he covered under control
        // is not added in one step when control passes on.
        tracked.last = place;
        tracked.placed = true;
    }
}

// The team controllers write their chaser while the ball is loose and clear him on the frame it gets an
// owner, so the chaser that counts is the one of the last loose frame.
void ComputerMatchRun::TrackStrayBall(const IReadOnlyBasePlayer* owner, bool running) {
    // A break in play forgets the loose ball, so an owner found after it is not credited as its
    // chaser.
    if (!running || !_observing) {
        _chasers[0] = _chasers[1] = nullptr;
        _strayCounted = false;
        return;
    }
    if (owner != nullptr) {
        TeamSide side = owner->TeamSide();
        // The side becomes an index into a two-element array, so just Home and Away may pass.
        if (_strayCounted && (side == TeamSide::Home || side == TeamSide::Away) &&
            _chasers[static_cast<int>(side)] == owner)
            ++_counts.strayBallsReached;
        _chasers[0] = _chasers[1] = nullptr;
        _strayCounted = false;
        return;
    }
    for (const orvo::TeamController* team : _match->Client()->TeamControllers()) {
        TeamSide side = team->Side();
        Blackboard* board = team->GetTeamBlackboard();
        if (board == nullptr || (side != TeamSide::Home && side != TeamSide::Away))
            continue;
        const IReadOnlySoccerPlayer* chaser = nullptr;
        board->TryGetValue(_chaserKey, chaser);
        _chasers[static_cast<int>(side)] = chaser;  // the footballer's own object, alive for the match
        // One loose ball counts once, even if both teams name a chaser: Home on one frame and Away
        // on the next still give 1. Either chaser may then be the one who reaches it, so the
        // reached count cannot exceed this one.
        if (chaser != nullptr && !_strayCounted) {
            _strayCounted = true;
            ++_counts.strayBalls;
        }
    }
}

}  // namespace orvo::ai
