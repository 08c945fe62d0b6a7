// Behaviours of the designers' test scenes: a goal net deformed on the processor round a sphere that hits
// it, the gacha box's taps and opening, and a crowd made to celebrate or slump with a key.
#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/animation/curve.h"
#include "engine/core/ref.h"
#include "engine/input/keyboard.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class Animator;
class Mesh;
class MeshRenderer;
class SceneObject;
class Transform;

/// Bends its own copy of the net's mesh round the deforming sphere while it pushes in, then lets a wave die
/// out over `settleDuration`. Positions are in the net object's local space.
class AnimTestGoalNet : public Behaviour {
public:
    /// Inside the bounding box and closer than `deformerRadius` to some rest vertex.
    bool CheckContact(glm::vec3 p);
    bool InContact() const { return _deformerContact; }
    const std::vector<glm::vec3>& Vertices() const { return _bufferVerts; }

    Ref<MeshRenderer> _meshF;
    Ref<Transform> deformSphere;
    float deformerRadius = 0.5f;
    AnimationCurve ballImpactCurve1;  // weight by distance from the contact
    float waveMagnitude = 0.05f;
    float waveFrequencyA = 10, waveFrequencyB = 20;
    float settleDuration = 1;
    float boundingWidth = 3, boundingHeight = 3, boundingDepth = 3;

protected:
    void Start() override;
    void Update() override;

private:
    void SetWeights(glm::vec3 contact);
    void Displace(bool movedByDeformer, float masterWeight);

    std::shared_ptr<Mesh> _mesh;
    std::vector<glm::vec3> _origVertices, _bufferVerts;
    std::vector<float> _weights;
    glm::vec3 _deformerContactStart{0}, _deformerPreContactPos{0}, _deformerContactDir{0}, _deformerPos{0};
    bool _deformerContact = false;
    bool _isInBoundingBox = false;
    bool _hasLastPosition = false;
    float _impactTime = 0;
    float _settlingTimer = 0;

    ORVO_TYPE(AnimTestGoalNet, Behaviour);
};

/// The gacha box test: three taps shake the boxes, the fourth opens them and shows the footballers.
class AnimGachaTest : public Behaviour {
public:
    static constexpr float kShowPlayersDelay = 0.5f;  // seconds from the opening to the footballers

    void Appear();
    void Tap();
    void ShowPlayers();
    int TapCount() const { return tapCount; }

    std::vector<Ref<Animator>> anims, playerAnims;
    std::vector<Ref<SceneObject>> players;

protected:
    void Start() override;

private:
    Task<> ShowPlayersLater();

    int tapCount = 0;

    ORVO_TYPE(AnimGachaTest, Behaviour);
};

/// P makes the home crowd celebrate and the away crowd slump.
class CrowdAnimationTest : public Behaviour {
public:
    static constexpr float kCrossFadeSeconds = 0.15f;

    void HandleKeys(const Keyboard& keys);
    /// The scoring side's crowd cross-fades to "Celebrate", the other to "Conceded".
    void GoalScored(bool isHomeTeam);

    std::vector<Ref<Animator>> homeCrowd, awayCrowd;

protected:
    void Update() override;

    ORVO_TYPE(CrowdAnimationTest, Behaviour);
};

}  // namespace orvo
