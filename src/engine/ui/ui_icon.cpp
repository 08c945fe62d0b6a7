/*
 * Swaps the sprite of an image by name while keeping the source's use count balanced. SetIconTask
 * cancels the load before it, gives back the old name, may show a placeholder, then loads and
 * shows the new sprite. `_cts` marks the newest request, and `_assetName` the one use the icon
 * itself holds; uses taken by a load still running belong to that coroutine until it hands them
 * over.
 */
#include "engine/ui/ui_icon.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <utility>

#include "engine/scene/scene_object.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_image.h"

namespace orvo {

ORVO_REGISTER(UIIcon) { type.Field("_imageIcon", &UIIcon::_imageIcon); }

namespace {

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    // The sizes must be compared first, because std::equal reads as many characters of `b` as `a`
    // has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

Task<> Reported(Task<> task) {
    try {
        co_await std::move(task);
    } catch (const OperationCancelled&) {
        // Cancellation keeps its type, so it is not reported as a failed load.
        throw;
    } catch (const std::exception& error) {
        throw std::runtime_error(std::string("Failed to load asset name into UIIcon with exception: ") + error.what());
    }
}

}  // namespace

ISpriteSource& UIIcon::Source() const {
    return source != nullptr ? *source : ISpriteSource::Main();
}

UiImage* UIIcon::Image() const {
    if (UiImage* image = _imageIcon.Get())
        return image;
    return GetSceneObject().GetComponent<UiImage>();
}

Transform* UIIcon::ImageIconTransform() const {
    UiImage* image = Image();
    return image != nullptr ? &image->GetTransform() : nullptr;
}

void UIIcon::SetIconColor(Color color) {
    if (UiImage* image = Image())
        image->color = color;
}

void UIIcon::SetIconAndForget(std::string assetName, bool isShowLoadIcon) {
    Reported(SetIconTask(std::move(assetName), isShowLoadIcon)).Forget();
}

Task<> UIIcon::SetIconTask(std::string assetName, bool isShowLoadIcon) {
    // `_assetName` is empty while a load runs, so asking again for the name being loaded starts
    // that load over.
    if (UiImage* image = Image(); image != nullptr && image->CurrentSprite() && EqualsIgnoringCase(_assetName, assetName))
        co_return;
    if (_cts)
        _cts->Cancel();
    // The old source is cancelled before it is replaced. Linking to the destroy token makes the
    // icon's end cancel the load too.
    _cts.emplace(CancellationSource::CreateLinked({GetDestroyCancellationToken()}));
    // Kept on this frame: after a cancelled await the icon may be gone, so only these are read then.
    const CancellationToken token = _cts->Token();
    // Taken once, so the uses of this request go back to the source they came from even if
    // `source` changes during an await.
    ISpriteSource& sprites = Source();
    if (!_assetName.empty()) {
        sprites.UnloadSprite(_assetName);  // the image keeps its sprite until the new one arrives
        _assetName.clear();
    }
    bool placeholderHeld = false;  // one use of the placeholder, from its load to the sprite's arrival
    try {
        if (isShowLoadIcon) {
            std::shared_ptr<const Sprite> loading = co_await sprites.LoadSprite(_iconLoadingAssetName, token);
            placeholderHeld = true;
            // The load may have completed although it was cancelled; the throw leads to the
            // handler that gives the placeholder back.
            token.ThrowIfCancelled();
            if (UiImage* image = Image())
                image->ShowSprite(loading);
        }
        std::shared_ptr<const Sprite> sprite;
        if (!assetName.empty()) {
            sprite = co_await sprites.LoadSprite(assetName, token);
            if (token.IsCancellationRequested()) {
                // The sprite arrived too late to show. Its use must go back here, since the
                // handlers below know only about the placeholder.
                sprites.UnloadSprite(assetName);
                token.ThrowIfCancelled();
            }
        }
        // The flag is cleared before the unload, so an exception further down cannot give the
        // placeholder back twice.
        if (std::exchange(placeholderHeld, false))
            sprites.UnloadSprite(_iconLoadingAssetName);
        // From here the icon owns the use, and the next request or OnDestroy returns it.
        _assetName = assetName;
        if (UiImage* image = Image(); image != nullptr && sprite)
            image->ShowSprite(sprite);
        _cts.reset();
    } catch (const OperationCancelled&) {
        // A newer request or the icon's end: nothing of the icon is touched.
        if (placeholderHeld)
            sprites.UnloadSprite(_iconLoadingAssetName);
        co_return;
    } catch (...) {
        if (placeholderHeld)
            sprites.UnloadSprite(_iconLoadingAssetName);
        // If this request was cancelled, `_cts` may already belong to a newer one, or the icon may
        // be gone.
        if (!token.IsCancellationRequested())
            _cts.reset();
        throw;
    }
}

void UIIcon::OnDestroy() {
    if (_cts)
        _cts->Cancel();
    if (!_assetName.empty()) {
        Source().UnloadSprite(_assetName);
        _assetName.clear();
    }
}

}  // namespace orvo
