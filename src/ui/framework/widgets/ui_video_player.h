// A video clip shown in an image of the user interface through a render texture sized to the video. The
// player prepares the clip; once prepared, the image shows a render texture of the video's size (kept when
// the size is the same, replaced otherwise) and the clip plays. A template may name a clip to show
// whenever the widget is enabled.
//
//   - type: UIVideoPlayer
//     videoPlayer: {ref: Video, component: VideoPlayer}
//     videoImage: {ref: Video, component: UiImage}
//     aspectRatioFitter: {ref: Video, component: AspectRatioFitter}   # optional
//     showClipOnEnable: video/GachaRays.ogv                            # optional
#pragma once
#include <memory>
#include <string>

#include "engine/core/disposable.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class AspectRatioFitter;
class RectTransform;
class RenderTexture;
class UiImage;
class VideoClip;
class VideoPlayer;

class UIVideoPlayer : public Behaviour {
public:
    /// Nothing without a clip; otherwise the image's object comes up (the image itself stays off until the
    /// clip is prepared) and the clip prepares.
    void SetVideoClipAndShow(std::shared_ptr<VideoClip> clip);
    void HideVideo();
    RectTransform* VideoImageRect() const;

    Ref<VideoPlayer> _videoPlayer;
    Ref<UiImage> _videoImage;
    Ref<AspectRatioFitter> _aspectRatioFitter;
    std::string _showClipOnEnable;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnPrepared(VideoPlayer& source);
    void ReleaseRenderTexture();

    Disposable _prepared;
    ORVO_TYPE(UIVideoPlayer, Behaviour);
};

}  // namespace orvo
