/*
 * Spins a row of image slots over a looping picture list by moving one container and, after each
 * picture height travelled, moving it back by that height while the slots take the next pictures.
 * `Initialize` must come first, since it measures the height that paces the spin. `StartScroll`
 * then runs `StepSpin` once a frame, `ScrollToItem` makes it slow down towards a target, and after
 * landing the same routine runs `StepBounce` until `ScrollCompleteEvent`. Both phases share
 * `_heightOffset`, so the bounce starts from what the spin left over. Fading has a routine of its
 * own.
 */
#include "ui/screens/match/carousel/looping_carousel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_image.h"

namespace orvo {

ORVO_REGISTER(LoopingCarousel) {
    type.Field("carouselItems", &LoopingCarousel::_carouselItems)
        .Field("carouselContainer", &LoopingCarousel::_carouselContainer)
        .Field("fadeCanvas", &LoopingCarousel::_fadeCanvas)
        .Field("scrollSpeed", &LoopingCarousel::_scrollSpeed)
        .Field("minSpeed", &LoopingCarousel::_minSpeed)
        .Field("bufferSpeed", &LoopingCarousel::_bufferSpeed)
        .Field("centerTolerance", &LoopingCarousel::_centerTolerance)
        .Field("decelerationDuration", &LoopingCarousel::_decelerationDuration)
        .Field("bounceAmplitude", &LoopingCarousel::_bounceAmplitude)
        .Field("bounceSettleSpeed", &LoopingCarousel::_bounceSettleSpeed);
}

namespace {
// Values that are not finite count as 0, because `std::clamp` would pass a NaN straight through
// into a position or alpha.
float Clamp01(float value) {
    return std::clamp(std::isfinite(value) ? value : 0.0f, 0.0f, 1.0f);
}
}  // namespace

int LoopingCarousel::Wrap(int index) const {
    const int count = SpriteCount();
    if (count == 0)
        return 0;
    // C++ keeps the sign of the dividend in `%`: with 5 pictures, 7 becomes 2, while -1 stays -1
    // and needs the added 5 to become 4.
    const int wrapped = index % count;
    return wrapped < 0 ? wrapped + count : wrapped;
}

float LoopingCarousel::ContainerY() const {
    return _carouselContainer ? _carouselContainer->anchoredPosition.y : 0.0f;
}

void LoopingCarousel::PlaceContainer(float y) {
    if (_carouselContainer)
        _carouselContainer->anchoredPosition.y = y;
}

void LoopingCarousel::Initialize(std::vector<std::shared_ptr<const Sprite>> sprites) {
    _spriteList = std::move(sprites);
    // The height comes from slot 0 alone, so the slots need equal heights. While it is 0 the spin
    // moves the container but passes no picture, and so cannot land.
    _itemHeight = 0;
    if (!_carouselItems.empty() && _carouselItems[0])
        if (auto* rect = _carouselItems[0]->GetSceneObject().GetComponent<RectTransform>())
            _itemHeight = rect->sizeDelta.y;
    // Taken from where the container stands now, so the strip must be at rest; a call during a
    // spin would make the moved position the new resting place.
    _originalHeight = ContainerY();
    _curSpriteIdx = 0;
    UpdateCarouselSprites();
}

const Sprite* LoopingCarousel::SlotSprite(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(_carouselItems.size()) || !_carouselItems[slot])
        return nullptr;
    return _carouselItems[slot]->CurrentSprite().get();
}

// Callers pass slots from 0 up, so only the upper end is checked. Any picture index will do, since
// it is wrapped here.
void LoopingCarousel::ShowInSlot(int slot, int pictureIndex) {
    if (slot >= static_cast<int>(_carouselItems.size()) || !_carouselItems[slot] || _spriteList.empty())
        return;
    _carouselItems[slot]->ShowSprite(_spriteList[static_cast<std::size_t>(Wrap(pictureIndex))]);
}

void LoopingCarousel::UpdateCarouselSprites() {
    for (int i = 0; i < static_cast<int>(_carouselItems.size()); ++i)
        ShowInSlot(i, _curSpriteIdx + i);
}

void LoopingCarousel::ForceNextCarouselSpriteToTarget() {
    ShowInSlot(0, _curSpriteIdx);
    for (int i = 0; i + 1 < static_cast<int>(_carouselItems.size()); ++i)
        ShowInSlot(i + 1, _targetSpriteIdx + i);
}

void LoopingCarousel::SetCarouselSpriteIndex(int idx) {
    if (idx < 0 || idx >= SpriteCount())
        throw std::runtime_error("index out of bounds!");
    _curSpriteIdx = idx;
    UpdateCarouselSprites();
    ShowCarousel(true);
}

void LoopingCarousel::ShowCarousel(bool show) {
    if (_carouselContainer)
        _carouselContainer->GetSceneObject().SetActive(show);
    // A fade still running would go on writing the same alpha as the new one.
    _fadeRoutine.Stop();
    if (IsActiveAndEnabled())
        _fadeRoutine = StartRoutine(FadeCarousel(show ? 1.0f : 0.0f, 1.0f));
    else if (_fadeCanvas)
        _fadeCanvas->alpha = show ? 1.0f : 0.0f;
}

Task<> LoopingCarousel::FadeCarousel(float targetAlpha, float duration) {
    // Starting from the current alpha lets a reversed fade go on without a jump: from 0.4 towards
    // 0 over one second, it is at 0.2 after half a second.
    const float start = _fadeCanvas ? _fadeCanvas->alpha : targetAlpha;
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += Clock::Main().DeltaTime();
        if (_fadeCanvas)
            _fadeCanvas->alpha = start + (targetAlpha - start) * Clamp01(elapsed / duration);
        co_await Scheduler::NextFrame();
    }
    if (_fadeCanvas)
        _fadeCanvas->alpha = targetAlpha;
    if (targetAlpha == 0 && _carouselContainer)
        _carouselContainer->GetSceneObject().SetActive(false);
}

