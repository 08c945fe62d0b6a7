/*
 * Runs a burst frame by frame: StartTweening only records the two rectangles and zeroes the
 * counters, and Update then spawns icons, resizes them and gives them back. Update does not move
 * them: a tween made in SpawnIcon carries each icon along FlightPosition, while a separate timer
 * decides its size and landing. The icon, timer and tween of one flight sit at the same index of
 * three lists, so a change to one list must be made to all three. Initialize has to run before a
 * burst, or Update drops it.
 */
#include "ui/screens/home/reward_vfx_tweener.h"

#include <algorithm>
#include <cmath>

#include "assets/pool/object_pool.h"
#include "assets/pool/pool_manager.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/object_copy.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_icon.h"

namespace orvo {

ORVO_REGISTER(UIRewardsVFXTweener::CustomMotionRandomizationOptions) {
    using Options = UIRewardsVFXTweener::CustomMotionRandomizationOptions;
    type.Field("MinAmplitude", &Options::MinAmplitude)
        .Field("MaxAmplitude", &Options::MaxAmplitude)
        .Field("MinPhase", &Options::MinPhase)
        .Field("MaxPhase", &Options::MaxPhase)
        .Field("MinTimeWarpAmplitude", &Options::MinTimeWarpAmplitude)
        .Field("MaxTimeWarpAmplitude", &Options::MaxTimeWarpAmplitude)
        .Field("MinTimeWarpPhase", &Options::MinTimeWarpPhase)
        .Field("MaxTimeWarpPhase", &Options::MaxTimeWarpPhase);
}
ORVO_REGISTER(UIRewardsVFXTweener) {
    type.Field("uiIconPrefab", &UIRewardsVFXTweener::_uiIconPrefab)
        .Field("spawnDuration", &UIRewardsVFXTweener::_spawnDuration)
        .Field("duration", &UIRewardsVFXTweener::_duration)
        .Field("delay", &UIRewardsVFXTweener::_delay)
        .Field("ease", &UIRewardsVFXTweener::_ease)
        .Field("randomizationSettings", &UIRewardsVFXTweener::_randomizationSettings);
}

namespace {

constexpr float kPi = 3.14159265358979f;

/// The scale from a rectangle's own units to the canvas's.
glm::vec2 CanvasScaleOf(const RectTransform& rect) {
    return UiGeometry::CanvasSpace(rect).scale;
}

/// Moves the rectangle so that its pivot lies on `canvasPoint`.
void PlacePivotAt(RectTransform& rect, glm::vec2 canvasPoint) {
    // The canvas scale includes the rectangle's own scale, but anchoredPosition is in the parent's
    // units, so the own scale is divided out. With a canvas scale of 1 and an own scale of 0.5 the
    // parent's is 2, and an offset of 30 canvas units adds 15. A zero parent scale leaves that
    // axis where it is.
    const glm::vec2 scale = CanvasScaleOf(rect);
    const glm::vec3 own = rect.GetTransform().LocalScale();
    const glm::vec2 parentScale(own.x != 0 ? scale.x / own.x : 1, own.y != 0 ? scale.y / own.y : 1);
    const glm::vec2 offset = canvasPoint - UiGeometry::PivotPosition(rect);
    rect.anchoredPosition += glm::vec2(parentScale.x != 0 ? offset.x / parentScale.x : 0,
                                       parentScale.y != 0 ? offset.y / parentScale.y : 0);
}

/// Gives the rectangle `canvasSize` on the canvas, whatever its anchors and scale.
void SizeOnCanvas(RectTransform& rect, glm::vec2 canvasSize) {
    // The magnitude of the scale is used, so a mirrored rectangle still gets a positive size: 100
    // canvas units at a scale of -0.5 become 200 own units. A zero scale gives size 0 instead of a
    // division by zero.
    const glm::vec2 scale = CanvasScaleOf(rect);
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                   scale.x != 0 ? canvasSize.x / std::abs(scale.x) : 0);
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                   scale.y != 0 ? canvasSize.y / std::abs(scale.y) : 0);
}

}  // namespace

