// Compiles a recorded collection of shader variants before they are needed, all at once or a number per
// frame. On GL ES there are no pipeline-state objects: each variant's GL program is compiled and linked.
#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"

namespace orvo {

struct ShaderVariant {
    std::string shader;                 // a registered shader's name ("Orvo/Lit", "shaders/grass")
    std::vector<std::string> keywords;  // enabled keywords

    ORVO_STRUCT(ShaderVariant)
};

/// The recorded variants of one platform: a settings asset.
class GraphicsStateCollection : public Object {
public:
    std::vector<ShaderVariant> variants;
    bool IsEmpty() const { return variants.empty(); }

    ORVO_TYPE(GraphicsStateCollection, Object);
};

struct PlatformGraphicsStateEntry {
    std::string platform;  // "Linux", "Android"
    std::shared_ptr<GraphicsStateCollection> collection;

    ORVO_STRUCT(PlatformGraphicsStateEntry)
};

/// A compile in progress: `perFrame` variants each frame (0: all at once).
class GraphicsStateWarmupJob {
public:
    GraphicsStateWarmupJob(std::shared_ptr<GraphicsStateCollection> collection, int perFrame);
    /// Compiles the next batch; true once every variant is done.
    bool Step();
    bool IsCompleted() const { return _next >= _collection->variants.size(); }
    /// Compiles whatever is left now.
    void Complete();
    std::size_t Compiled() const { return _compiled; }
    std::size_t Failed() const { return _failed; }

private:
    void CompileOne(const ShaderVariant& variant);

    std::shared_ptr<GraphicsStateCollection> _collection;
    std::size_t _next = 0;
    int _perFrame;
    std::size_t _compiled = 0;
    std::size_t _failed = 0;
};

class ShaderRuntimeWarmupPSO : public Behaviour {
public:
    /// The platform the game runs on, as the entries name it.
    static std::string RunningPlatform();

    /// What content authors; set before the object first wakes.
    void Configure(std::shared_ptr<GraphicsStateCollection> fallback,
                   std::vector<PlatformGraphicsStateEntry> entries, bool progressive, int statesPerFrame) {
        _fallbackCollection = std::move(fallback);
        _perPlatformCollections = std::move(entries);
        _useProgressiveWarmup = progressive;
        _statesPerFrame = statesPerFrame;
    }

    const std::shared_ptr<GraphicsStateCollection>& ActiveCollection() const { return _activeCollection; }
    bool Started() const { return _started; }
    const GraphicsStateWarmupJob* Job() const { return _warmupJob.get(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::shared_ptr<GraphicsStateCollection> _fallbackCollection;
    std::vector<PlatformGraphicsStateEntry> _perPlatformCollections;
    bool _useProgressiveWarmup = true;
    int _statesPerFrame = 64;
    std::shared_ptr<GraphicsStateCollection> _activeCollection;
    std::unique_ptr<GraphicsStateWarmupJob> _warmupJob;
    bool _started = false;

    ORVO_TYPE(ShaderRuntimeWarmupPSO, Behaviour);
};

}  // namespace orvo
