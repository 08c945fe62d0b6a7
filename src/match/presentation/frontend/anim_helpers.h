// Small pieces for animated scenes outside the match: feet trails for checking foot plants, a random pick
// among numbered idles, clip events forwarded to hooks by name, a state that keeps its victory tap
// cleared, and a local position and scale rescaled after animation has moved them.
#pragma once
#include <map>
#include <string>

#include <glm/vec3.hpp>

#include "engine/animation/animator.h"
#include "engine/animation/state_machine_behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class Transform;

/// Debug trails of both feet: brighter while a foot is planted (low, and level with the ground).
class AnimFootstepTracker : public Behaviour {
public:
    /// Below `onFloorCheckHeight` and with its up axis within about 37° of the world's.
    bool IsOnFloor(const Transform& foot) const;
    /// A dash from `dashLineProportion` of the way from `from` to `to`, kept `seconds`.
    static void DrawFootLine(Color color, glm::vec3 from, glm::vec3 to, float dashLineProportion, float seconds);

    bool trackFeet = true;
    float onFloorCheckHeight = 0.12f;
    Ref<Transform> footL, footR;
    float dashLineProportion = 0.5f;

protected:
    void Update() override;

private:
    void Track(const Transform& foot, glm::vec3& previous, bool left);

    glm::vec3 footPosPreviousL{0}, footPosPreviousR{0};

    ORVO_TYPE(AnimFootstepTracker, Behaviour);
};

/// Starts one of `idleCount` idles, named `animBaseName` followed by 1 to `idleCount`.
class AnimRandomIdle : public Behaviour {
public:
    void RandomIdle();

    int idleCount = 1;
    std::string animBaseName = "Idle";
    Ref<Animator> anim;

protected:
    void Start() override { RandomIdle(); }

    ORVO_TYPE(AnimRandomIdle, Behaviour);
};

/// Clip events by name to the hooks code attached to them; an event without a hook does nothing.
class AnimEventHelper : public Behaviour, public AnimationEventReceiver {
public:
    void TriggerEvent(const std::string& eventName) override;
    /// The hook of `eventName`, made on first use.
    Event<>& Hook(const std::string& eventName) { return m_AnimEvent[eventName]; }

private:
    std::map<std::string, Event<>> m_AnimEvent;

    ORVO_TYPE(AnimEventHelper, Behaviour);
};

/// On a victory state: clears the "VictoryTap" trigger on every update, so taps made during the state never
/// queue a second victory.
struct AnimatorBehaviourVictoryTrigger : public StateMachineBehaviour {
    static constexpr const char* kTrigger = "VictoryTap";
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layerIndex) override;

    ORVO_STRUCT_DERIVED(AnimatorBehaviourVictoryTrigger, StateMachineBehaviour)
};

/// After every update, the local position is multiplied and offset per axis and the local scale multiplied.
/// Where nothing rewrites them each frame, the factors compound frame after frame.
class TransformLateUpdate : public Behaviour {
public:
    glm::vec3 positionMult{1};
    glm::vec3 positionOffset{0};
    glm::vec3 scaleMult{1};

protected:
    void LateUpdate() override;

    ORVO_TYPE(TransformLateUpdate, Behaviour);
};

}  // namespace orvo
