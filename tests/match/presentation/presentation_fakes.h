// Stand-ins for what the match's presentation reads and drives: footballer, goalkeeper, ball and goal views
// whose fields the test sets, and a camera rig that records what the match camera asks of it.
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "match/core/shared/match_records.h"
#include "match/core/shared/read_only_views.h"
#include "match/presentation/camera/gameplay_camera_manager.h"

namespace orvo::presentationtest {

// Answers the read-only views of a match from plain fields, so a test sets up a situation by
// assignment and needs no simulation. Getters without a field return a fixed neutral value.
// Pointers such as the ball's owner or passing target are borrowed, and the test must keep those
// objects alive. The camera rig works the other way round: it records what it is told, per virtual
// camera, and refuses a setting when the live camera lacks the stage for it.
class FakePlayer : public virtual IReadOnlyBasePlayer {
public:
    // The type is written with its namespace because the member function TeamSide hides that name
    // inside the class; the other getters named after their return type do the same.
    orvo::TeamSide side = orvo::TeamSide::Home;
    int index = 0;
    // Starts at 1 for every footballer, so a test that tells several apart by network id must give
    // them different ones.
    std::uint32_t id = 1;
    glm::vec3 position{0}, forward{1, 0, 0};
    bool possession = false;
    ActionStateKey state = ActionStateKey::Move;

    const IReadOnlyTeam* Team() const override { return nullptr; }
    orvo::TeamSide TeamSide() const override { return side; }
    std::int32_t PlayerIndex() const override { return index; }
    orvo::NetworkBehaviourID NetworkBehaviourID() const override { return {id, 0}; }
    GameplayPlayerType PlayerType() const override { return GameplayPlayerType::Finisher; }
    glm::vec3 Position() const override { return position; }
    glm::vec3 Forward() const override { return forward; }
    Transform* GetBallTransform() const override { return nullptr; }
    bool HasPossession() const override { return possession; }
    orvo::ControlState ControlState() const override { return orvo::ControlState::Player; }
    ActionStateKey GetCurrentActionStateKey() const override { return state; }
};

// Takes the base getters from FakePlayer and adds what the goalkeeper view asks for. FakePlayer
// inherits its base virtually, which lets a class with a second virtual path to that base share a
// single copy.
class FakeKeeper : public FakePlayer, public IReadOnlyGoalKeeper {
public:
    // Keeps the goalkeeper's index apart from the 0 an outfield fake starts with.
    FakeKeeper() { index = -1; }
    bool CanPass() const override { return true; }
    bool CanClearBall() const override { return true; }
    const IReadOnlySoccerPlayer* CalculatePassingTarget(glm::vec2) const override { return nullptr; }
};

class FakeBall : public IReadOnlySoccerBall {
public:
    // Null means a loose ball. HasOwner is derived from this field, so the two cannot disagree.
    const IReadOnlyBasePlayer* owner = nullptr;
    glm::vec3 position{0};
    bool active = true;
    BallState state = BallState::Idle;
    bool hasShot = false;
    ShotData shot;
    const IReadOnlySoccerPlayer* passingTarget = nullptr;

    const IReadOnlyBasePlayer* Owner() const override { return owner; }
    const IReadOnlyBasePlayer* PreviousOwner() const override { return nullptr; }
    glm::vec3 Position() const override { return position; }
    bool IsActiveAndEnabled() const override { return active; }
    // Differs from the default id of the fake footballers, so ball and player are not mixed up by
    // id.
    orvo::NetworkBehaviourID NetworkBehaviourID() const override { return {50, 0}; }
    float BounceDampenMult() const override { return 1; }
    float PassHorizontalFriction() const override { return 0; }
    bool HasOwner() const override { return owner != nullptr; }
    BallState GetState() const override { return state; }
    float GetSpeed() const override { return 0; }
    glm::vec3 GetVelocity() const override { return glm::vec3(0); }
    float GetRadius() const override { return 0.11f; }
    // Holds whatever the position's height is; raising the ball does not make it count as airborne
    // here.
    bool IsYValueOnGroundForBall(float) const override { return true; }
    float GetCollectionRadius() const override { return 1; }
    // Without a shot the output is left as the caller had it, so its content means something only
    // when the result is true.
    bool TryGetShotInfo(ShotData& out) const override {
        if (hasShot)
            out = shot;
        return hasShot;
    }
    const IReadOnlySoccerPlayer* GetPassingTarget() const override { return passingTarget; }
    glm::vec3 GetPassDestination() const override { return glm::vec3(0); }
    const MPPassData& PassData() const override;
    orvo::PassReceiveType PassReceiveType() const override { return {}; }
    float GetRemainingKickTime(float) const override { return 0; }
    // Compares addresses, so a null target matches nobody and an equal-looking second fake is not
    // the target.
    bool IsPassingTarget(const IReadOnlySoccerPlayer& player) const override { return passingTarget == &player; }
};

class FakeGoal : public IReadOnlyGoal {
public:
    glm::vec3 position{20, 0, 0};
    orvo::TeamSide side = orvo::TeamSide::Away;

