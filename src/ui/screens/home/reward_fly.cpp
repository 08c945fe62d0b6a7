#include "ui/screens/home/reward_fly.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_image.h"
#include "foundation/blackboard/blackboard.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/character_configs.h"
#include "metagame/model/configs/progression_configs.h"
#include "ui/framework/manager/ui_manager.h"

namespace orvo {

ORVO_REGISTER(UIRewardsVFXTweener) {
    type.Field("spawnDuration", &UIRewardsVFXTweener::_spawnDuration)
        .Field("duration", &UIRewardsVFXTweener::_duration)
        .Field("delay", &UIRewardsVFXTweener::_delay)
        .Field("iconSize", &UIRewardsVFXTweener::_iconSize);
}
ORVO_REGISTER(UIRewardsAnimationController) {
    type.Field("animationOriginPoint", &UIRewardsAnimationController::_animationOriginPoint)
        .Field("vfxTweener", &UIRewardsAnimationController::_vfxTweener);
}

namespace {

constexpr float kPi = 3.14159265358979f;

Blackboard* UiBlackboard() {
    Ref<UIManager> manager = UIManager::Instance();
    return manager ? &manager->GetBlackboard() : nullptr;
}

float EaseInCubic(float t) {
    return t * t * t;
}

/// The canvas point of a rectangle's centre and its size on the canvas.
glm::vec2 CentreOf(const RectTransform& rect) {
    const UiRect r = UiGeometry::CanvasRect(rect);
    return r.position + r.size * 0.5f;
}

}  // namespace

glm::vec2 FlightPosition(glm::vec2 start, glm::vec2 end, float p, const CustomMotionOptions& options) {
    const glm::vec2 d = end - start;
    const float w = p + options.TimeWarpAmplitude * std::sin(kPi * options.TimeWarpPhase * p);
    const float g =
        options.Amplitude * std::sin(kPi * w) * std::sin(kPi * static_cast<float>(options.Phase) * w);
    const glm::vec2 sideways(d.y, -d.x);  // the flight's direction crossed with the screen's normal
    return start + d * w + sideways * g;
}

void UIRewardsVFXTweener::Initialize() {
    if (!_pool.empty())
        return;
    Scene* scene = GetSceneObject().GetScene();
    if (scene == nullptr)
        return;
    for (int i = 0; i < kSpawnAmount; ++i) {
        Ref<SceneObject> icon = scene->CreateObject("FlyingIcon", &GetSceneObject());
        auto& rect = icon->AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = glm::vec2(0);
        rect.sizeDelta = _iconSize;
        auto& image = icon->AddComponent<UiImage>();
        image.raycastTarget = false;
        icon->SetActive(false);
        _pool.push_back(icon);
    }
    _active.reserve(kSpawnAmount);
}

void UIRewardsVFXTweener::SetAssetIcon(const std::string& spriteName) {
    if (!spriteName.empty())
        _assetName = spriteName;
}

void UIRewardsVFXTweener::StartTweening(RectTransform* source, RectTransform* target) {
    _source = Ref<RectTransform>(source);
    _target = Ref<RectTransform>(target);
    _spawnTimer = 0;
    _amountSpawned = 0;
    _isTweening = true;
}

Ref<SceneObject> UIRewardsVFXTweener::TakeIcon() {
    for (const Ref<SceneObject>& icon : _pool)
        if (icon && !icon->IsActiveSelf())
            return icon;
    return {};
}

void UIRewardsVFXTweener::ReleaseIcon(const Ref<SceneObject>& icon) {
    if (icon)
        icon->SetActive(false);
}

void UIRewardsVFXTweener::Stop() {
    _isTweening = false;
    _spawnTimer = 0;
    _amountSpawned = 0;
    for (const Flight& flight : _active)
        ReleaseIcon(flight.icon);
    _active.clear();
}

void UIRewardsVFXTweener::OnDisable() {
    Stop();
}

void UIRewardsVFXTweener::Update() {
    if (!_isTweening)
        return;
    if (!_source || !_target) {
        Stop();
        return;
    }
    const float dt = Clock::Main().DeltaTime();
    _spawnTimer += dt;
    const int due = _spawnDuration > 0
                        ? static_cast<int>(kSpawnAmount * std::clamp(_spawnTimer / _spawnDuration, 0.f, 1.f))
                        : kSpawnAmount;
    // The flight is laid out in this object's rectangle, which covers the canvas from its origin.
    const glm::vec2 start = CentreOf(*_source), end = CentreOf(*_target);
    Random& random = Random::Main();
    for (; _amountSpawned < due; ++_amountSpawned) {
        Ref<SceneObject> icon = TakeIcon();
        if (!icon)
            break;
        Flight flight{icon, 0, start, end, {}};
        const RandomizationOptions& r = _randomizationSettings;
        flight.options.Id = static_cast<std::int32_t>(_active.size());
        flight.options.Amplitude = random.Range(r.MinAmplitude, r.MaxAmplitude);
        flight.options.Phase = random.Range(r.MinPhase, r.MaxPhase);
        flight.options.TimeWarpAmplitude = random.Range(r.MinTimeWarpAmplitude, r.MaxTimeWarpAmplitude);
        flight.options.TimeWarpPhase =
            static_cast<float>(random.Range(r.MinTimeWarpPhase, r.MaxTimeWarpPhase));
        if (auto* image = icon->GetComponent<UiImage>())
            image->SetSpriteName(_assetName);
        icon->SetActive(true);
        _active.push_back(flight);
    }
    const glm::vec2 sourceSize = UiGeometry::CanvasRect(*_source).size,
                    targetSize = UiGeometry::CanvasRect(*_target).size;
    for (std::size_t i = 0; i < _active.size();) {
        Flight& flight = _active[i];
        flight.timer += dt;
        const float moving = std::clamp((flight.timer - _delay) / _duration, 0.f, 1.f);
        if (auto* rect = flight.icon ? flight.icon->GetComponent<RectTransform>() : nullptr) {
            rect->anchoredPosition =
                FlightPosition(flight.start, flight.end, EaseInCubic(moving), flight.options);
            const float grow = std::clamp(flight.timer / _duration, 0.f, 1.f);
            const glm::vec2 from = glm::min(sourceSize, _iconSize * 1.5f),
                            to = glm::min(targetSize, _iconSize);
            rect->sizeDelta = from + (to - from) * grow;
        }
        if (flight.timer >= _duration + _delay) {
            ReleaseIcon(flight.icon);
            _active.erase(_active.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
    if (_active.empty() && _spawnTimer > _spawnDuration) {
        _isTweening = false;
        _spawnTimer = 0;
        _amountSpawned = 0;
        _onTweenEnded.Invoke();
    }
}

void UIRewardsAnimationController::Initialize(IDataModel* dataModel) {
    _dataModel = dataModel;
    if (_vfxTweener)
        _vfxTweener->Initialize();
}

std::string UIRewardsAnimationController::TargetKeyOf(const std::string& rewardId,
                                                      const IDataModel* dataModel) {
    if (rewardId.find("Emote") != std::string::npos || rewardId.find("Skin") != std::string::npos)
        return {};
    if (rewardId == "Coin")
        return "HUDCoinIconTransform";
    if (rewardId == "Gem")
        return "HUDGemIconTransform";
    if (rewardId == "Xp")
        return "HUDXpIconTransform";
    if (dataModel == nullptr)
        return {};
    try {
        std::shared_ptr<IConfigEntity> entity = dataModel->Configs().GetEntity(rewardId);
        if (std::dynamic_pointer_cast<CharacterConfig>(entity) ||
            std::dynamic_pointer_cast<CharacterShardsConfig>(entity))
            return "HUDCollectionIconTransform";
    } catch (const std::exception&) {
        // An id the configuration lacks has no counter: it is skipped like any other.
    }
    return {};
}

void UIRewardsAnimationController::OnEnable() {
    if (_vfxTweener)
        _tweenEnded = _vfxTweener->OnTweenEnded().Subscribe([this] { OnTweeningFinished(); });
    Blackboard* board = UiBlackboard();
    std::vector<Item> rewards;
    if (board != nullptr && board->TryGetValue(RewardListToAnimateKey, rewards) && !rewards.empty()) {
        _rewards = std::move(rewards);
        _index = 0;
        AnimateRewards();
    }
}

void UIRewardsAnimationController::OnDisable() {
    _rewards.clear();
    _index = 0;
    if (Blackboard* board = UiBlackboard())
        board->Remove(RewardListToAnimateKey);
    _tweenEnded.Dispose();
    if (_vfxTweener)
        _vfxTweener->Stop();
}

bool UIRewardsAnimationController::TryToSetupBlackboardForReward(const std::string& rewardId) {
    const std::string key = TargetKeyOf(rewardId, _dataModel);
    Blackboard* board = UiBlackboard();
    Ref<SceneObject> target;
    if (key.empty() || board == nullptr || !board->TryGetValue(key, target) || !target)
        return false;
    board->SetValue(TargetImageTransformKey, target);
    return true;
}

void UIRewardsAnimationController::AnimateRewards() {
    for (; _index < static_cast<int>(_rewards.size()); ++_index) {
        const Item& item = _rewards[static_cast<std::size_t>(_index)];
        if (!TryToSetupBlackboardForReward(item.Id) || !_vfxTweener || !_animationOriginPoint) {
            Log::Warning("Rewards", "[Rewards Flow] Skipping not supported reward: {}", item.Id);
            continue;
        }
        Ref<SceneObject> target;
        UiBlackboard()->TryGetValue(TargetImageTransformKey, target);
        auto* targetRect = target->GetComponent<RectTransform>();
        _vfxTweener->SetAssetIcon(item.Id == "Xp" ? "Icon_XP" : "Icon_" + item.Id + "_1");
        _vfxTweener->StartTweening(_animationOriginPoint.Get(), targetRect);
        UiBlackboard()->SetValue(RewardAnimationDurationKey,
                                 std::pair<std::string, float>(item.Id, _vfxTweener->Duration()));
        _rewardAnimationStarted.Invoke(item.Id);
        return;
    }
}

void UIRewardsAnimationController::OnTweeningFinished() {
    ++_index;
    if (_index < static_cast<int>(_rewards.size()))
        AnimateRewards();
}

}  // namespace orvo
