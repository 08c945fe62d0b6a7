/*
 * Finds the tier in force and switches the listed objects to suit it. While enabled,
 * UrpTierDisable listens for quality changes, and each one leads to Apply, at once or a frame
 * later. Apply gets a tier number from the registry, turns it into a bit and tests that against
 * each rule's mask.
 */
#include "assets/quality/urp_tier.h"

#include "assets/quality/debug_quality_manager.h"
#include "engine/core/scheduler.h"
#include "engine/render/quality/quality_settings.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(RenderPipelineAsset) {}

ORVO_REGISTER(UrpTierRegistry) {
    type.Field("android_performant", &UrpTierRegistry::android_performant)
        .Field("android_balanced", &UrpTierRegistry::android_balanced)
        .Field("android_highfidelity", &UrpTierRegistry::android_highfidelity);
}

ORVO_REGISTER(TierRule) {
    type.Field("target", &TierRule::target).Field("disabledOn", &TierRule::disabledOn);
}

ORVO_REGISTER(UrpTierDisable) {
    type.Field("registry", &UrpTierDisable::registry)
        .Field("items", &UrpTierDisable::items)
        .Field("deferApplyOneFrame", &UrpTierDisable::deferApplyOneFrame);
}

TierMask TierMaskOf(int tier) {
    // Tier 2 gives 1 << 2 = 4, which is High; 3 or -1 gives None, which no rule's mask can match.
    return tier >= 0 && tier <= 2 ? static_cast<TierMask>(1 << tier) : TierMask::None;
}

int UrpTierRegistry::ResolveTier(const std::shared_ptr<RenderPipelineAsset>& active) const {
    if (active == android_performant)
        return 0;
    if (active == android_balanced)
        return 1;
    if (active == android_highfidelity)
        return 2;
    int level = QualitySettings::CurrentLevel();
    return level <= 0 ? 0 : level == 1 ? 1 : 2;
}

std::shared_ptr<RenderPipelineAsset> UrpHelper::GetActiveUrpAsset() {
    return std::dynamic_pointer_cast<RenderPipelineAsset>(QualitySettings::RenderPipeline());
}

void UrpTierDisable::Apply() {
    if (!registry)
        return;
    int tier = registry->ResolveTier(UrpHelper::GetActiveUrpAsset());
    auto bit = static_cast<std::int32_t>(TierMaskOf(tier));
    for (const TierRule& rule : items) {
        SceneObject* target = rule.target.Get();
        // A rule aimed at this very object is skipped: OnDisable drops the subscription, so once
        // switched off it could not be brought back by a later change.
        if (target == nullptr || target == &GetSceneObject())
            continue;
        // A mask of Performant|Balanced is 3: on tier 1 the bit is 2 and the target goes off, on
        // tier 2 the bit is 4 and it goes on.
        bool active = (bit & static_cast<std::int32_t>(rule.disabledOn)) == 0;
        if (target->IsActiveSelf() != active)
            target->SetActive(active);
    }
}

void UrpTierDisable::HandleTierChanged(int index) {
    if (!IsActiveAndEnabled())
        return;
    // The index is not passed on, because Apply works out the tier itself when it runs.
    if (deferApplyOneFrame)
        StartRoutine(ApplyNextFrame());
    else
        Apply();
}

Task<> UrpTierDisable::ApplyNextFrame() {
    co_await Scheduler::NextFrame();
    Apply();
}

void UrpTierDisable::OnEnable() {
    _subscription = DebugQualityManager::OnQualityChanged().Subscribe(
        *this, [this](int index) { HandleTierChanged(index); });
    // Catches up with changes that were raised while this was disabled.
    Apply();
}

void UrpTierDisable::OnDisable() {
    _subscription.Dispose();
}

}  // namespace orvo
