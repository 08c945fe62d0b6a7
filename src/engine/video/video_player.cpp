/*
 * Plays a clip into a texture by decoding frames as the clock reaches them. Prepare builds the
 * decoder, Play starts the clock, and each Update advances _time and decodes until _nextFrame, the
 * time the next frame is due, lies ahead. Decoding errors go through Fail, which drops the decoder
 * and tells the listeners.
 */
#include "engine/video/video_player.h"

#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace orvo {

ORVO_REGISTER(VideoPlayer) {
    type.Field("isLooping", &VideoPlayer::isLooping)
        .Field("playOnAwake", &VideoPlayer::playOnAwake)
        .Field("clip", &VideoPlayer::clipPath);
}

void VideoPlayer::SetClip(std::shared_ptr<VideoClip> clip) {
    Stop();
    // A null clip leaves clipPath alone, so after a failed load Prepare can try the same path
    // again.
    if (clip)
        clipPath = clip->Name();
    _clip = std::move(clip);
    _decoder.reset();
    _prepared = false;
    _announcePrepared = false;
    _width = _height = 0;
}

void VideoPlayer::SetClipPath(const std::string& path) {
    clipPath = path;
    if (path.empty()) {
        SetClip(nullptr);
        return;
    }
    try {
        SetClip(VideoClip::Load(Content::Main().Root() / path));
    } catch (const VideoError& error) {
        Log::Error("video", "{}", error.what());
        SetClip(nullptr);
    }
}

void VideoPlayer::Fail(const std::string& what) {
    Log::Error("video", "{}", what);
    // Cleared before the listeners run, so they find the player stopped and unprepared.
    _decoder.reset();
    _prepared = false;
    _playing = false;
    _error.Invoke(*this, what);
}

void VideoPlayer::Prepare() {
    if (!_clip && !clipPath.empty())
        SetClipPath(clipPath);
    if (!_clip)
        return;
    try {
        _decoder = std::make_unique<VideoDecoder>(*_clip);
    } catch (const VideoError& error) {
        Fail(error.what());
        return;
    }
    _width = _decoder->Width();
    _height = _decoder->Height();
    _time = 0;
    _nextFrame = 0;
    _framesShown = 0;
    _prepared = true;
    // Announced by the next Update, so a listener added just after Prepare still hears it.
    _announcePrepared = true;
}

void VideoPlayer::Play() {
    if (!_prepared)
        Prepare();
    _playing = _prepared;
}

void VideoPlayer::Stop() {
    _playing = false;
    if (_decoder) {
        try {
            _decoder->Rewind();
        } catch (const VideoError& error) {
            Fail(error.what());
        }
    }
    _time = 0;
    _nextFrame = 0;
}

void VideoPlayer::Update() {
    if (_announcePrepared) {
        _announcePrepared = false;
        _prepareCompleted.Invoke(*this);  // may stop, replace the clip or destroy this player
        if (!_prepared)
            return;
    }
    if (!_playing || !_decoder)
        return;
    _time += Clock::Main().DeltaTime();
    // At 25 frames a second the step is 0.04. From zero, a delta of 0.1 decodes the frames due at
    // 0, 0.04 and 0.08, and only the last is shown.
    const double step = 1.0 / std::max(_decoder->FramesPerSecond(), 1.0);
    bool decoded = false;
    try {
        // At most one clip's length of frames a frame: a long stall skips ahead rather than decoding all.
        for (int catchUp = 0; _nextFrame <= _time && catchUp < 8; ++catchUp) {
            if (!_decoder->NextFrame(_frame)) {
                if (!isLooping) {
                    _playing = false;
                    break;
                }
                _decoder->Rewind();
                // Keeps the overshoot: with the end at 2.0 and _time at 2.01, the new round starts
                // at 0.01.
                _time -= _nextFrame;
                _nextFrame = 0;
                if (!_decoder->NextFrame(_frame))
                    break;
            }
            _nextFrame += step;
            decoded = true;
        }
    } catch (const VideoError& error) {
        Fail(error.what());
        return;
    }
    // Still behind after the loop's limit, so the remaining delay is dropped from the schedule.
    if (_nextFrame <= _time)
        _nextFrame = _time + step;
    // A texture of another size is left untouched while playback goes on.
    if (decoded && targetTexture && targetTexture->Width() == _width && targetTexture->Height() == _height) {
        targetTexture->WritePixels(_frame);
        ++_framesShown;
    }
}

void VideoPlayer::OnDestroy() {
    _playing = false;
    _decoder.reset();
}

void VideoPlayer::Start() {
    if (playOnAwake)
        Play();
}

}  // namespace orvo
