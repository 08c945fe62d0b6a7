// The passing and tackling rules of a running match, installed into the footballers' slots for as long as
// the object lives: the ball is looked up through the playing-field locator on each use, and the kick-off
// wait through the playing field.
#pragma once
#include "match/ball/rules/gameplay_utils_passing.h"
#include "match/ball/rules/gameplay_utils_tackling.h"

namespace orvo {

class MatchBallPlayRules {
public:
    MatchBallPlayRules();
    /// Clears the slots it still holds (a later installation keeps its own).
    ~MatchBallPlayRules();
    MatchBallPlayRules(const MatchBallPlayRules&) = delete;
    MatchBallPlayRules& operator=(const MatchBallPlayRules&) = delete;

    const GameplayUtilsPassing& Passing() const { return _passing; }
    const GameplayUtilsTackling& Tackling() const { return _tackling; }

private:
    GameplayUtilsPassing _passing;
    GameplayUtilsTackling _tackling;
};

}  // namespace orvo
