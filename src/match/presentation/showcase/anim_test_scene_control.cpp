/*
 * Drives an animation bench: dropdowns choose the character and its animation, sliders steer a
 * strafe test, and named methods kick or reset the ball and step through poses. Start builds the
 * character list and then runs the same handler as a dropdown change, which sets the active
 * character, its animator and the ball prop's parent. The other actions work on that shared
 * animator and character. References to scene objects are checked before use, so a bench with some
 * of them unset still runs the rest.
 */
#include "match/presentation/showcase/anim_test_scene_control.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/widgets/dropdown.h"
#include "engine/ui/widgets/slider.h"
#include "match/presentation/showcase/anim_test_ball.h"

namespace orvo {

ORVO_REGISTER(AnimTestSceneControl) {
    type.Field("m_animator", &AnimTestSceneControl::m_animator)
        .Field("m_ball", &AnimTestSceneControl::m_ball)
        .Field("m_goal", &AnimTestSceneControl::m_goal)
        .Field("kickPower", &AnimTestSceneControl::kickPower)
        .Field("kickRand", &AnimTestSceneControl::kickRand)
        .Field("kickHeightMin", &AnimTestSceneControl::kickHeightMin)
        .Field("kickHeightMax", &AnimTestSceneControl::kickHeightMax)
        .Field("doStrafeTest", &AnimTestSceneControl::doStrafeTest)
        .Field("strafeAngle", &AnimTestSceneControl::strafeAngle)
        .Field("strafeSlider", &AnimTestSceneControl::strafeSlider)
        .Field("speedSlider", &AnimTestSceneControl::speedSlider)
        .Field("walkSpeedValue", &AnimTestSceneControl::walkSpeedValue)
        .Field("charDropDown", &AnimTestSceneControl::charDropDown)
        .Field("animDropDown", &AnimTestSceneControl::animDropDown)
        .Field("charactersGroup", &AnimTestSceneControl::charactersGroup)
        .Field("renderPoseTestAnimator", &AnimTestSceneControl::renderPoseTestAnimator)
        .Field("renderPoseAnimCount", &AnimTestSceneControl::renderPoseAnimCount)
        .Field("ballProp", &AnimTestSceneControl::ballProp)
        .Field("capeAnimator", &AnimTestSceneControl::capeAnimator)
        .Field("capeUp", &AnimTestSceneControl::capeUp)
        .Field("capeSide", &AnimTestSceneControl::capeSide)
        .Field("capeBendUp", &AnimTestSceneControl::capeBendUp)
        .Field("capeBendSide", &AnimTestSceneControl::capeBendSide)
        .Method("ResetBall", &AnimTestSceneControl::ResetBall)
        .Method("TakeShot", &AnimTestSceneControl::TakeShot)
        .Method("CycleRenderPoseSequence", &AnimTestSceneControl::CycleRenderPoseSequence)
        .Method("PlayAnim", &AnimTestSceneControl::PlayAnim);
}

namespace {

// The search restarts from the beginning after each removal, so a match formed by joining the two
// remaining ends is removed too. The part must not be empty: an empty one is found every time and
// the loop would not end.
void Erase(std::string& text, std::string_view part) {
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part))
        text.erase(at, part.size());
}

// Searches depth first and includes the root itself, so the first match in child order wins; null
// means that no object in the tree has the tag.
SceneObject* FindTagged(SceneObject& root, std::string_view tag) {
    if (root.CompareTag(tag))
        return &root;
    for (const auto& child : root.Children())
        if (SceneObject* found = FindTagged(*child, tag))
            return found;
    return nullptr;
}

}  // namespace

// Strips the rig's affixes for display: "Footballer_Alpha_Rig" becomes "Alpha".
std::string AnimTestSceneControl::CharacterOptionName(std::string objectName) {
    Erase(objectName, "Footballer_");
    Erase(objectName, "_Rig");
    return objectName;
}

