// Binds the looping carousel to the pitches of the configuration: one picture per pitch in the
// configuration's order, looked up by pitch id, and the strip's events turned into the flags the match
// search's launch waits on. Also here: `CarouselMask`, the reveal that opens a rectangular mask from the
// left, and `CarouselImageItem`, which names one slot's image.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/disposable.h"
#include "engine/core/ref.h"
#include "engine/core/task.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class IDataModel;
class ISpriteSource;
class LoopingCarousel;
class RectMask;
class RectTransform;
class UiImage;

class CarouselController : public Behaviour {
public:
    /// Loads every pitch's carousel picture, in the configuration's order, and hands them to the strip.
    /// Fails when a picture cannot be loaded.
    Task<> Initialize(IDataModel& dataModel);
    /// The first pitch whose id equals `pitchId` ignoring letter case; -1 when none.
    int GetPitchIndex(const std::string& pitchId) const;
    /// Shows the strip on the player's active pitch.
    void ShowCarouselImage();
    void HideCarouselImage();
    void StartScroll();
    /// Lands on that pitch; an id the carousel does not know lands on the first pitch, with a warning, so
    /// that an opponent's unknown pitch never stops a launch.
    void ScrollToIndex(const std::string& pitchId);
    bool HasPictures() const;

    bool IsScrollComplete = false;
    bool IsDeaccelerating = false;
    bool IsBounceStarted = false;

    Ref<LoopingCarousel> _loopingCarousel;
    /// Where pictures come from; ISpriteSource::Main() when unset.
    ISpriteSource* sprites = nullptr;

protected:
    void OnDestroy() override;

private:
    int IndexOrFirst(const std::string& pitchId) const;
    void ReleasePictures();

    std::vector<std::string> _pitchIds;
    std::vector<std::string> _heldPictures;  // names whose use the controller holds
    IDataModel* _dataModel = nullptr;
    CompositeDisposable _handlers;

    ORVO_TYPE(CarouselController, Behaviour);
};

/// Opens the rectangular mask on its own object from the left, moving `objectToMove` along with its edge.
class CarouselMask : public Behaviour {
public:
    void StartReveal();
    void ResetMask();
    bool IsRunning() const { return isRunning; }

    float revealDuration = 2;
    float targetLeftPadding = 1200;
    Ref<RectTransform> objectToMove;

protected:
    void Start() override;
    void Update() override;

private:
    Ref<RectMask> mask;
    glm::vec2 originalObjectPosition{0};
    float elapsed = 0;
    bool isRunning = false;

    ORVO_TYPE(CarouselMask, Behaviour);
};

/// One slot of the strip: its image and rectangle.
class CarouselImageItem : public Behaviour {
public:
    UiImage* Image() const;
    RectTransform* Rect() const;

    Ref<UiImage> image;  // the image on this object when unset

    ORVO_TYPE(CarouselImageItem, Behaviour);
};

}  // namespace orvo
