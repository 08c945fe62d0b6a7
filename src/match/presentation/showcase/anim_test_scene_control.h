// The animation test bench: a dropdown picks one of the characters under a group (the others hidden) and
// gives its animator the bench's graph, with the ball prop on its ball bone; another dropdown plays the
// state it names; the strafe test walks the character at the sliders' angle and speed; the test ball is
// reset and kicked at the goal; the render-pose sequence steps through equal slices of one clip.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class AnimatorController;
class AnimTestBall;
class Animator;
class Dropdown;
class Slider;
class Transform;

class AnimTestSceneControl : public Behaviour {
public:
    /// The prefixes and suffixes a character's object name loses in the dropdown.
    static std::string CharacterOptionName(std::string objectName);

    /// The character the dropdown names (its value less the leading option) becomes the active one.
    void CharDropDownChanged();
    /// The ball prop onto the active character's object tagged "ControlBallBone".
    void AttachBall();
    /// Plays the state the animation dropdown shows.
    void AnimStateChanged();
    void PlayAnim(const std::string& stateName);
    /// The test ball back at its start, moved sideways by up to `kickRand`.
    void ResetBall();
    /// The test ball kicked at a random point of the goal's mouth.
    void TakeShot();
    /// The next slice of the render-pose clip: "MotionTime" at the middle of slice index / count.
    void CycleRenderPoseSequence();
    /// Reads the animator's clips (for the bench's list); changes nothing.
    void FindAnimStates(const Animator& animator) const;

    Ref<Animator> m_animator;
    Ref<AnimTestBall> m_ball;
    Ref<Transform> m_goal;
    float kickPower = 8;
    float kickRand = 1.5f;
    float kickHeightMin = 0.2f, kickHeightMax = 1.8f;
    bool doStrafeTest = false;
    float strafeAngle = 0;  // degrees, the strafe slider's last value
    Ref<Slider> strafeSlider, speedSlider;
    float walkSpeedValue = 1;
    Ref<Dropdown> charDropDown, animDropDown;
    Ref<Transform> charactersGroup;
    std::vector<Ref<SceneObject>> characters;
    Ref<SceneObject> activeCharacter;
    std::shared_ptr<AnimatorController> renderPoseTestAnimator;
    int renderPoseAnimCount = 8;
    int renderPoseAnimIndex = 0;
    Ref<SceneObject> ballProp;
    Ref<Animator> capeAnimator;
    float capeUp = 0, capeSide = 0, capeBendUp = 0, capeBendSide = 0;

protected:
    void Start() override;
    void Update() override;

private:
    ORVO_TYPE(AnimTestSceneControl, Behaviour);
};

}  // namespace orvo
