#include "match/ai_wiring/computer_match_run.h"

#include "engine/behaviour/behaviour_graph_agent.h"
#include "engine/core/random.h"
#include "match/ai/teammates/teammate_controller.h"
#include "match/ai_wiring/computer_match.h"
#include "match/client/local_match.h"
#include "match/control/shared/client_match_systems.h"
#include "match/session/host/headless_match.h"

namespace orvo::ai {

namespace {

// How long a side holds the ball before its attackers' places count (time for them to react).
constexpr double kPossessionSettle = 1.5;

}  // namespace

ComputerMatchRun::ComputerMatchRun(Options options) {
    Clock::SetMain(&_clock);
    Scheduler::SetMain(&_scheduler);
    Random::Seed(options.seed);
    HeadlessMatchOptions match;
    match.gameplayData = MakeDemoGameplayData(GameMode::Single, "home-user");
    match.gameplayData.homeTeam.AITeamData.AIDifficulty = options.homeDifficulty;
    match.gameplayData.awayTeam.AITeamData.AIDifficulty = options.awayDifficulty;
    match.script = MatchScript::Parse("length " + std::to_string(options.length));
    _computer = std::make_unique<ComputerMatch>(ComputerMatch::Options{.computerOnBothSides = true});
    _match = std::make_unique<LocalMatch>(std::move(match));
    _computer->Install(*_match->Client());
    _match->Start();
}

ComputerMatchRun::~ComputerMatchRun() {
    _listeners.clear();
    _match->Stop();
    Step();
    _match.reset();
    _computer.reset();
    Scheduler::SetMain(nullptr);
    Clock::SetMain(nullptr);
}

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
    ++_frames;
    if (_counts.openPlayAt < 0 && IsRunning())
        _counts.openPlayAt = SimulatedSeconds();
    Observe();
    Sample();
}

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
            if (state == BallState::Pass || state == BallState::ThroughBall)
                ++_counts.ballPasses;
            if (state == BallState::Shot)
                ++_counts.ballShots;
        }));
    }
}

// Once a side has held the ball for a while in open play, where its teammates on the attacker graph stand
// against the ball, along the direction of the goal it attacks.
void ComputerMatchRun::Sample() {
    const ISharedPlayingFieldLocator* locator = ClientMatchSystems::PlayingFieldLocator;
    const IReadOnlySoccerBall* ball = locator != nullptr ? locator->GetSoccerBall() : nullptr;
    const IReadOnlyBasePlayer* owner = ball != nullptr ? ball->Owner() : nullptr;
    TeamSide side = owner != nullptr ? owner->TeamSide() : TeamSide::None;
    if (side != _possessionSide) {
        _possessionSide = side;
        _possessionAge = 0;
    }
    _possessionAge += kFrame;
    if (owner == nullptr || !IsRunning() || _possessionAge < kPossessionSettle)
        return;
    const IReadOnlyGoal* goal = locator->GetOppositionGoal(side);
    if (goal == nullptr)
        return;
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

}  // namespace orvo::ai
