/*
 * Turns pitch ids into positions in the looping strip, and the strip's events into flags a caller
 * can poll. `Initialize` fills `_pitchIds` and the strip's picture list in the same order, and
 * later lookups rely on that shared index. A launch then calls `StartScroll`, followed by
 * `ScrollToIndex` to choose the landing, and the flags rise as the strip reports back. The mask
 * classes work apart from the strip and share no state with it.
 */
#include "ui/screens/match/carousel/carousel_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/masks.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_image.h"
#include "engine/core/clock.h"
#include "metagame/model/helpers/text_helpers.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/cosmetic_configs.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/screens/match/carousel/looping_carousel.h"

namespace orvo {

ORVO_REGISTER(CarouselController) {
    type.Field("loopingCarousel", &CarouselController::_loopingCarousel);
}

ORVO_REGISTER(CarouselMask) {
    type.Field("revealDuration", &CarouselMask::revealDuration)
        .Field("targetLeftPadding", &CarouselMask::targetLeftPadding)
        .Field("objectToMove", &CarouselMask::objectToMove);
}

ORVO_REGISTER(CarouselImageItem) {
    type.Field("image", &CarouselImageItem::image);
}

// Keeps the address of `dataModel`, so the model has to outlive the controller's use of it. Ids
// are filled in before the pictures arrive: during a first load `GetPitchIndex` already answers
// while `HasPictures` is still false.
Task<> CarouselController::Initialize(IDataModel& dataModel) {
    _dataModel = &dataModel;
    ReleasePictures();
    _pitchIds.clear();
    ISpriteSource& source = sprites != nullptr ? *sprites : ISpriteSource::Main();
    std::vector<std::string> names;
    {
        // The inner block lets go of the snapshot before the first `co_await`, so no model state
        // is held while pictures load; only the copied names are needed from here on.
        MetaModelSnapshot model = dataModel.Current();
        for (const std::shared_ptr<PitchConfig>& pitch : model->Configs().GetAll<PitchConfig>()) {
            _pitchIds.push_back(pitch->Id);
            names.push_back(pitch->CarouselAddressableAssetName);
        }
    }
    // All loads start together; each is awaited in order.
    std::vector<Task<std::shared_ptr<const Sprite>>> loads;
    loads.reserve(names.size());
    for (const std::string& name : names)
        loads.push_back(source.LoadSprite(name, GetDestroyCancellationToken()));
    std::vector<std::shared_ptr<const Sprite>> pictures;
    for (std::size_t i = 0; i < loads.size(); ++i) {
        std::shared_ptr<const Sprite> picture = co_await loads[i];
        // Only names that gave a picture are recorded, so `ReleasePictures` does not unload one
        // that never arrived. An empty result still takes its place in `pictures`; skipping it
        // would shift every later picture away from its pitch id.
        if (picture)
            _heldPictures.push_back(names[i]);
        pictures.push_back(std::move(picture));
    }
    if (_loopingCarousel)
        _loopingCarousel->Initialize(std::move(pictures));
}

// Names go back to whichever source `sprites` selects now, so `sprites` must not change between
// loading and release. Clearing the list afterwards makes a second call do nothing.
void CarouselController::ReleasePictures() {
    ISpriteSource& source = sprites != nullptr ? *sprites : ISpriteSource::Main();
    for (const std::string& name : _heldPictures)
        source.UnloadSprite(name);
    _heldPictures.clear();
}

void CarouselController::OnDestroy() {
    _handlers.Clear();
    ReleasePictures();
}

bool CarouselController::HasPictures() const {
    return _loopingCarousel && _loopingCarousel->SpriteCount() > 0;
}

int CarouselController::GetPitchIndex(const std::string& pitchId) const {
    for (std::size_t i = 0; i < _pitchIds.size(); ++i)
        if (TextHelpers::EqualsIgnoringCase(_pitchIds[i], pitchId))
            return static_cast<int>(i);
    return -1;
}

int CarouselController::IndexOrFirst(const std::string& pitchId) const {
    // The -1 for an unknown id must not reach the strip, whose index methods throw for it.
    const int index = GetPitchIndex(pitchId);
    if (index >= 0)
        return index;
    Log::Warning("ui", "the carousel has no pitch \"{}\"; it shows the first pitch", pitchId);
    return 0;
}

void CarouselController::ShowCarouselImage() {
    if (!HasPictures() || _dataModel == nullptr)
        return;
    MetaModelSnapshot model = _dataModel->Current();
    const SquadData* squad = model->GetPlayerSquadAtIndex(model->GetUserData().SquadData.ActiveSquadIndex);
    _loopingCarousel->SetCarouselSpriteIndex(IndexOrFirst(squad != nullptr ? squad->ActivePitchId : ""));
}

void CarouselController::HideCarouselImage() {
    if (_loopingCarousel)
        _loopingCarousel->ShowCarousel(false);
}

void CarouselController::StartScroll() {
    IsScrollComplete = IsDeaccelerating = IsBounceStarted = false;
    // `HasPictures` is tested first because it also rules out an unset carousel before the pointer
    // is used.
    if (!HasPictures() || !_loopingCarousel->IsActiveAndEnabled()) {
        IsScrollComplete = IsDeaccelerating = IsBounceStarted = true;  // nothing to spin: nothing to wait for
        return;
    }
    // Each handler sets its flag once and lets go; the next launch subscribes again.
    _handlers.Clear();
    // The handler needs the subscription that `Subscribe` returns only after the handler is built,
    // so both share it through `handle`. `flag` is captured by reference, which works because the
    // flags passed in are members of the controller and outlive this call.
    auto once = [this](Event<>& event, bool& flag) {
        auto handle = std::make_shared<Disposable>();
        *handle = event.Subscribe([&flag, handle] {
            flag = true;
            handle->Dispose();
        });
        // `_handlers` holds a second way to end the subscription, for an event that has not fired
        // when the next launch starts or the controller is destroyed.
        _handlers.Add(Disposable([handle] { handle->Dispose(); }));
    };
    // Subscribed before the strip starts, so that no event of this spin can be missed.
    once(_loopingCarousel->ScrollCompleteEvent, IsScrollComplete);
    once(_loopingCarousel->BounceStartedEvent, IsBounceStarted);
    once(_loopingCarousel->DeacceleratingStartedEvent, IsDeaccelerating);
    _loopingCarousel->StartScroll();
}

void CarouselController::ScrollToIndex(const std::string& pitchId) {
    if (HasPictures())
        _loopingCarousel->ScrollToItem(IndexOrFirst(pitchId));
}

void CarouselMask::Start() {
    mask = Ref<RectMask>(GetSceneObject().GetComponent<RectMask>());
    // The resting position is the base for both `Update` and `ResetMask`, so it has to be read
    // before either moves the object.
    if (objectToMove)
        originalObjectPosition = objectToMove->anchoredPosition;
}

void CarouselMask::StartReveal() {
    elapsed = 0;
    isRunning = true;
}

void CarouselMask::ResetMask() {
    elapsed = 0;
    isRunning = false;
    if (mask)
        mask->padding = glm::vec4(0);
    if (objectToMove)
        objectToMove->anchoredPosition = originalObjectPosition;
}

// Works from total elapsed time and the resting position, so no rounding error builds up over the
// frames. With the defaults, 0.5 s of 2 s gives a share of 0.25 and a left padding of 300 out of
// 1200. Past the duration the share stays at 1, and `isRunning` stays set until `ResetMask`.
void CarouselMask::Update() {
    if (!isRunning)
        return;
    elapsed += Clock::Main().DeltaTime();
    // A duration of 0 or less opens the mask fully on the first frame instead of dividing by it.
    const float share = revealDuration > 0 ? std::clamp(elapsed / revealDuration, 0.0f, 1.0f) : 1.0f;
    const float left = targetLeftPadding * share;
    if (mask)
        mask->padding.x = left;
    if (objectToMove)
        objectToMove->anchoredPosition = originalObjectPosition + glm::vec2(left, 0);
}

UiImage* CarouselImageItem::Image() const {
    return image ? image.Get() : GetSceneObject().GetComponent<UiImage>();
}

RectTransform* CarouselImageItem::Rect() const {
    return GetSceneObject().GetComponent<RectTransform>();
}

}  // namespace orvo