glm::vec2 FlightPosition(glm::vec2 start, glm::vec2 end, float p, const CustomMotionOptions& options) {
    const glm::vec2 d = end - start;
    // Whole warp phases make the sine zero at p = 0 and p = 1, so w starts at 0 and ends at 1. In
    // between w may run backwards: with amplitude 0.3 and phase 2 it is 0.55 at p = 0.25 and 0.45
    // at p = 0.75.
    const float w = p + options.TimeWarpAmplitude * std::sin(kPi * options.TimeWarpPhase * p);
    const float g =
        options.Amplitude * std::sin(kPi * w) * std::sin(kPi * static_cast<float>(options.Phase) * w);
    // This vector is as long as the flight itself, so g is a fraction of the flight's length: a g
    // of 0.05 over 400 units sways 20 units.
    const glm::vec2 sideways(d.y, -d.x);  // the flight's direction crossed with the screen's forward axis
    return start + d * w + sideways * g;
}

UIRewardsVFXTweener::UIRewardsVFXTweener() = default;
UIRewardsVFXTweener::~UIRewardsVFXTweener() = default;

std::shared_ptr<SceneObject> UIRewardsVFXTweener::Template() const {
    UIIcon* prefab = _uiIconPrefab.Get();
    return prefab != nullptr ? std::static_pointer_cast<SceneObject>(prefab->GetSceneObject().shared_from_this())
                             : nullptr;
}

void UIRewardsVFXTweener::Initialize() {
    if (_listsCreated)
        return;
    _activeSpriteTimers.reserve(_spawnAmount);
    _activeSprites.reserve(_spawnAmount);
    _activeMotionHandles.reserve(_spawnAmount);
    // Set before the template check, so that without a template a burst still runs through its
    // spawn time and raises the end event.
    _listsCreated = true;
    std::shared_ptr<SceneObject> prefab = Template();
    if (!prefab) {
        Log::Warning("ui", "{} has no icon template: its bursts show nothing", GetSceneObject().GetName());
        return;
    }
    if (Ref<PoolManager> pools = PoolManager::Instance()) {
        pools->WarmPool(prefab, _spawnAmount);
        return;
    }
    // No pool manager in this world (a screen drawn on its own): the copies wait under this object.
    auto copy = [this, weakPrefab = std::weak_ptr<SceneObject>(prefab)] {
        std::shared_ptr<SceneObject> original = weakPrefab.lock();
        std::shared_ptr<SceneObject> instance = CopyTree(*original);
        instance->SetActive(false);
        instance->SetParent(&GetSceneObject(), false);
        return instance;
    };
    _ownPool = std::make_unique<ObjectPool<std::shared_ptr<SceneObject>>>(copy, _spawnAmount);
}

void UIRewardsVFXTweener::SetAssetIcon(const std::string& assetName) {
    if (!assetName.empty())
        _assetName = assetName;
}

void UIRewardsVFXTweener::StartTweening(RectTransform* sourceImage, RectTransform* targetImage) {
    _source = Ref<RectTransform>(sourceImage);
    _target = Ref<RectTransform>(targetImage);
    // Icons still flying from an earlier burst stay in the lists and land as usual; only the spawn
    // count begins again, so more than 20 can be in flight.
    _spawnTimer = 0;
    _amountSpawned = 0;
    _isTweening = true;
}

Ref<UIIcon> UIRewardsVFXTweener::TakeIcon() {
    std::shared_ptr<SceneObject> prefab = Template();
    if (!prefab)
        return {};
    SceneObject* object = nullptr;
    if (Ref<PoolManager> pools = PoolManager::Instance()) {
        object = &pools->SpawnObject(prefab, &GetTransform());
    } else if (_ownPool) {
        std::shared_ptr<SceneObject> instance = _ownPool->GetItem();
        // A waiting copy can have been destroyed while the pool still held it; another then takes
        // its place.
        if (instance->IsDestroyed())
            instance = _ownPool->ReplaceItem(instance);
        instance->SetParent(&GetSceneObject(), false);
        instance->SetActive(true);
        object = instance.get();
    }
    return object != nullptr ? Ref<UIIcon>(object->GetComponent<UIIcon>()) : Ref<UIIcon>();
}

