// The biased weighted choice of the utility-scoring opponent states: every action with a positive score
// takes part; the three lowest scores get the place multipliers; a bias drawn from the settings' curve picks
// along the cumulative weights.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/type_info.h"

namespace orvo::ai {

class IAIUserSettings;

enum class ScoringActions : std::int32_t {
    None = 0,
    MoveToTackle = 1,
    StartTackle = 2,
    ReleaseTackle = 3,
    SwitchToP1 = 4,
    SwitchToP2 = 5,
    SwitchToP3 = 6,
    SwitchToP4 = 7,
    UseAbility = 8,
    MoveToGoal = 9,
    StartShoot = 10,
    ReleaseShoot = 11,
    PassToP1 = 12,
    PassToP2 = 13,
    PassToP3 = 14,
    PassToP4 = 15,
    Skill = 16,
    StartClear = 17,
    ReleaseClear = 18,
};
ORVO_ENUM(ScoringActions, None, MoveToTackle, StartTackle, ReleaseTackle, SwitchToP1, SwitchToP2, SwitchToP3,
          SwitchToP4, UseAbility, MoveToGoal, StartShoot, ReleaseShoot, PassToP1, PassToP2, PassToP3, PassToP4,
          Skill, StartClear, ReleaseClear)

/// Scores in the order they were set (an insertion-ordered table; setting an action again replaces it).
class ScoreTable {
public:
    void Set(ScoringActions action, float score);
    const std::vector<std::pair<ScoringActions, float>>& Entries() const { return _entries; }

private:
    std::vector<std::pair<ScoringActions, float>> _entries;
};

namespace ScoringHelper {

struct ScoreData {
    float score = 0;
    float multiplier = 1;
    ScoringActions action = ScoringActions::None;
};

/// Draws the bias from the settings' RandomBiasFromCurve at a uniform value.
ScoringActions SelectActionFromScores(const IAIUserSettings& aiUserSettings, const ScoreTable& scores);
/// The same choice with the bias given.
ScoringActions SelectActionWithBias(const IAIUserSettings& aiUserSettings, const ScoreTable& scores, float bias);
std::string PrintDebug(ScoringActions selected, float selectedValue, const std::vector<ScoreData>& sorted);

}  // namespace ScoringHelper

}  // namespace orvo::ai
