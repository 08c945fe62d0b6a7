// Freshly collected coins, gems and XP flying from the home screen to their counters: for each reward in
// turn a burst of icons, each on its own wavy path, growing or shrinking to the counter's icon, while the
// counter is told how long the flight lasts. Rewards without a counter are skipped.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "metagame/model/data/meta_records.h"

namespace orvo {

class IDataModel;
class RectTransform;
class UiImage;

/// The path parameters of one flying icon.
struct CustomMotionOptions {
    std::int32_t Id = 0;
    float Amplitude = 0.1f;
    std::int32_t Phase = 1;
    float TimeWarpAmplitude = 0.2f;
    float TimeWarpPhase = 1;
};

/// Where an icon is at eased progress `p` (0 to 1) from `start` to `end`: along the line with a sideways
/// sway that is zero at both ends.
glm::vec2 FlightPosition(glm::vec2 start, glm::vec2 end, float p, const CustomMotionOptions& options);

/// Spawns, moves, resizes and recycles the icons of one burst.
class UIRewardsVFXTweener : public Behaviour {
public:
    static constexpr int kSpawnAmount = 20;

    struct RandomizationOptions {
        float MinAmplitude = 0.01f, MaxAmplitude = 0.2f;
        std::int32_t MinPhase = 1, MaxPhase = 5;
        float MinTimeWarpAmplitude = 0.1f, MaxTimeWarpAmplitude = 0.3f;
        std::int32_t MinTimeWarpPhase = 0, MaxTimeWarpPhase = 3;
    };

    /// Makes the pool of icons once.
    void Initialize();
    void StartTweening(RectTransform* source, RectTransform* target);
    /// Ignored when empty.
    void SetAssetIcon(const std::string& spriteName);
    float Duration() const { return _duration + _spawnDuration; }
    /// Aborts the burst, every icon back in the pool, with no end event.
    void Stop();
    bool IsTweening() const { return _isTweening; }
    int ActiveIcons() const { return static_cast<int>(_active.size()); }
    int Spawned() const { return _amountSpawned; }
    Event<>& OnTweenEnded() { return _onTweenEnded; }

    float _spawnDuration = 0.5f;
    float _duration = 1.0f;
    float _delay = 0;
    RandomizationOptions _randomizationSettings;
    glm::vec2 _iconSize{48, 48};

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct Flight {
        Ref<SceneObject> icon;
        float timer = 0;
        glm::vec2 start{0}, end{0};
        CustomMotionOptions options;
    };
    Ref<SceneObject> TakeIcon();
    void ReleaseIcon(const Ref<SceneObject>& icon);

    std::vector<Ref<SceneObject>> _pool;
    std::vector<Flight> _active;
    Ref<RectTransform> _source, _target;
    std::string _assetName = "Icon_Coin_1";
    bool _isTweening = false;
    float _spawnTimer = 0;
    int _amountSpawned = 0;
    Event<> _onTweenEnded;
    ORVO_TYPE(UIRewardsVFXTweener, Behaviour);
};

/// Walks the list the rewards screen left on the blackboard when the home screen shows, one burst per
/// reward that has a counter.
class UIRewardsAnimationController : public Behaviour {
public:
    static constexpr const char* RewardListToAnimateKey = "RewardsListToAnimate";
    static constexpr const char* TargetImageTransformKey = "VFXTweenTargetImage";
    static constexpr const char* RewardAnimationDurationKey = "RewardAnimationDuration";

    void Initialize(IDataModel* dataModel);
    /// The blackboard key of the counter a reward flies to; empty when it has none.
    static std::string TargetKeyOf(const std::string& rewardId, const IDataModel* dataModel);
    Event<const std::string&>& RewardAnimationStarted() { return _rewardAnimationStarted; }
    /// The rewards still to fly, this one included.
    bool IsAnimating() const { return _index < static_cast<int>(_rewards.size()); }

    Ref<RectTransform> _animationOriginPoint;
    Ref<UIRewardsVFXTweener> _vfxTweener;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void AnimateRewards();
    bool TryToSetupBlackboardForReward(const std::string& rewardId);
    void OnTweeningFinished();

    IDataModel* _dataModel = nullptr;
    std::vector<Item> _rewards;
    int _index = 0;
    Disposable _tweenEnded;
    Event<const std::string&> _rewardAnimationStarted;
    ORVO_TYPE(UIRewardsAnimationController, Behaviour);
};

}  // namespace orvo