void UIRewardsVFXTweener::ReleaseIcon(const Ref<UIIcon>& icon) {
    UIIcon* live = icon.Get();
    if (live == nullptr)
        return;
    SceneObject& object = live->GetSceneObject();
    // Only an object the manager has out goes back to it; any other is switched off here and
    // returned to the own pool, if there is one.
    if (Ref<PoolManager> pools = PoolManager::Instance(); pools && pools->IsPooledAndInUse(object)) {
        pools->ReleaseObject(object);
        return;
    }
    object.SetActive(false);
    if (_ownPool)
        _ownPool->ReleaseItem(std::static_pointer_cast<SceneObject>(object.shared_from_this()));
}

// Later entries move down one place and keep their order, which Update relies on: icons spawned
// this frame must stay behind the older ones. The tween is killed so that it no longer moves an
// icon the pool may hand out again.
void UIRewardsVFXTweener::RemoveAt(std::size_t index) {
    const auto at = static_cast<std::ptrdiff_t>(index);
    ReleaseIcon(_activeSprites[index]);
    if (const Tween::Handle& motion = _activeMotionHandles[index])
        motion->Kill();
    _activeSprites.erase(_activeSprites.begin() + at);
    _activeSpriteTimers.erase(_activeSpriteTimers.begin() + at);
    _activeMotionHandles.erase(_activeMotionHandles.begin() + at);
}

void UIRewardsVFXTweener::Stop() {
    _isTweening = false;
    _spawnTimer = 0;
    _amountSpawned = 0;
    for (const Tween::Handle& motion : _activeMotionHandles)
        if (motion)
            motion->Kill();
    for (const Ref<UIIcon>& icon : _activeSprites)
        ReleaseIcon(icon);
    _activeSpriteTimers.clear();
    _activeSprites.clear();
    _activeMotionHandles.clear();
}

void UIRewardsVFXTweener::OnDisable() {
    Stop();
}

void UIRewardsVFXTweener::OnDestroy() {
    Stop();
    _onTweenEnded.Clear();
    Behaviour::OnDestroy();
}

void UIRewardsVFXTweener::SpawnIcon(RectTransform& source, glm::vec2 start, glm::vec2 end) {
    Ref<UIIcon> icon = TakeIcon();
    auto* rect = icon ? icon->GetSceneObject().GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr) {
        ReleaseIcon(icon);
        return;
    }
    _activeSprites.push_back(icon);
    _activeSpriteTimers.push_back(0);
    if (!_assetName.empty())
        icon->SetIconAndForget(_assetName);
    const CustomMotionRandomizationOptions& ranges = _randomizationSettings;
    Random& random = Random::Main();
    CustomMotionOptions options;
    options.Id = static_cast<std::int32_t>(_activeMotionHandles.size());
    options.Amplitude = random.Range(ranges.MinAmplitude, ranges.MaxAmplitude);
    options.Phase = random.Range(ranges.MinPhase, ranges.MaxPhase);
    options.TimeWarpAmplitude = random.Range(ranges.MinTimeWarpAmplitude, ranges.MaxTimeWarpAmplitude);
    // Drawn as a whole number, then made a float. A fraction would miss the target: a phase of 0.5
    // with amplitude 0.2 gives w = 1.2 at p = 1.
    options.TimeWarpPhase = static_cast<float>(random.Range(ranges.MinTimeWarpPhase, ranges.MaxTimeWarpPhase));
    // The icon takes the source's place and shape, then its motion carries it.
    Transform& pose = rect->GetTransform();
    pose.SetLocalRotation(source.GetTransform().LocalRotation());
    pose.SetLocalScale(source.GetTransform().LocalScale());
    rect->anchorMin = source.anchorMin;
    rect->anchorMax = source.anchorMax;
    rect->pivot = source.pivot;
    // Scale and anchors have to be in place first, as the size is worked out against them. The
    // position comes last because it is an offset from where the pivot is now.
    SizeOnCanvas(*rect, UiGeometry::CanvasRect(source).size);
    PlacePivotAt(*rect, start);
    Ref<RectTransform> moving(rect);
    // Start and end are copied, so the path stays as it was at the spawn even if the rectangles
    // move later. The icon is looked up on each step and skipped once it is gone.
    Tween::Handle motion = Tween::Float(0, 1, _duration, [moving, start, end, options](float p) {
        if (RectTransform* live = moving.Get())
            PlacePivotAt(*live, FlightPosition(start, end, p, options));
    });
    motion->SetDelay(_delay)->SetEase(_ease)->SetLink(*this);
    _activeMotionHandles.push_back(std::move(motion));
}

