// The parts of a character model a player needs, set on the model: its rig, head bone, ball point and
// animator. The player takes them when the model is set up under it.
#pragma once
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace orvo {

class SoccerPlayerAnimator;
class GoalkeeperAnimator;
class Animator;
class MeshRenderer;

class BasePlayerCharacterFrontEndFacade : public Component {
public:
    Ref<Transform> RigTransform;
    Ref<Transform> HeadBoneTransform;
    Ref<Transform> BallTargetTransform;
    std::string DisplayName;
    /// The model's character meshes, handed to the player's visuals for their overlays.
    std::vector<Ref<MeshRenderer>> MeshRenderers;

    ORVO_TYPE(BasePlayerCharacterFrontEndFacade, Component);
};

class SoccerPlayerCharacterFrontEndFacade : public BasePlayerCharacterFrontEndFacade {
public:
    Ref<orvo::SoccerPlayerAnimator> SoccerPlayerAnimator;

    ORVO_TYPE(SoccerPlayerCharacterFrontEndFacade, BasePlayerCharacterFrontEndFacade);
};

class GoalkeeperCharacterFrontEndFacade : public BasePlayerCharacterFrontEndFacade {
public:
    Ref<orvo::GoalkeeperAnimator> GoalkeeperAnimator;
    Ref<orvo::Animator> Animator;

    ORVO_TYPE(GoalkeeperCharacterFrontEndFacade, BasePlayerCharacterFrontEndFacade);
};

}  // namespace orvo
