// An animation clip as an asset of its own, loadable by key: one clip of a model file. A menu plays it over
// an animator through a playable graph (a celebration that the footballer's graph does not name).
//
//   type: AnimationClipAsset
//   model: figures/Figure.gltf
//   clip: CelebrateDance
#pragma once
#include <memory>
#include <string>

#include "engine/animation/skeleton.h"
#include "engine/core/object.h"
#include "engine/core/type_info.h"

namespace orvo {

class AnimationClipAsset : public Object {
public:
    std::string model;  // a content path
    std::string clip;

    /// The clip, read on first use; it keeps its model in memory while held. Throws ModelError for a model
    /// that cannot be read and std::runtime_error naming a clip the model lacks.
    std::shared_ptr<const SkeletalClip> Clip();
    /// An asset over a clip made in code.
    static std::shared_ptr<AnimationClipAsset> Of(std::shared_ptr<const SkeletalClip> clip);

private:
    std::shared_ptr<const SkeletalClip> _clip;
    ORVO_TYPE(AnimationClipAsset, Object);
};

}  // namespace orvo
