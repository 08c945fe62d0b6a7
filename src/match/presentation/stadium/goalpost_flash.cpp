/*
 * Runs a timed emission glow on renderers and starts it when the ball enters a goal. The
 * controller's subscription calls FlashAllGoalPosts, which starts the enabled flashers it finds;
 * from then on each flasher's own Update asks its EmissionFlash for the next colour and writes it
 * to the renderer's property block. EmissionFlash knows nothing of renderers or clocks: it is
 * handed seconds and answers a colour. Awake has to run before Flash, since it finds the renderer
 * and records the resting colour.
 */
#include "match/presentation/stadium/goalpost_flash.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "match/control/shared/client_match_systems.h"

namespace orvo {

ORVO_REGISTER(MBPFlasher) {
    type.Field("flashColor", &MBPFlasher::flashColor)
        .Field("fadeInDuration", &MBPFlasher::fadeInDuration)
        .Field("holdDuration", &MBPFlasher::holdDuration)
        .Field("fadeOutDuration", &MBPFlasher::fadeOutDuration)
        .Field("ensureEmissionKeyword", &MBPFlasher::ensureEmissionKeyword)
        .Field("useUnscaledTime", &MBPFlasher::useUnscaledTime);
}

ORVO_REGISTER(GoalpostFlashController) {}

namespace {
const char* const kEmissionColor = "_EmissionColor";
const char* const kEmissionKeyword = "_EMISSION";

Color Lerp(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}
}  // namespace

Color EmissionFlash::Start(Color resting, Color flash, Timing timing) {
    _resting = resting;
    _flash = flash;
    _timing = timing;
    _phase = Phase::FadeIn;
    _t = 0;
    return Step();
}

Color EmissionFlash::Advance(float seconds) {
    if (_phase == Phase::Idle)
        return _resting;
    _t += seconds;
    return Step();
}

// Runs the flash until its next frame: each phase writes its colour while its time lasts, then hands on.
Color EmissionFlash::Step() {
    // A loop, so that a phase that is over, or has no duration, passes to the next within the same
    // call. Time beyond a phase's end is dropped: with the default timing and frames of 0.05
    // seconds, the second Advance brings _t to 0.1, past the fade-in's 0.06, so Hold starts from 0
    // and the full flash colour is returned. If all three durations are zero, Start answers the
    // resting colour and the flash is already idle.
    for (;;) {
        switch (_phase) {
            case Phase::FadeIn:
                if (_timing.fadeIn > 0 && _t < _timing.fadeIn)
                    return Lerp(_resting, _flash, _t / _timing.fadeIn);
                _phase = Phase::Hold;
                _t = 0;
                break;
            case Phase::Hold:
                if (_timing.hold > 0 && _t < _timing.hold)
                    return _flash;
                _phase = Phase::FadeOut;
                _t = 0;
                break;
            case Phase::FadeOut:
                if (_timing.fadeOut > 0 && _t < _timing.fadeOut)
                    return Lerp(_flash, _resting, _t / _timing.fadeOut);
                _phase = Phase::Idle;
                return _resting;
            case Phase::Idle:
                return _resting;
        }
    }
}

void MBPFlasher::Awake() {
    _renderer = GetSceneObject().GetComponent<Renderer>();
    if (ensureEmissionKeyword)
        EnsureEmissionEnabled();
    // The resting colour is read once, here, so a flash restarted part way cannot take a
    // half-faded colour as its rest.
    _originalEmission = Color(0, 0, 0, 0);
    if (_renderer != nullptr)
        _originalEmission = _renderer->GetPropertyBlock().GetColor(kEmissionColor, Color(0, 0, 0, 0));
}

float MBPFlasher::Delta() const {
    return useUnscaledTime ? Clock::Main().UnscaledDeltaTime() : Clock::Main().DeltaTime();
}

void MBPFlasher::Flash() {
    ApplyEmission(_flash.Start(_originalEmission, flashColor, {fadeInDuration, holdDuration, fadeOutDuration}));
}

void MBPFlasher::Update() {
    // IsRunning is checked before Advance, so the frame that ends the flash still writes, and what
    // it writes is the resting colour.
    if (_flash.IsRunning())
        ApplyEmission(_flash.Advance(Delta()));
}

void MBPFlasher::ApplyEmission(Color color) {
    if (_renderer != nullptr)
        _renderer->PropertyBlock().SetColor(kEmissionColor, color);
}

void MBPFlasher::EnsureEmissionEnabled() {
    auto* mesh = dynamic_cast<MeshRenderer*>(_renderer);
    if (mesh == nullptr)
        return;
    // The keyword goes on the shared material, not the property block, so other renderers with
    // that material get it too.
    const std::shared_ptr<Material>& material = mesh->SharedMaterial();
    if (material != nullptr && material->Has(kEmissionColor) && !material->IsKeywordEnabled(kEmissionKeyword))
        material->EnableKeyword(kEmissionKeyword);
}

void GoalpostFlashController::Initialize(IClientGameplayEvents& events) {
    // A second call is ignored, even with other events, until Deinitialize has run.
    if (_subscribed)
        return;
    _subscription = events.BallEnteredGoalBoundsEvent.Subscribe(
        *this, [](TeamSide, glm::vec3, const IReadOnlyBasePlayer*) { FlashAllGoalPosts(); });
    _subscribed = true;
}

void GoalpostFlashController::Deinitialize() {
    _subscription = Disposable();
    _subscribed = false;
}

void GoalpostFlashController::FlashAllGoalPosts() {
    static std::vector<MBPFlasher*> flashers;  // the scratch list, refilled on every flash
    flashers = SceneManager::Main().FindObjectsOfType<MBPFlasher>();
    for (MBPFlasher* flasher : flashers)
        if (flasher != nullptr && !flasher->IsDestroyed() && flasher->IsActiveAndEnabled())
            flasher->Flash();
}

}  // namespace orvo