void AnimTestSceneControl::Start() {
    characters.clear();
    std::vector<std::string> names;
    if (Transform* group = charactersGroup.Get()) {
        // Characters and names are filled in the same order, so a dropdown entry can be mapped
        // back to its character by index alone.
        for (const auto& child : group->GetSceneObject().Children()) {
            child->SetActive(false);
            characters.emplace_back(child.get());
            names.push_back(CharacterOptionName(child->GetName()));
        }
    }
    Dropdown* chars = charDropDown.Get();
    if (chars != nullptr)
        chars->AddOptions(names);  // after the dropdown's own leading option
    if (!characters.empty()) {
        characters.front()->SetActive(true);
        activeCharacter = characters.front();
    }
    if (chars != nullptr) {
        // Value 1 is the first character, since option 0 is the leading one. It is set silently,
        // and the handler is called once at the end of Start, so the first setup also happens when
        // there is no dropdown.
        chars->SetValueWithoutNotify(1);
        chars->onValueChanged.Subscribe(*this, [this](int) { CharDropDownChanged(); }).AddTo(GetSceneObject());
    }
    if (Dropdown* anims = animDropDown.Get())
        anims->onValueChanged.Subscribe(*this, [this](int) { AnimStateChanged(); }).AddTo(GetSceneObject());
    CharDropDownChanged();
}

void AnimTestSceneControl::CharDropDownChanged() {
    const Dropdown* chars = charDropDown.Get();
    // Removes the leading option from the count: value 3 selects characters[2]. Without a dropdown
    // the value is taken as 1, which gives the first character.
    const int index = (chars != nullptr ? chars->Value() : 1) - 1;
    // The leading option names nobody: the character shown stays.
    if (index < 0 || index >= static_cast<int>(characters.size()) || !characters[static_cast<std::size_t>(index)])
        return;
    // Hiding comes before showing, because the chosen character may be the one already active; the
    // other way round it would end up hidden.
    if (SceneObject* active = activeCharacter.Get())
        active->SetActive(false);
    SceneObject& chosen = *characters[static_cast<std::size_t>(index)];
    chosen.SetActive(true);
    activeCharacter = &chosen;
    if (Animator* animator = chosen.GetComponentInChildren<Animator>(true)) {
        m_animator = animator;
        // A test controller, when set, replaces the character's own, so that every character
        // chosen plays the same states.
        if (renderPoseTestAnimator)
            animator->SetController(renderPoseTestAnimator);
    }
    AttachBall();
}

// Hangs the single ball prop on the active character's tagged bone. With no such bone the prop
// stays with its previous parent.
void AnimTestSceneControl::AttachBall() {
    SceneObject* prop = ballProp.Get();
    SceneObject* active = activeCharacter.Get();
    SceneObject* bone = active != nullptr ? FindTagged(*active, "ControlBallBone") : nullptr;
    if (prop == nullptr || bone == nullptr)
        return;
    prop->SetParent(bone, false);
    // Clearing the local position and rotation puts the prop exactly on the bone, whatever offset
    // it had before. The quaternion is written w first, so this is the identity.
    prop->GetTransform().SetLocalPosition(glm::vec3(0));
    prop->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
}

void AnimTestSceneControl::AnimStateChanged() {
    const Dropdown* anims = animDropDown.Get();
    if (anims == nullptr || anims->Value() < 0 || anims->Value() >= static_cast<int>(anims->options.size()))
        return;
    // The option's text is itself the state name, so the dropdown entries must match the
    // animator's states.
    const std::string& state = anims->options[static_cast<std::size_t>(anims->Value())].text;
    Log::Info("showcase", "{}", state);
    if (Animator* animator = m_animator.Get())
        animator->Play(state);
}

void AnimTestSceneControl::PlayAnim(const std::string& stateName) {
    if (Animator* animator = m_animator.Get())
        animator->Play(stateName, 0, 0.0f);
}

