// What the post-match screen shows of a match's result: the outcome from the local side's point of view, the
// XP lines, and the pose of one letter of the result word as it slides down into place.
#pragma once
#include <string>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/render/color.h"
#include "match/core/bridge/gameplay_result.h"
#include "metagame/model/data/meta_records.h"

namespace orvo {

class IReadMetaGameModel;

/// A colour for each corner of every character of a text.
struct TextColorGradient {
    Color topLeft = Color::White(), topRight = Color::White(), bottomLeft = Color::White(),
          bottomRight = Color::White();
    ORVO_STRUCT(TextColorGradient)
};

namespace PostMatch {

enum class Outcome { Victory, Defeat, Draw };
/// A draw on equal goals, else a victory when the local side scored more.
Outcome OutcomeOf(const GameplayResult& result);
const char* WordOf(Outcome outcome);
/// The XP lines of the match as the model counts them; none for a result without a defined outcome.
std::vector<MatchResultXPGainResult> XpLines(const GameplayResult& result, const IReadMetaGameModel& model);

/// One letter `progress` of the way through its slide (0 at its start, 1 or more at rest): how far above
/// its resting place it is and its alpha out of 255 (rounded to the nearest, halves to even).
struct LetterPose {
    float lift = 0;
    int alpha = 255;
    bool operator==(const LetterPose&) const = default;
};
LetterPose LetterAt(float progress, const AnimationCurve& easing, float slideDistance);
/// The easing the letters follow unless the screen is given another: in and out from (0, 0) to (1, 1).
AnimationCurve DefaultLetterEasing();

}  // namespace PostMatch

}  // namespace orvo
