// Plays a video clip into a render texture. Preparing reads the clip's headers; the prepared event follows
// on the next frame, when the caller has had the chance to size the target to the video. Playing decodes
// the frames as the clock passes their times and writes the newest into the target; a looping player
// starts again from the first frame, another one stops at the last.
//
//   - type: VideoPlayer
//     clip: video/GachaRays.ogv      # in the content folder; none until a caller gives one
//     isLooping: true
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/video/video_clip.h"

namespace orvo {

class RenderTexture;

class VideoPlayer : public Behaviour {
public:
    void SetClip(std::shared_ptr<VideoClip> clip);
    const std::shared_ptr<VideoClip>& Clip() const { return _clip; }
    /// Loads a clip from the content folder; an unreadable one is logged and none is set.
    void SetClipPath(const std::string& path);

    /// Reads the clip's headers now and raises PrepareCompleted on the next frame; a clip that cannot be
    /// decoded raises ErrorReceived instead. Nothing without a clip.
    void Prepare();
    bool IsPrepared() const { return _prepared; }
    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    /// The prepared video's picture size; 0 before.
    int Width() const { return _width; }
    int Height() const { return _height; }
    /// Frames written into the target since the last Prepare.
    int FramesShown() const { return _framesShown; }

    Event<VideoPlayer&>& PrepareCompleted() { return _prepareCompleted; }
    Event<VideoPlayer&, const std::string&>& ErrorReceived() { return _error; }

    std::shared_ptr<RenderTexture> targetTexture;
    /// The clip in the content folder ("video/GachaRays.ogv"), loaded when the player prepares.
    std::string clipPath;
    bool isLooping = true;
    bool playOnAwake = false;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Fail(const std::string& what);

    std::shared_ptr<VideoClip> _clip;
    std::unique_ptr<VideoDecoder> _decoder;
    std::vector<std::uint8_t> _frame;
    bool _prepared = false;
    bool _announcePrepared = false;
    bool _playing = false;
    int _width = 0, _height = 0;
    int _framesShown = 0;
    double _time = 0;      // seconds into the clip
    double _nextFrame = 0;  // when the next frame is due
    Event<VideoPlayer&> _prepareCompleted;
    Event<VideoPlayer&, const std::string&> _error;
    ORVO_TYPE(VideoPlayer, Behaviour);
};

}  // namespace orvo
