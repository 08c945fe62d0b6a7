/*
 * Plays the listed effects in order once the effects manager is ready, and steps their particles
 * and trails forward by hand before the next one is played. Start runs Show as a routine because
 * Initialize has to be awaited before PlayVfx.
 */
#include "assets/vfx/effects_showcase.h"

#include <cmath>

#include "assets/vfx/fx_manager.h"
#include "assets/vfx/vfx_component.h"
#include "engine/core/log.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/particles/trail_renderer.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(ShowcaseEntry) {
    type.Field("key", &ShowcaseEntry::key)
        .Field("position", &ShowcaseEntry::position)
        .Field("seconds", &ShowcaseEntry::seconds)
        .Field("sweep", &ShowcaseEntry::sweep);
}

ORVO_REGISTER(EffectsShowcase) {
    type.Field("entries", &EffectsShowcase::_entries);
}

namespace {

void RunAhead(VFXComponent& effect, const ShowcaseEntry& entry) {
    constexpr float kStep = ParticleSystem::kFixedStep;
    auto systems = effect.GetSceneObject().GetComponentsInChildren<ParticleSystem>();
    auto trails = effect.GetSceneObject().GetComponentsInChildren<TrailRenderer>();
    // Rounded up to whole steps, so an effect runs at least the time asked for; 0 seconds gives no
    // steps.
    int steps = static_cast<int>(std::ceil(entry.seconds / kStep));
    for (int i = 0; i < steps; ++i) {
        if (entry.sweep > 0) {
            // Goes from 0 to half a turn over the steps; the max avoids dividing by zero when
            // there is just one. With a sweep of 2, x runs from -2 to 2 around the entry's
            // position and the height peaks at 1.2.
            float angle = 3.14159f * (static_cast<float>(i) / static_cast<float>(std::max(1, steps - 1)));
            effect.GetTransform().SetPosition(
                entry.position + glm::vec3(-std::cos(angle), std::sin(angle) * 0.6f, 0) * entry.sweep);
        }
        // Advanced after the move, so each step is simulated from the new position on the arc.
        for (ParticleSystem* system : systems)
            system->Advance(kStep);
        for (TrailRenderer* trail : trails)
            trail->Advance(kStep);
    }
}

}  // namespace

void EffectsShowcase::Start() {
    StartRoutine(Show());
}

Task<> EffectsShowcase::Show() {
    Ref<FXManager> manager = FXManager::Instance();
    co_await manager->Initialize();
    for (const ShowcaseEntry& entry : _entries) {
        std::optional<FXKey> key = ParseFXKey(entry.key);
        if (!key) {
            Log::Error("effects", "The showcase names no effect \"{}\"", entry.key);
            continue;
        }
        VFXComponent& effect = manager->PlayVfx(*key, entry.position);
        RunAhead(effect, entry);
    }
}

}  // namespace orvo
