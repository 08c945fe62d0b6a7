// A whole computer-against-computer match on a local client with the host inside, under a virtual clock
// at 60 frames a second and no window: for the scenario tests, the lab and the benchmark. Given a person's
// input, the home side is the person's and the computer plays the away side. It counts what
// the computer does (its executed actions as its team controllers raise them, and the ball states the host
// replicates), where the attackers of the side in possession stand against the ball, how far every
// footballer ran while nobody controlled him, and how often a team's stray-ball chaser got the loose ball.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/clock.h"
#include "engine/core/disposable.h"
#include "engine/core/scheduler.h"
#include "match/core/bridge/gameplay_result.h"

namespace orvo {
class LocalMatch;
class TeamController;
class IReadOnlyBasePlayer;
class IReadOnlySoccerBall;
class GameplayPlayerInput;
}  // namespace orvo

namespace orvo::ai {

class ComputerMatch;
class TeamMateSoccerPlayerAIController;

/// Ground distance a footballer covered in open play on the frames his team did not control him.
struct FootballerCovered {
    TeamSide side = TeamSide::None;
    int index = -1;
    bool goalkeeper = false;
    float metres = 0;
};

struct ComputerMatchCounts {
    double openPlayAt = -1;  // simulated seconds when the match first ran (the kick-off), -1 before
    double firstPassAt = -1;  // simulated seconds of the first executed pass, -1 before
    int passes = 0;         // executed passes of outfield footballers and goalkeepers
    int tackles = 0;  // executed tackle actions of the controlled footballers
    int shots = 0;    // and executed shots
    int ballPasses = 0;  // times the host's ball went into a pass state
    int ballShots = 0;   // and into a shot state
    long aheadSamples = 0;  // attackers of the side in possession ahead of the ball
    long behindSamples = 0;  // and behind it
    std::vector<FootballerCovered> covered;  // both squads, filled when open play first runs
    int strayBalls = 0;         // loose balls in open play for which a team wrote a stray-ball chaser
    int strayBallsReached = 0;  // of those, the ones its chaser then got while still the chaser
};

class ComputerMatchRun {
public:
    static constexpr float kFrame = 1.0f / 60;
    struct Options {
        float homeDifficulty = 0.5f, awayDifficulty = 0.5f;
        /// Match seconds (the script's length).
        int length = 60;
        /// The main random stream's seed: a match with the same seed plays the same way in the same build.
        std::uint32_t seed = 7;
        /// Counts the play frame by frame: where the attackers stand, the ground every footballer covered
        /// and the stray balls (the lab's and the tests' figures). Off, those counts stay at zero and the
        /// harness reads nothing per frame; the actions, ball states and `openPlayAt` are counted either
        /// way, and the match plays the same (the counting only reads it).
        bool countPlay = true;
        /// A person's gameplay input for the home side (the actions a device delivers): the computer then
        /// plays the away side only. Not owned; it outlives the run.
        GameplayPlayerInput* person = nullptr;
    };
    explicit ComputerMatchRun(Options options);
    ~ComputerMatchRun();
    ComputerMatchRun(const ComputerMatchRun&) = delete;
    ComputerMatchRun& operator=(const ComputerMatchRun&) = delete;

    /// Runs frames until `done` or `seconds` of simulated time passed; true when `done` held.
    bool RunUntil(const std::function<bool()>& done, double seconds);
    /// Runs to the match's result (at most the length and two minutes more).
    bool RunToResult();
    bool IsRunning() const;
    const std::optional<GameplayCompleteData>& Result() const;
    const ComputerMatchCounts& Counts() const { return _counts; }
    double SimulatedSeconds() const { return _frames * static_cast<double>(kFrame); }
    LocalMatch& Match() { return *_match; }
    ComputerMatch& Computer() { return *_computer; }

private:
    void Step();
    void Observe();
    void Sample(const IReadOnlySoccerBall* ball, const IReadOnlyBasePlayer* owner, bool running);
    void TrackFootballers(bool running);
    void TrackStrayBall(const IReadOnlyBasePlayer* owner, bool running);

    const bool _countPlay;
    Clock _clock{Clock::Mode::Virtual};
    Scheduler _scheduler{&_clock};
    std::unique_ptr<ComputerMatch> _computer;
    std::unique_ptr<LocalMatch> _match;
    ComputerMatchCounts _counts;
    std::vector<Disposable> _listeners;
    bool _observing = false;
    long _frames = 0;
    std::vector<TeamMateSoccerPlayerAIController*> _sampled;  // Sample's teammates, storage reused
    TeamSide _possessionSide = TeamSide::None;
    double _possessionAge = 0;
    struct Tracked {
        const IReadOnlyBasePlayer* footballer;
        const orvo::TeamController* team;
        glm::vec3 last;
        bool placed;  // `last` is his place on the previous frame of open play
    };
    std::vector<Tracked> _tracked;  // parallel to the counts' `covered`
    const std::string _chaserKey;   // the team blackboard's chaser key, made once
    const IReadOnlyBasePlayer* _chasers[2] = {nullptr, nullptr};  // as of the last frame the ball was loose
    bool _strayCounted = false;  // the current loose ball already counted
};

}  // namespace orvo::ai
