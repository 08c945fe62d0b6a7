// Named clips played one after another on a widget: play now, queue after the running ones, stop. A clip
// here is a name and a length; what it animates is the widget's own business (it reads Current()).
#pragma once
#include <deque>
#include <map>
#include <string>

#include "engine/scene/behaviour.h"

namespace orvo {

class ClipAnimation : public Behaviour {
public:
    /// Seconds; a clip of length 0 ends in the frame after it starts.
    void AddClip(std::string name, float length) { _clips[std::move(name)] = length; }
    bool HasClip(const std::string& name) const { return _clips.count(name) != 0; }

    /// Stops what plays and drops the queue; false for an unknown clip.
    bool Play(const std::string& name);
    /// Plays after the running clip and those queued before; false for an unknown clip.
    bool PlayQueued(const std::string& name);
    void Stop();
    bool IsPlaying() const { return !_current.empty(); }
    const std::string& Current() const { return _current; }
    const std::deque<std::string>& Queue() const { return _queue; }
    /// Advances by `seconds` of unscaled time; Update does this each frame.
    void Advance(float seconds);

protected:
    void Update() override;

private:
    std::map<std::string, float> _clips;
    std::string _current;
    float _elapsed = 0;
    std::deque<std::string> _queue;

    ORVO_TYPE(ClipAnimation, Behaviour);
};

}  // namespace orvo
