// Coin and gem icons that fly from a point of the shop to the currency bar after a store purchase: a few
// copies of one icon leave one after another over the spawn time and each takes the flight time.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class Tween;
class UIIcon;

class ShopIconFlight : public Behaviour {
public:
    /// Makes the pool of icons from the template.
    void Initialize();
    /// The icon the next flight shows; an empty name is ignored.
    void SetAssetIcon(const std::string& assetName);
    /// Restarts the flight from `source` to `target` (both rectangles on the canvas).
    void StartTweening(const SceneObject& source, const SceneObject& target);
    void Stop();
    bool IsFlying() const { return _flying; }
    /// Spawn time plus flight time, in seconds.
    float Duration() const { return _spawnDuration + _flightDuration; }
    Event<>& OnTweenEnded() { return _tweenEnded; }

    Ref<UIIcon> _iconTemplate;
    int _poolSize = 20;
    int _iconsPerFlight = 8;
    float _spawnDuration = 0.5f;
    float _flightDuration = 1.0f;

protected:
    void OnDestroy() override;

private:
    std::vector<Ref<UIIcon>> _pool;
    std::vector<std::shared_ptr<Tween>> _tweens;
    std::string _assetName;
    int _landed = 0;
    bool _flying = false;
    Event<> _tweenEnded;
    ORVO_TYPE(ShopIconFlight, Behaviour);
};

}  // namespace orvo