void AnimTestSceneControl::Update() {
    if (doStrafeTest) {
        // The slider overwrites the angle on every frame of the test. With no slider the angle is
        // 0, and with no speed slider the character stands still.
        strafeAngle = strafeSlider ? strafeSlider->Value() : 0.0f;
        const float speed = speedSlider ? speedSlider->Value() : 0.0f;
        const float a = glm::radians(strafeAngle);
        if (Animator* animator = m_animator.Get()) {
            // The speed is split into a forward and a sideways part. Speed 2 at 30 degrees gives
            // about 1.73 forward and 1 sideways; at 90 degrees all of it is sideways.
            animator->SetFloat("Speed", speed * std::cos(a));
            animator->SetFloat("SpeedSide", speed * std::sin(a));
        }
        if (SceneObject* active = activeCharacter.Get()) {
            Transform& transform = active->GetTransform();
            // The same split moves the character along the world's axes, with forward as +z and
            // sideways as +x, whatever way it faces. Frame time makes the pace independent of the
            // frame rate, and walkSpeedValue scales it without changing the animator's values.
            transform.SetPosition(transform.Position() + glm::vec3(speed * std::sin(a), 0, speed * std::cos(a)) *
                                                             Clock::Main().DeltaTime() * walkSpeedValue);
        }
    }
    if (Animator* cape = capeAnimator.Get(); cape != nullptr && cape->GetSceneObject().IsActiveInHierarchy()) {
        cape->SetFloat("CapeUp", capeUp);
        cape->SetFloat("CapeSide", capeSide);
        cape->SetFloat("CapeBendUp", capeBendUp);
        cape->SetFloat("CapeBendSide", capeBendSide);
    }
}

// The ball returns to its start with a random sideways shift of up to kickRand, so repeated shots
// come from different spots.
void AnimTestSceneControl::ResetBall() {
    if (AnimTestBall* ball = m_ball.Get())
        ball->ResetPos({Random::Main().Range(-kickRand, kickRand), 0, 0});
}

void AnimTestSceneControl::TakeShot() {
    AnimTestBall* ball = m_ball.Get();
    const Transform* goal = m_goal.Get();
    if (ball == nullptr || goal == nullptr)
        return;
    // The aim point varies around the goal's position, sideways by kickRand and upwards between
    // the two kick heights.
    const glm::vec3 target = goal->Position() + glm::vec3(Random::Main().Range(-kickRand, kickRand),
                                                          Random::Main().Range(kickHeightMin, kickHeightMax), 0);
    const glm::vec3 along = target - ball->GetTransform().Position();
    const float length = glm::length(along);
    // The direction is normalised, so every shot has the same strength at any distance: a
    // kickPower of 9 on a 0.45 kg ball adds 20 metres per second. The impulse adds to the present
    // velocity, so a second shot without a reset builds on the first. A ball already on the target
    // has no direction and is not kicked.
    if (length > 1e-5f)
        ball->AddImpulse(along / length * kickPower);
}

void AnimTestSceneControl::CycleRenderPoseSequence() {
    if (renderPoseAnimCount <= 0)
        return;  // no slices to step through
    // The remainder wraps the last slice back to the first. The guard above also keeps this from
    // dividing by zero.
    renderPoseAnimIndex = (renderPoseAnimIndex + 1) % renderPoseAnimCount;
    const float count = static_cast<float>(renderPoseAnimCount);
    Log::Info("showcase", "{}", static_cast<float>(renderPoseAnimIndex) / count);
    // Samples the middle of a slice, away from its borders: with 4 slices, index 1 gives 0.125 +
    // 0.25 = 0.375. The log line shows the slice's start instead, here 0.25.
    if (Animator* animator = m_animator.Get())
        animator->SetFloat("MotionTime", 1.0f / (2.0f * count) + static_cast<float>(renderPoseAnimIndex) / count);
}

void AnimTestSceneControl::FindAnimStates(const Animator& animator) const {
    const std::shared_ptr<AnimatorController>& controller = animator.Controller();
    if (controller == nullptr)
        return;
    std::size_t clips = 0;
    for (const AnimatorLayer& layer : controller->layers)
        for (const AnimatorState& state : layer.states)
            clips += state.clip != nullptr ? 1 : 0;
    (void)clips;
}

}  // namespace orvo