// Leaves the current picture and offset alone, so the spin goes on from what is shown.
// `LoopingSpin` also awaits the bounce, so `_spinRoutine` stands for both phases.
void LoopingCarousel::StartScroll() {
    _isDecelerating = false;
    _forceNextSpriteToTarget = false;
    _spinRoutine.Stop();
    _spinRoutine = StartRoutine(LoopingSpin());
}

void LoopingCarousel::ScrollToItem(int idx) {
    // An index below 0 would pick pictures before the first: refused like one past the last.
    if (idx < 0 || idx >= SpriteCount())
        throw std::runtime_error("index out of bounds!");
    // Must follow `StartScroll`, which clears this flag and would turn the strip back to an
    // endless spin.
    _isDecelerating = true;
    DeacceleratingStartedEvent.Invoke();
    _decelerateTime = 0;
    _targetSpriteIdx = idx;
}

bool LoopingCarousel::StepSpin(float deltaTime) {
    float speed = _scrollSpeed;
    if (_isDecelerating) {
        _decelerateTime = std::min(_decelerateTime + deltaTime, _decelerationDuration);
        // Falls in a straight line with time: with the defaults the speed is 5150 after 1 s, and
        // drops to the buffer speed of 500 after about 1.96 s. Only from then on can the strip
        // land.
        speed = _scrollSpeed + (_minSpeed - _scrollSpeed) * Clamp01(_decelerateTime / _decelerationDuration);
    }
    _heightOffset -= speed * deltaTime;
    // A frame longer than one picture's travel steps through every picture it passed, landing included, so
    // that the strip never falls behind its pictures.
    while (_itemHeight > 0 && std::abs(_heightOffset) >= _itemHeight && !_spriteList.empty()) {
        _curSpriteIdx = Wrap(_curSpriteIdx + 1);
        // Moving back one height while each slot takes its neighbour's picture looks like unbroken
        // motion. With a height of 400, an offset of -1000 takes two steps, leaving -200 and a
        // picture index two further on.
        _heightOffset += _itemHeight;
        if (!_isDecelerating || speed > _bufferSpeed) {
            UpdateCarouselSprites();
        } else if (_curSpriteIdx == _targetSpriteIdx || _forceNextSpriteToTarget) {
            // On a forced landing slot 1 already showed the target, and it now passes to slot 0 as
            // the strip moves back one height. The index is then set to the target, because the
            // count had gone on to another picture.
            ShowInSlot(0, _targetSpriteIdx);
            _curSpriteIdx = _targetSpriteIdx;
            BounceStartedEvent.Invoke();
            BeginBounce(speed);
            return false;  // the container stays where it is this frame
        } else if (_curSpriteIdx == Wrap(_targetSpriteIdx + 1)) {
            UpdateCarouselSprites();  // one past the target: another whole loop
        } else {
            // Brings the target in next instead of waiting for the list to reach it. With 8
            // pictures, target 2 and current 5, the first three slots show 5, 2 and 3, and the
            // next step lands on 2.
            ForceNextCarouselSpriteToTarget();
            _forceNextSpriteToTarget = true;
        }
    }
    PlaceContainer(_originalHeight + _heightOffset);
    return true;
}

Task<> LoopingCarousel::LoopingSpin() {
    while (StepSpin(Clock::Main().DeltaTime()))
        co_await Scheduler::NextFrame();
    co_await BounceIntoPlace();
}

// Scales the bounce to the landing speed, with a floor of 2 for overshoot and settle rate. A speed
// of 5000 at the default settings gives an overshoot of 10, a settle rate of 5 and a frequency of
// 8.5; a landing at 300 gives 2, 2 and 5.21.
void LoopingCarousel::BeginBounce(float finalScrollSpeed) {
    const float v = finalScrollSpeed * 0.002f;
    _overshoot = v < 2 ? 2.0f : std::min(v, _bounceAmplitude);
    const float w = finalScrollSpeed * 0.001f;
    _settleRate = w < 2 ? 2.0f : std::min(w, _bounceSettleSpeed);
    const float ratio = _scrollSpeed != 0 ? finalScrollSpeed / _scrollSpeed : 0.0f;
    _frequency = 5 + 7 * Clamp01(ratio);
    _bounceTime = 0;
}

bool LoopingCarousel::StepBounce(float deltaTime) {
    // Tested before moving, so the strip comes to rest one step after the swing has died down. The
    // offset shrinks by the same shares as the overshoot, so the final snap to the resting height
    // is small: from an overshoot of 2, at most a twentieth of the starting offset is left.
    if (std::abs(_overshoot) <= 0.1f) {
        _heightOffset = 0;
        PlaceContainer(_originalHeight);
        ScrollCompleteEvent.Invoke();
        return false;
    }
    _bounceTime += deltaTime;
    // The share removed grows with time and reaches 1 after 1 / `_settleRate` seconds, half a
    // second at a rate of 2, which puts an end to the bounce.
    const float t = Clamp01(_bounceTime * _settleRate);
    _overshoot -= _overshoot * t;
    _heightOffset -= _heightOffset * t;
    PlaceContainer(_heightOffset + _originalHeight - _overshoot * std::sin(_bounceTime * _frequency));
    return true;
}

Task<> LoopingCarousel::BounceIntoPlace() {
    while (StepBounce(Clock::Main().DeltaTime()))
        co_await Scheduler::NextFrame();
}

void LoopingCarousel::OnDestroy() {
    ScrollCompleteEvent.Clear();
    BounceStartedEvent.Clear();
    DeacceleratingStartedEvent.Clear();
}

}  // namespace orvo
