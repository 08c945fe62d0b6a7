// A burst of small reward icons flying from one rectangle of the canvas to another: 20 copies of an icon
// template leave the source over the spawn time, each on its own wavy path eased over the flight time,
// growing or shrinking from the source's size to the target's. The icons come from the object pool and go
// back to it as they land; the end event comes once the last has landed. The home screen's reward flights
// and the shop's purchase flights both use it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace orvo {

template <typename T>
class ObjectPool;
class RectTransform;
class UIIcon;

/// The path parameters of one flying icon.
struct CustomMotionOptions {
    std::int32_t Id = 0;
    float Amplitude = 0.1f;
    std::int32_t Phase = 1;
    float TimeWarpAmplitude = 0.2f;
    float TimeWarpPhase = 1;
};

/// Where an icon is at eased progress `p` (0 to 1) from `start` to `end`: along the line, warped in time,
/// with a sideways sway that is zero at both ends and grows with the flight's length.
glm::vec2 FlightPosition(glm::vec2 start, glm::vec2 end, float p, const CustomMotionOptions& options);

class UIRewardsVFXTweener : public Behaviour {
public:
    static constexpr int _spawnAmount = 20;

    /// The ranges each icon's path parameters are drawn from (phases: the upper end excluded).
    struct CustomMotionRandomizationOptions {
        float MinAmplitude = 0.01f, MaxAmplitude = 0.2f;
        std::int32_t MinPhase = 1, MaxPhase = 5;
        float MinTimeWarpAmplitude = 0.1f, MaxTimeWarpAmplitude = 0.3f;
        std::int32_t MinTimeWarpPhase = 0, MaxTimeWarpPhase = 3;
        ORVO_STRUCT(CustomMotionRandomizationOptions)
    };

    /// Makes the lists of icons in flight and warms the pool with 20 copies of the icon template; once.
    void Initialize();
    /// Restarts the burst from `sourceImage` to `targetImage`.
    void StartTweening(RectTransform* sourceImage, RectTransform* targetImage);
    /// The icon asset of the flying icons; an empty name is ignored.
    void SetAssetIcon(const std::string& assetName);
    /// The whole burst's seconds: spawning and one flight.
    float Duration() const { return _duration + _spawnDuration; }
    /// Aborts the burst, every icon back in the pool, with no end event.
    void Stop();
    Event<>& OnTweenEnded() { return _onTweenEnded; }

    bool IsTweening() const { return _isTweening; }
    int ActiveIcons() const { return static_cast<int>(_activeSprites.size()); }
    int Spawned() const { return _amountSpawned; }
    const std::vector<Ref<UIIcon>>& ActiveSprites() const { return _activeSprites; }
    const std::string& AssetName() const { return _assetName; }

    // Authored on the template.
    Ref<UIIcon> _uiIconPrefab;  // a content template, never in a scene
    float _spawnDuration = 0.5f;
    float _duration = 1.0f;
    float _delay = 0;
    Ease _ease = Ease::InCubic;
    CustomMotionRandomizationOptions _randomizationSettings;

    UIRewardsVFXTweener();
    ~UIRewardsVFXTweener() override;

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// A pooled copy of the icon template under this object, active; null without a template.
    Ref<UIIcon> TakeIcon();
    void ReleaseIcon(const Ref<UIIcon>& icon);
    void SpawnIcon(RectTransform& source, glm::vec2 start, glm::vec2 end);
    void RemoveAt(std::size_t index);
    std::shared_ptr<SceneObject> Template() const;

    bool _isTweening = true;
    Ref<RectTransform> _source, _target;
    bool _listsCreated = false;
    std::vector<float> _activeSpriteTimers;
    std::vector<Ref<UIIcon>> _activeSprites;
    std::vector<Tween::Handle> _activeMotionHandles;
    float _spawnTimer = 0;
    int _amountSpawned = 0;
    std::string _assetName;
    /// The icons when the scene holds no pool manager.
    std::unique_ptr<ObjectPool<std::shared_ptr<SceneObject>>> _ownPool;
    Event<> _onTweenEnded;
    ORVO_TYPE(UIRewardsVFXTweener, Behaviour);
};

}  // namespace orvo
