// Render tiers: the three pipeline assets of the tiers, and a behaviour that switches listed objects on or
// off for the tier in force, again at every quality change.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/routine.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class SceneObject;

enum class UrpTier : std::int32_t { Performant = 0, Balanced = 1, High = 2 };
ORVO_ENUM(UrpTier, Performant, Balanced, High)

enum class TierMask : std::int32_t { None = 0, Performant = 1, Balanced = 2, High = 4 };
ORVO_ENUM(TierMask, None, Performant, Balanced, High)
constexpr TierMask operator|(TierMask a, TierMask b) {
    return static_cast<TierMask>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

/// 1 << tier for the three tiers, 0 for any other value.
TierMask TierMaskOf(int tier);

/// A render-pipeline asset: what a quality level draws with. Known by identity.
class RenderPipelineAsset : public Object {
    ORVO_TYPE(RenderPipelineAsset, Object);
};

class UrpTierRegistry : public Object {
public:
    /// 0, 1 or 2 for the three assets by identity; otherwise from the quality level (<= 0, 1, >= 2).
    int ResolveTier(const std::shared_ptr<RenderPipelineAsset>& active) const;

    std::shared_ptr<RenderPipelineAsset> android_performant;
    std::shared_ptr<RenderPipelineAsset> android_balanced;
    std::shared_ptr<RenderPipelineAsset> android_highfidelity;

    ORVO_TYPE(UrpTierRegistry, Object);
};

namespace UrpHelper {
/// The current pipeline asset when it is a RenderPipelineAsset, else null.
std::shared_ptr<RenderPipelineAsset> GetActiveUrpAsset();
}  // namespace UrpHelper

struct TierRule {
    Ref<SceneObject> target;
    TierMask disabledOn = TierMask::None;

    ORVO_STRUCT(TierRule)
};

class UrpTierDisable : public Behaviour {
public:
    /// Each listed target is active exactly when the tier in force is not in its rule's mask.
    void Apply();
    void HandleTierChanged(int index);

    std::shared_ptr<UrpTierRegistry> registry;
    std::vector<TierRule> items;
    bool deferApplyOneFrame = true;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Task<> ApplyNextFrame();

    Disposable _subscription;

    ORVO_TYPE(UrpTierDisable, Behaviour);
};

}  // namespace orvo