    glm::vec3 Position() const override { return position; }
    // Both limits are the same x, so this goal has no depth.
    float MinX() const override { return position.x; }
    float MaxX() const override { return position.x; }
    glm::vec3 GetWorldPositionInGoalBounds(glm::vec3 p) const override { return p; }
    // No position counts as inside the goal, not even the goal's own; a goal has to be signalled
    // by other means.
    bool IsPositionInGoalBounds(glm::vec3) const override { return false; }
    bool IsWithinGoalYBounds(glm::vec3) const override { return false; }
    bool IsWithinGoalXBounds(glm::vec3) const override { return false; }
    bool IsWithinGoalZBounds(glm::vec3) const override { return false; }
    float CalculateXDistance(float) const override { return 0; }
    glm::vec3 GetClosestPosition(glm::vec3) const override { return position; }
    glm::vec3 GetShotTarget(const IReadOnlySoccerPlayer&, glm::vec2, float) const override { return position; }
    Transform* StaticVFXTransform() const override { return nullptr; }
    Transform* DynamicVFXTransform() const override { return nullptr; }
    Transform* CameraLookatTargetTransform() const override { return nullptr; }
    orvo::TeamSide TeamSide() const override { return side; }
};

/// The rig as the match camera sees it: per virtual camera its lens and the stages the test gave it.
class FakeRig : public IGameplayCameraManager {
public:
    // Only the composer stage is on at first. A test must switch on follow or panTilt before the
    // matching calls succeed.
    struct Cam {
        bool composer = true, follow = false, panTilt = false, noise = false;
        float fov = 0, distance = 0, followX = 0, pan = 0;
        glm::vec3 offset{0}, damping{0};
        // The direction has length 1 and, from this position, meets the ground at the origin after
        // 50 units: 30 - 0.6 * 50 = 0 and -40 + 0.8 * 50 = 0.
        glm::vec3 forward{0, -0.6f, 0.8f}, position{0, 30, -40};
    };
    std::map<const VirtualCamera*, Cam> cams;
    const VirtualCamera* live = nullptr;
    // Holds real changes only: switching to A, A, B leaves A, B.
    std::vector<const VirtualCamera*> switches;
    glm::vec3 focus{0};
    std::uint32_t mask = 0;
    int stopShakes = 0;
    std::vector<MPCameraShakeData> shakes;

    // Creates a default entry the first time a live camera is asked for. Entries of a std::map
    // stay where they are, so the pointer survives later additions.
    Cam* Live() { return live != nullptr ? &cams[live] : nullptr; }

    void Initialize() override {}
    bool TrySwitchCamera(VirtualCamera* target) override {
        // A refused switch leaves the live camera as it was.
        if (target == nullptr)
            return false;
        if (live != target)
            switches.push_back(target);
        live = target;
        return true;
    }
    void SetCameraFocusPosition(glm::vec3 position) override { focus = position; }
    bool TrySetCameraDistance(float d) override { return Set([&](Cam& c) { c.distance = d; }, &Cam::composer); }
    bool TrySetCameraTargetOffset(glm::vec3 o) override { return Set([&](Cam& c) { c.offset = o; }, &Cam::composer); }
    // Changes z alone: an offset of (1, 2, 3) given 5 becomes (1, 2, 5).
    bool TrySetCameraTargetZOffset(float z) override { return Set([&](Cam& c) { c.offset.z = z; }, &Cam::composer); }
    bool TryGetCameraTargetOffset(glm::vec3& o) override {
        // The output is written even on failure, as zero, so an old value never survives a false
        // result.
        o = Has(&Cam::composer) ? Live()->offset : glm::vec3(0);
        return Has(&Cam::composer);
    }
    // Being const, this cannot create an entry: at() throws if the live camera has none yet, so
    // the test must have added it or some call must have gone through Live().
    glm::vec3 GetCameraForward() const override { return live != nullptr ? cams.at(live).forward : glm::vec3(0, 0, 1); }
    glm::vec3 GetCameraPosition() const override { return live != nullptr ? cams.at(live).position : glm::vec3(0); }
    bool TryGetCameraFollowOffsetX(float& x) override {
        x = Has(&Cam::follow) ? Live()->followX : 0;
        return Has(&Cam::follow);
    }
    bool TrySetCameraFollowOffsetX(float x) override { return Set([&](Cam& c) { c.followX = x; }, &Cam::follow); }
    void SetCameraFOV(float fov) override {
        // The field of view needs a live camera but no stage; without a camera the call is dropped
        // silently.
        if (Live() != nullptr)
            Live()->fov = fov;
    }
    bool TrySetCameraDamping(glm::vec3 d) override { return Set([&](Cam& c) { c.damping = d; }, &Cam::composer); }
    bool TryGetCameraPanTilt(float& pan) override {
        pan = Has(&Cam::panTilt) ? Live()->pan : 0;
        return Has(&Cam::panTilt);
    }
    bool TrySetCameraPanTilt(float pan) override { return Set([&](Cam& c) { c.pan = pan; }, &Cam::panTilt); }
    void SetCullingMask(std::uint32_t m) override { mask = m; }
    void ShakeCamera(const MPCameraShakeData& data) override { shakes.push_back(data); }
    // Only counts the call; the recorded shakes stay, so a test can still inspect them afterwards.
    void StopShake() override { ++stopShakes; }

private:
    bool Has(bool Cam::*stage) { return Live() != nullptr && Live()->*stage; }
    template <typename F>
    bool Set(F&& change, bool Cam::*stage) {
        // Checked before the change runs, so a refusal alters nothing and the callback can rely on
        // a live camera.
        if (!Has(stage))
            return false;
        change(*Live());
        return true;
    }
};

}  // namespace orvo::presentationtest
