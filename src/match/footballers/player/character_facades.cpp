/*
 * Registers the parts a character model offers the player, such as its transforms, display name,
 * renderers and animators, as named fields of three facade types.
 */
#include "match/footballers/player/character_facades.h"

#include "engine/render/components/mesh_renderer.h"
#include "match/footballers/animation/player_animator.h"

namespace orvo {

ORVO_REGISTER(BasePlayerCharacterFrontEndFacade) {
    // Each name is a string separate from its member, so renaming the member alone leaves the
    // registered name as it was.
    type.Field("RigTransform", &BasePlayerCharacterFrontEndFacade::RigTransform)
        .Field("HeadBoneTransform", &BasePlayerCharacterFrontEndFacade::HeadBoneTransform)
        .Field("BallTargetTransform", &BasePlayerCharacterFrontEndFacade::BallTargetTransform)
        .Field("DisplayName", &BasePlayerCharacterFrontEndFacade::DisplayName)
        .Field("MeshRenderers", &BasePlayerCharacterFrontEndFacade::MeshRenderers);
}

ORVO_REGISTER(SoccerPlayerCharacterFrontEndFacade) {
    type.Field("SoccerPlayerAnimator", &SoccerPlayerCharacterFrontEndFacade::SoccerPlayerAnimator);
}

ORVO_REGISTER(GoalkeeperCharacterFrontEndFacade) {
    // Two animator fields are registered here, against one for the footballer.
    type.Field("GoalkeeperAnimator", &GoalkeeperCharacterFrontEndFacade::GoalkeeperAnimator)
        .Field("Animator", &GoalkeeperCharacterFrontEndFacade::Animator);
}

}  // namespace orvo
