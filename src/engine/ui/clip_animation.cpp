#include "engine/ui/clip_animation.h"

#include "engine/core/clock.h"

namespace orvo {

ORVO_REGISTER(ClipAnimation) { type.Field("clips", &ClipAnimation::_clips); }

bool ClipAnimation::Play(const std::string& name) {
    if (!HasClip(name))
        return false;
    _queue.clear();
    _current = name;
    _elapsed = 0;
    return true;
}

bool ClipAnimation::PlayQueued(const std::string& name) {
    if (!HasClip(name))
        return false;
    if (_current.empty()) {
        _current = name;
        _elapsed = 0;
    } else {
        _queue.push_back(name);
    }
    return true;
}

void ClipAnimation::Stop() {
    _current.clear();
    _queue.clear();
    _elapsed = 0;
}

void ClipAnimation::Advance(float seconds) {
    _elapsed += seconds;
    while (!_current.empty() && _elapsed >= _clips[_current]) {
        _elapsed -= _clips[_current];
        _current.clear();
        if (!_queue.empty()) {
            _current = _queue.front();
            _queue.pop_front();
        }
    }
    if (_current.empty())
        _elapsed = 0;
}

void ClipAnimation::Update() { Advance(Clock::Main().UnscaledDeltaTime()); }

}  // namespace orvo
