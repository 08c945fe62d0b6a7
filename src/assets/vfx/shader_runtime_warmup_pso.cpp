/*
 * Picks a recorded list of shader variants for the running platform and has the graphics device
 * warm them up, either spread over frames or in one go. Awake chooses the list and disables the
 * component when there is nothing to warm, Start wraps the list in a job, and Update steps the job
 * until it is done. Step and Complete share one cursor, so a variant is attempted once whichever
 * of them reaches it. Destroying the component finishes a started job on the spot.
 */
#include "assets/vfx/shader_runtime_warmup_pso.h"

#include "engine/core/log.h"
#include "engine/render/graphics_device.h"
#include "engine/render/shader.h"

namespace orvo {

ORVO_REGISTER(ShaderVariant) {
    type.Field("shader", &ShaderVariant::shader).Field("keywords", &ShaderVariant::keywords);
}

ORVO_REGISTER(GraphicsStateCollection) {
    type.Field("variants", &GraphicsStateCollection::variants);
}

ORVO_REGISTER(PlatformGraphicsStateEntry) {
    type.Field("platform", &PlatformGraphicsStateEntry::platform)
        .Field("collection", &PlatformGraphicsStateEntry::collection);
}

ORVO_REGISTER(ShaderRuntimeWarmupPSO) {
    type.Field("fallbackCollection", &ShaderRuntimeWarmupPSO::_fallbackCollection)
        .Field("perPlatformCollections", &ShaderRuntimeWarmupPSO::_perPlatformCollections)
        .Field("useProgressiveWarmup", &ShaderRuntimeWarmupPSO::_useProgressiveWarmup)
        .Field("statesPerFrame", &ShaderRuntimeWarmupPSO::_statesPerFrame);
}

GraphicsStateWarmupJob::GraphicsStateWarmupJob(std::shared_ptr<GraphicsStateCollection> collection,
                                               int perFrame)
    : _collection(std::move(collection)), _perFrame(perFrame) {}

// Callers move the cursor before this runs, so a failed variant is counted and not retried.
void GraphicsStateWarmupJob::CompileOne(const ShaderVariant& variant) {
    std::shared_ptr<Shader> shader = Shader::Find(variant.shader);
    GraphicsDevice* device = GraphicsDevice::Current();
    if (!shader) {
        Log::Warning("render", "Shader warm-up: there is no shader \"{}\"", variant.shader);
        ++_failed;
        return;
    }
    // Without a graphics device there is nothing to compile: the variant counts as done.
    if (device != nullptr &&
        !device->WarmUp(*shader, std::set<std::string>(variant.keywords.begin(), variant.keywords.end()))) {
        ++_failed;
        return;
    }
    ++_compiled;
}

bool GraphicsStateWarmupJob::Step() {
    // A perFrame of 0 or less makes the whole collection one batch. With 10 variants and perFrame
    // 4, successive calls compile 4, 4 and 2, and the third returns true.
    std::size_t batch = _perFrame > 0 ? static_cast<std::size_t>(_perFrame) : _collection->variants.size();
    for (std::size_t i = 0; i < batch && !IsCompleted(); ++i)
        CompileOne(_collection->variants[_next++]);
    return IsCompleted();
}

void GraphicsStateWarmupJob::Complete() {
    while (!IsCompleted())
        CompileOne(_collection->variants[_next++]);
}

std::string ShaderRuntimeWarmupPSO::RunningPlatform() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
    return "IPhonePlayer";
#else
    return "Linux";
#endif
}

void ShaderRuntimeWarmupPSO::Awake() {
    const std::string platform = RunningPlatform();
    _activeCollection = nullptr;
    // The first matching entry wins. An entry without a collection is passed over, so a later one
    // for the same platform can still match.
    for (const PlatformGraphicsStateEntry& entry : _perPlatformCollections) {
        if (entry.collection && entry.platform == platform) {
            _activeCollection = entry.collection;
            break;
        }
    }
    if (!_activeCollection)
        _activeCollection = _fallbackCollection;
    // A matching but empty collection does not lead to the fallback; it disables the component.
    if (!_activeCollection || _activeCollection->IsEmpty())
        SetEnabled(false);
}

void ShaderRuntimeWarmupPSO::Start() {
    if (!_activeCollection)
        return;
    // The job reads 0 as "all at once", so progressive mode raises a count of 0 or less to 1.
    _warmupJob = std::make_unique<GraphicsStateWarmupJob>(
        _activeCollection, _useProgressiveWarmup ? std::max(1, _statesPerFrame) : 0);
    _started = true;
}

void ShaderRuntimeWarmupPSO::Update() {
    if (_started && _warmupJob && _warmupJob->Step()) {
        _warmupJob->Complete();
        SetEnabled(false);
    }
}

void ShaderRuntimeWarmupPSO::OnDestroy() {
    if (_started && _warmupJob)
        _warmupJob->Complete();
}

}  // namespace orvo
