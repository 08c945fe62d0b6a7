/*
 * Shows a clip in two steps: SetVideoClipAndShow hides the image and starts preparing, then the
 * player's completion event runs OnPrepared, which gives the image and the player a render texture
 * and starts playback. No field holds that texture; it is found again through the image, so a
 * render texture shown there is treated as this widget's own. HideVideo and OnDestroy let it go.
 */
#include "ui/framework/widgets/ui_video_player.h"

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout/size_fitters.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/video/video_player.h"

namespace orvo {

ORVO_REGISTER(UIVideoPlayer) {
    type.Field("videoPlayer", &UIVideoPlayer::_videoPlayer)
        .Field("videoImage", &UIVideoPlayer::_videoImage)
        .Field("aspectRatioFitter", &UIVideoPlayer::_aspectRatioFitter)
        .Field("showClipOnEnable", &UIVideoPlayer::_showClipOnEnable);
}

void UIVideoPlayer::Awake() {
    if (_videoPlayer) {
        // Playback starts from OnPrepared, once its target exists, so the player must not start by
        // itself.
        _videoPlayer->playOnAwake = false;
        _prepared = _videoPlayer->PrepareCompleted().Subscribe(*this, [this](VideoPlayer& source) { OnPrepared(source); });
    }
    if (_videoImage)
        _videoImage->SetEnabled(false);
}

void UIVideoPlayer::OnEnable() {
    if (_showClipOnEnable.empty())
        return;
    try {
        SetVideoClipAndShow(VideoClip::Load(Content::Main().Root() / _showClipOnEnable));
    } catch (const VideoError& error) {
        Log::Error("ui", "[UIVideoPlayer] {}", error.what());  // the widget stays hidden
    }
}

void UIVideoPlayer::SetVideoClipAndShow(std::shared_ptr<VideoClip> clip) {
    if (!clip || !_videoPlayer)
        return;
    if (_videoImage) {
        _videoImage->GetSceneObject().SetActive(true);
        // Off until OnPrepared, so no stale picture shows while the new clip prepares.
        _videoImage->SetEnabled(false);
    }
    _videoPlayer->SetClip(std::move(clip));
    _videoPlayer->Prepare();
}

void UIVideoPlayer::OnPrepared(VideoPlayer& source) {
    if (!_videoImage)
        return;
    const int width = source.Width(), height = source.Height();
    const std::shared_ptr<Texture>& shown = _videoImage->ShownTexture();
    auto target = std::dynamic_pointer_cast<RenderTexture>(shown);
    // A second 640x360 clip keeps the texture of the first; a 1280x720 one replaces it.
    if (!target || target->Width() != width || target->Height() != height) {
        ReleaseRenderTexture();
        target = std::make_shared<RenderTexture>(width, height, 0);
        target->SetName("Video " + (source.Clip() ? source.Clip()->Name() : std::string()));
        _videoImage->SetTexture(target);
    }
    // Set for a kept texture too, and before Play, so playback begins with its target in place.
    source.targetTexture = target;
    if (_aspectRatioFitter)
        _aspectRatioFitter->aspectRatio = static_cast<float>(width) / static_cast<float>(height);
    // Cast before dividing: 1920 by 1080 gives about 1.78, where integers would give 1.
    _videoImage->SetEnabled(true);
    source.Play();
}

void UIVideoPlayer::HideVideo() {
    if (_videoPlayer)
        _videoPlayer->Stop();
    if (_videoImage) {
        _videoImage->SetEnabled(false);
        _videoImage->GetSceneObject().SetActive(false);
    }
    ReleaseRenderTexture();
}

void UIVideoPlayer::ReleaseRenderTexture() {
    // An image showing an ordinary texture or none is left alone, and so is the player's target.
    if (!_videoImage || !std::dynamic_pointer_cast<RenderTexture>(_videoImage->ShownTexture()))
        return;
    _videoImage->SetTexture(nullptr);
    if (_videoPlayer)
        _videoPlayer->targetTexture.reset();
}

RectTransform* UIVideoPlayer::VideoImageRect() const {
    return _videoImage ? _videoImage->GetSceneObject().GetComponent<RectTransform>() : nullptr;
}

void UIVideoPlayer::OnDestroy() {
    // The handler captures this widget, so the subscription must end with it.
    _prepared.Dispose();
    ReleaseRenderTexture();
}

}  // namespace orvo
