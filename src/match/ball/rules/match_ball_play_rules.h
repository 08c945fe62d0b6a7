// The rules of a running match: passing, tackling and the goalkeeper's answer to a shot, bundled as the
// match's GameplayUtils and installed into the match systems (and the footballers' passing and tackling
// slots) for as long as the object lives. The ball is looked up through the playing-field locator on each
// use, and the kick-off wait through the playing field.
#pragma once
#include "match/ball/rules/gameplay_utils_passing.h"
#include "match/ball/rules/gameplay_utils_tackling.h"
#include "match/footballers/shooting/save_rules.h"

namespace orvo {

class IMatchBall;
class MPGoalkeeper;
class MPSoccerPlayer;

/// Where a goalkeeper dives for a shot just kicked, how long it takes and whether he stops it.
class IGameplayUtilsShooting {
public:
    virtual ~IGameplayUtilsShooting() = default;
    virtual GoalkeeperSaveData CalculateSaveData(const MPGoalkeeper& goalkeeper, const IMatchBall& ball,
                                                 const MPSoccerPlayer& shooter, const ShotData& shotData) const = 0;
};

class GameplayUtilsShooting : public IGameplayUtilsShooting {
public:
    GoalkeeperSaveData CalculateSaveData(const MPGoalkeeper& goalkeeper, const IMatchBall& ball,
                                         const MPSoccerPlayer& shooter, const ShotData& shotData) const override {
        return MatchUtils::CalculateSaveData(goalkeeper, ball, shooter, shotData);
    }
};

/// The bundle of rule calculators, reached as GameplayMatchSystems::GameplayUtils.
class IGameplayUtils {
public:
    virtual ~IGameplayUtils() = default;
    virtual const IGameplayUtilsShooting& Shooting() const = 0;
    virtual const IGameplayUtilsTackling& Tackling() const = 0;
    virtual const IGameplayUtilsPassing& Passing() const = 0;
};

class MatchBallPlayRules : public IGameplayUtils {
public:
    MatchBallPlayRules();
    /// Clears the slots it still holds (a later installation keeps its own).
    ~MatchBallPlayRules() override;
    MatchBallPlayRules(const MatchBallPlayRules&) = delete;
    MatchBallPlayRules& operator=(const MatchBallPlayRules&) = delete;

    const GameplayUtilsShooting& Shooting() const override { return _shooting; }
    const GameplayUtilsTackling& Tackling() const override { return _tackling; }
    const GameplayUtilsPassing& Passing() const override { return _passing; }

private:
    GameplayUtilsShooting _shooting;
    GameplayUtilsTackling _tackling;
    GameplayUtilsPassing _passing;
};

}  // namespace orvo
