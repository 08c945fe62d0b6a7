// Entry records: what a request to enter an action state carries. Each names the state the footballer
// was in when the entry was asked for; the subclasses add the values their state takes on entry.
#pragma once
#include <optional>

#include "engine/net/network_id.h"
#include "match/core/shared/match_enums.h"
#include "match/core/shared/match_records.h"
#include "match/core/shared/read_only_views.h"
#include "match/footballers/shared/tackle_stun_data.h"

namespace orvo {

// The virtual destructor makes the records polymorphic, which the states' As helper relies on: its
// dynamic_cast yields the typed record, or null when a different kind was passed.
class ActionStateData {
public:
    /// The key of `fromState`, or None when there is none.
    explicit ActionStateData(const IActionState* fromState = nullptr)
        : FromActionStateKey(fromState != nullptr ? fromState->ActionStateKey() : ActionStateKey::None) {}
    virtual ~ActionStateData() = default;

    // The entry rule receives this key. It is fixed when the record is built, so a record kept for
    // later still names the earlier state; the machine rewrites it when it reuses its own default
    // record.
    ActionStateKey FromActionStateKey = ActionStateKey::None;
};

class StunnedActionStateData : public ActionStateData {
public:
    StunnedActionStateData(const IActionState* fromState, const orvo::TackleStunData& stun)
        : ActionStateData(fromState), TackleStunData(stun) {}
    // The type is written with its namespace because the member has the same name and would
    // otherwise hide it within the class.
    orvo::TackleStunData TackleStunData;
};

class GoalScoredActionStateData : public ActionStateData {
public:
    // The scorer is held as a plain pointer, so the record doesn't own it and the player must
    // outlive any use of the record. Null is possible.
    GoalScoredActionStateData(const IActionState* fromState, TeamSide scoringSide, const IReadOnlyBasePlayer* scorer)
        : ActionStateData(fromState), ScoringSide(scoringSide), Scorer(scorer) {}
    TeamSide ScoringSide = TeamSide::None;
    const IReadOnlyBasePlayer* Scorer = nullptr;
};

class PassActionStateData : public ActionStateData {
public:
    // Leaving out the last argument stores an empty optional, which keeps "no build-up animation"
    // distinct from every value of the enumeration.
    PassActionStateData(const IActionState* fromState, glm::vec3 passDir,
                        std::optional<PlayerAnimationStates> firstTimePassBuildUpAnimation = std::nullopt)
        : ActionStateData(fromState), PassDir(passDir), FirstTimePassBuildUpAnimation(firstTimePassBuildUpAnimation) {}
    glm::vec3 PassDir{0};
    std::optional<PlayerAnimationStates> FirstTimePassBuildUpAnimation;
};

class ReceivingPassActionStateData : public ActionStateData {
public:
    // Destination and duration are stored as given, with no range check, so a state reading them
    // has to cope with whatever the caller computed.
    ReceivingPassActionStateData(const IActionState* fromState, glm::vec3 destination, float duration)
        : ActionStateData(fromState), Destination(destination), Duration(duration) {}
    glm::vec3 Destination{0};
    float Duration = 0;
};

class BruteChargeActionStateData : public ActionStateData {
public:
    // Both values come from the caller, so the charge's length and speed can differ from one entry
    // to the next.
    BruteChargeActionStateData(const IActionState* fromState, float duration, float speed)
        : ActionStateData(fromState), Duration(duration), Speed(speed) {}
    float Duration = 0;
    float Speed = 0;
};

class BruteChargeHitActionStateData : public ActionStateData {
public:
    BruteChargeHitActionStateData(const IActionState* fromState, float speed) : ActionStateData(fromState), Speed(speed) {}
    float Speed = 0;
};

class SlideTackleActionStateData : public ActionStateData {
public:
    // Speed and direction are kept apart and the direction isn't normalised here; multiplying them
    // gives the stated speed only for a unit vector.
    SlideTackleActionStateData(const IActionState* fromState, float slideTackleSpeed, glm::vec3 slideTackleDir)
        : ActionStateData(fromState), _slideTackleSpeed(slideTackleSpeed), _slideTackleDir(slideTackleDir) {}
    float _slideTackleSpeed = 0;
    glm::vec3 _slideTackleDir{0};
};

class GKRecoverActionStateData : public ActionStateData {
public:
    GKRecoverActionStateData(const IActionState* fromState, float recoverTime)
        : ActionStateData(fromState), RecoverTime(recoverTime) {}
    float RecoverTime = 0;
};

class GKTackleActionStateData : public ActionStateData {
public:
    GKTackleActionStateData(const IActionState* fromState, NetworkBehaviourID targetId)
        : ActionStateData(fromState), TargetID(targetId) {}
    // An id and not a pointer, so the record holds nothing that dangles if the target goes away;
    // the reader has to resolve it.
    NetworkBehaviourID TargetID;
};

class ShotActionStateData : public ActionStateData {
public:
    // The shot data is copied into the record, while the shot type is only pointed to and must
    // stay alive until the entry step has used it.
    ShotActionStateData(const IActionState* fromState, const ShotData& shotData, IShotType* shotType)
        : ActionStateData(fromState), _shotData(shotData), _shotType(shotType) {}
    ShotData _shotData;
    IShotType* _shotType = nullptr;
};

class FirstTimeShotBuildUpActionStateData : public ActionStateData {
public:
    FirstTimeShotBuildUpActionStateData(const IActionState* fromState, IQueuedShot* queuedShot,
                                        const orvo::ShotData& shotData)
        : ActionStateData(fromState), QueuedShot(queuedShot), ShotData(shotData) {}
    // Not owned: destroying the record leaves the queued shot untouched.
    IQueuedShot* QueuedShot = nullptr;
    orvo::ShotData ShotData;
};

}  // namespace orvo
