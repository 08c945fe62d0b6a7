// The slot-machine strip of pitch pictures the match search shows: a fixed set of image slots moved each
// frame and refilled from a looping list of pictures. It spins fast while the search runs, slows down when
// told where to land, lands exactly on that picture and settles with a damped bounce. With k pictures,
// picture n is the list's entry n modulo k.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class CanvasGroup;
class RectTransform;
class Sprite;
class UiImage;

class LoopingCarousel : public Behaviour {
public:
    /// Keeps the pictures and fills the slots from picture 0.
    void Initialize(std::vector<std::shared_ptr<const Sprite>> sprites);
    /// Throws "index out of bounds!" for an index outside the pictures; shows the strip on that picture.
    void SetCarouselSpriteIndex(int idx);
    /// Shows or hides the strip at once and fades it in or out over a second.
    void ShowCarousel(bool show);
    void StartScroll();
    /// Starts slowing down towards picture `idx`; throws "index out of bounds!" outside the pictures.
    void ScrollToItem(int idx);
    /// Slot i shows picture current + i.
    void UpdateCarouselSprites();
    /// Slot 0 keeps the current picture, the slots after it the target and the pictures after it.
    void ForceNextCarouselSpriteToTarget();

    /// One frame of the spin; false once it has handed over to the bounce.
    bool StepSpin(float deltaTime);
    /// One frame of the bounce; false once it has settled.
    bool StepBounce(float deltaTime);
    /// Starts the bounce from the speed the strip had when it landed.
    void BeginBounce(float finalScrollSpeed);

    int CurrentSpriteIndex() const { return _curSpriteIdx; }
    int TargetSpriteIndex() const { return _targetSpriteIdx; }
    bool IsDecelerating() const { return _isDecelerating; }
    float HeightOffset() const { return _heightOffset; }
    int SpriteCount() const { return static_cast<int>(_spriteList.size()); }
    /// The picture slot `slot` shows now; null when there is none.
    const Sprite* SlotSprite(int slot) const;
    /// The bounce's overshoot, settle rate and frequency as it began.
    float BounceOvershoot() const { return _overshoot; }
    float BounceSettleRate() const { return _settleRate; }
    float BounceFrequency() const { return _frequency; }

    Event<> ScrollCompleteEvent;
    Event<> BounceStartedEvent;
    Event<> DeacceleratingStartedEvent;

    // Authored.
    std::vector<Ref<UiImage>> _carouselItems;  // slot 0 lands
    Ref<RectTransform> _carouselContainer;
    Ref<CanvasGroup> _fadeCanvas;
    float _scrollSpeed = 10000;
    float _minSpeed = 300;
    float _bufferSpeed = 500;
    float _centerTolerance = 15;
    float _decelerationDuration = 2;
    float _bounceAmplitude = 15;
    float _bounceSettleSpeed = 15;

protected:
    void OnDestroy() override;

private:
    Task<> FadeCarousel(float targetAlpha, float duration);
    Task<> LoopingSpin();
    Task<> BounceIntoPlace();
    void ShowInSlot(int slot, int pictureIndex);
    int Wrap(int index) const;
    void PlaceContainer(float y);
    float ContainerY() const;

    float _itemHeight = 0;
    float _originalHeight = 0;
    float _heightOffset = 0;
    int _curSpriteIdx = 0;
    bool _isDecelerating = false;
    float _decelerateTime = 0;
    int _targetSpriteIdx = 0;
    bool _forceNextSpriteToTarget = false;
    Routine _fadeRoutine;
    Routine _spinRoutine;
    std::vector<std::shared_ptr<const Sprite>> _spriteList;

    // The bounce under way.
    float _overshoot = 0;
    float _settleRate = 0;
    float _frequency = 0;
    float _bounceTime = 0;

    ORVO_TYPE(LoopingCarousel, Behaviour);
};

}  // namespace orvo