void UIRewardsVFXTweener::Update() {
    if (!_isTweening)
        return;
    // The flag begins true, so an object updated before Initialize comes through here and switches
    // itself off.
    if (!_listsCreated) {
        _isTweening = false;
        return;
    }
    const float dt = Clock::Main().DeltaTime();
    _spawnTimer += dt;
    // No spawn time sends the whole burst off at once.
    const int due = _spawnDuration > 0
                        ? static_cast<int>(_spawnAmount * std::clamp(_spawnTimer / _spawnDuration, 0.f, 1.f))
                        : _spawnAmount;
    RectTransform* source = _source.Get();
    RectTransform* target = _target.Get();
    if (source == nullptr || target == nullptr) {
        Stop();  // the burst ends silently
        return;
    }
    // The landing point: the target's pivot, moved by the difference of the pivots over half the target.
    const UiRect targetRect = UiGeometry::CanvasRect(*target);
    // With equal pivots this is the target's own pivot. With a target pivot of 0.5, a source pivot
    // of 0 and a target width of 100, x is 0.5 * 100 * 0.5 = 25 less than the pivot's.
    const glm::vec2 end = UiGeometry::PivotPosition(*target) - (target->pivot - source->pivot) * targetRect.size * 0.5f;
    const glm::vec2 start = UiGeometry::PivotPosition(*source);
    const std::size_t before = _activeSprites.size();
    // Makes up the difference, however long the frame was: 0.13 s into a spawn time of 0.5 s, 20 *
    // 0.26 = 5.2 gives 5 due, and with 3 already spawned two more leave.
    for (int i = _amountSpawned; i < due; ++i)
        SpawnIcon(*source, start, end);
    // Counted even when no icon could be taken, so a failed spawn is not tried again.
    _amountSpawned = due;

    // An icon's clock runs with its motion, which takes its first step next frame, and it is given back
    // one frame after its flight time, so that it is seen on the target before it goes.
    std::size_t flying = before;
    const glm::vec2 sourceSize = UiGeometry::CanvasRect(*source).size;
    // Covers only the icons from before this frame's spawns. After a removal the next icon slides
    // into place i, so i stays and the count drops.
    for (std::size_t i = 0; i < flying;) {
        // Tested before the timer advances: at 0.25 s a frame, a one-second flight reaches 1 on
        // the fourth pass and is removed on the fifth. The test also keeps a flight time of 0 from
        // reaching the division below.
        if (_activeSpriteTimers[i] >= _duration) {
            RemoveAt(i);
            --flying;
            continue;
        }
        _activeSpriteTimers[i] += dt;
        if (UIIcon* icon = _activeSprites[i].Get())
            if (auto* rect = icon->GetSceneObject().GetComponent<RectTransform>())
                SizeOnCanvas(*rect, sourceSize + (targetRect.size - sourceSize) *
                                                     std::clamp(_activeSpriteTimers[i] / _duration, 0.f, 1.f));
        ++i;
    }
    // An empty list alone is not the end: when flights are shorter than the gap between spawns,
    // the list can empty while more icons are due. Once the timer is past the spawn time, the
    // whole burst has been sent.
    if (_activeSprites.empty() && _spawnTimer > _spawnDuration) {
        _isTweening = false;
        _spawnTimer = 0;
        _amountSpawned = 0;
        _onTweenEnded.Invoke();  // last: a listener may start the next burst or hide this object
    }
}

}  // namespace orvo
