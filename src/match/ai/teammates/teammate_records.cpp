/*
 * Holds the record that behaviour graph nodes share, the two kinds of target a footballer can be
 * given, and the pitch zones per role. A zone is stored as percentages, turned into pitch
 * coordinates by Initialize and scaled when read, so Initialize must run before any query.
 */
#include "match/ai/teammates/teammate_records.h"

#include <algorithm>

#include "match/ai/shared/ai_match_services.h"
#include "match/core/field/field_boundaries.h"

namespace orvo::ai {

ORVO_REGISTER(TeamMateBehaviorTreeData) {}

ORVO_REGISTER(StartEndStruct) {
    type.Field("_startPercent", &StartEndStruct::_startPercent).Field("_endPercent", &StartEndStruct::_endPercent);
}

ORVO_REGISTER(ArchetypeZoneConfig) {
    type.Field("Defender", &ArchetypeZoneConfig::Defender)
        .Field("Midfielder", &ArchetypeZoneConfig::Midfielder)
        .Field("Forward", &ArchetypeZoneConfig::Forward);
}

void TeamMateBehaviorTreeData::Init(ITeamMateSoccerPlayerAIController* aiController, IHeatmap* heatmap,
                                    ITeamController* teamController) {
    _soccerPlayer = aiController != nullptr ? aiController->SoccerPlayer() : nullptr;
    _aiController = aiController;
    _heatmap = heatmap;
    _teamController = teamController;
}

const IReadOnlySoccerPlayer* TeamMateBehaviorTreeData::ControlledPlayer() const {
    const IReadOnlyBasePlayer* controlled = _teamController != nullptr ? _teamController->ControlledPlayer() : nullptr;
    return controlled != nullptr ? controlled->AsSoccerPlayer() : nullptr;
}

// Clears the mark, so a footballer sent to a lane stops following an opponent given to him
// earlier.
void MPLaneAITarget::ApplyTarget(ISoccerPlayerAIController& ai, std::vector<const IReadOnlySoccerPlayer*>&) const {
    ai.SetLaneIndex(_lane);
    ai.SetTargetHintPosition(_pos);
    ai.SetMarkTarget(nullptr);
}

// Adds the target to `marked`, so the caller's list shows who is already taken. The lane index
// stays as it was.
void MPMarkAITarget::ApplyTarget(ISoccerPlayerAIController& ai, std::vector<const IReadOnlySoccerPlayer*>& marked) const {
    ai.SetMarkTarget(_target);
    ai.SetTargetHintPosition(_markPos);
    marked.push_back(_target);
}

// With a pitch from -50 to 50, percentages 0.25 and 0.75 become -25 and 25. PitchScale is left to
// Start() and End().
void StartEndStruct::Initialize(float pitchStart, float pitchEnd) {
    _start = _startPercent * (pitchEnd - pitchStart) + pitchStart;
    _end = _endPercent * (pitchEnd - pitchStart) + pitchStart;
}

float StartEndStruct::Start() const { return _start * FieldBoundaries::Get().PitchScale; }

float StartEndStruct::End() const { return _end * FieldBoundaries::Get().PitchScale; }

// The ends may come in descending order when `pitchStart` is the larger one, hence min and max. A
// value exactly on an end is outside.
bool StartEndStruct::IsWithin(float value) const {
    float start = Start();
    float end = End();
    return std::min(start, end) < value && value < std::max(start, end);
}

// Not clamped: between -25 and 25, 0 gives 0.5 and 50 gives 1.5. A zone of zero length gives 0
// instead of dividing by zero.
float StartEndStruct::GetPercentage(float value) const {
    float start = Start();
    float end = End();
    return end != start ? (value - start) / (end - start) : 0.0f;
}

void ArchetypeZoneConfig::Initialize(float pitchStart, float pitchEnd) {
    Defender.Initialize(pitchStart, pitchEnd);
    Midfielder.Initialize(pitchStart, pitchEnd);
    Forward.Initialize(pitchStart, pitchEnd);
}

}  // namespace orvo::ai
