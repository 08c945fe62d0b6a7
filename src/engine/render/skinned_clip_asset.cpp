/*
 * Finds a named clip in a model on first request and keeps it, so later changes to the two fields
 * have no effect.
 */
#include "engine/render/skinned_clip_asset.h"

#include <stdexcept>

#include "engine/render/skinned_model.h"

namespace orvo {

ORVO_REGISTER(AnimationClipAsset) {
    type.Field("model", &AnimationClipAsset::model).Field("clip", &AnimationClipAsset::clip);
}

std::shared_ptr<const SkeletalClip> AnimationClipAsset::Clip() {
    if (_clip)
        return _clip;
    std::shared_ptr<const SkinnedModel> loaded = SkinnedModel::Load(model);
    const SkeletalClip* found = loaded->FindClip(clip);
    if (found == nullptr)
        throw std::runtime_error("The model " + model + " has no clip \"" + clip + "\"");
    // Points at the clip but shares ownership of the model, whose list the clip lives in.
    _clip = std::shared_ptr<const SkeletalClip>(loaded, found);
    return _clip;
}

std::shared_ptr<AnimationClipAsset> AnimationClipAsset::Of(std::shared_ptr<const SkeletalClip> clip) {
    auto asset = std::make_shared<AnimationClipAsset>();
    // The name is copied before the pointer is moved; a null clip gives an empty name.
    asset->clip = clip ? clip->name : std::string();
    asset->_clip = std::move(clip);
    return asset;
}

}  // namespace orvo
