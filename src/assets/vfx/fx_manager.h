// Plays every visual effect by key: loads each key's template at boot, pools its instances, keeps the live
// instances of each key, and takes them back at once, after a delay, or all together. A small blackboard
// hands parameters to the next instance of a key.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "assets/vfx/effect_template_source.h"
#include "assets/vfx/fx_key.h"
#include "assets/vfx/vfx_parameters.h"
#include "foundation/singletons/mono_singleton.h"

namespace orvo {

class Blackboard;
class Camera;
class SceneObject;
class VFXComponent;

class FXManager : public MonoSingleton<FXManager> {
public:
    /// Loads every key's template (all loads started before the first is awaited) and warms its pool to
    /// the effect's PoolSize, in key order. Fails at the first key whose load fails, naming it.
    Task<> Initialize();

    VFXComponent& PlayVfx(FXKey key, Transform* parent);
    VFXComponent& PlayVfx(FXKey key, Transform* parent, Transform* particleTarget);
    VFXComponent& PlayVfx(FXKey key, glm::vec3 position);
    VFXComponent& PlayVfx(FXKey key, glm::vec3 position, glm::quat rotation);
    VFXComponent& PlayVfxHelper(FXKey key, Transform* parent, std::optional<glm::vec3> position,
                                std::optional<glm::quat> rotation, Transform* particleTarget);

    /// Clears its trails and parks the instance in its pool; null is ignored.
    void ReleaseVFXComponent(VFXComponent* component);
    /// After `delay` seconds of game time, releases the instance if it is still live from this spawn.
    void ReleaseVFXComponentDelayed(VFXComponent* component, float delay);
    void ReleaseAllInUseVfx();
    void OnVfxComponentSpawned(VFXComponent& component);

    /// Stores the pairs under the key's name unless an entry is already there: the first set wins.
    void SetVfxBlackboardParameters(FXKey key, VfxParameters parameters);
    void ClearVfxBlackboardParameters(FXKey key);

    static glm::vec3 GetScreenBottomLeftWorld(const Camera& camera, glm::vec3 centre);
    static glm::vec3 GetScreenBottomRightWorld(const Camera& camera, glm::vec3 centre);

    Blackboard& GetBlackboard();
    /// The live instances of a key, oldest first; empty for a key not yet loaded.
    std::vector<VFXComponent*> InUse(FXKey key) const;
    /// The key's template, or null before Initialize reached it.
    std::shared_ptr<SceneObject> Template(FXKey key) const;
    bool IsLoaded(FXKey key) const { return _templates.count(key) != 0; }

    /// Where templates come from; the asset facade by default.
    void SetTemplateSource(std::shared_ptr<IEffectTemplateSource> source) { _source = std::move(source); }

protected:
    void Awake() override;

private:
    Task<> ReleaseAfter(Ref<VFXComponent> component, std::uint64_t generation, float delay);
    bool IsLive(const VFXComponent& component) const;
    const std::shared_ptr<SceneObject>& TemplateOrThrow(FXKey key) const;
    static VFXComponent& EffectOf(SceneObject& instance, FXKey key);
    static std::shared_ptr<IEffectTemplateSource> DefaultTemplateSource();

    std::shared_ptr<Blackboard> _blackboard;
    std::map<FXKey, std::vector<Ref<VFXComponent>>> _inUseVfxDict;
    std::map<FXKey, std::shared_ptr<SceneObject>> _templates;
    std::shared_ptr<IEffectTemplateSource> _source;

    ORVO_TYPE(FXManager, MonoSingleton<FXManager>);
};

}  // namespace orvo
