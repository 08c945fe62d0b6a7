// A timeline played on a scene object: tracks of clips laid out in seconds and signal markers, each track
// bound by name to an object. Activation tracks hold their object active during their clips; animation
// tracks play their clip's animator state on the bound object's animator as a clip begins (and, when
// evaluated at a time, at the clip's normalised time); control tracks tell the bound object's time controls
// (ITimeControl) when each clip begins and ends (a stop, and a loop's wrap, end a running one); signal tracks deliver their markers, with an
// optional string, integer, boolean or float parameter, to the notification receivers of the bound object
// (the director's own object when the track is unbound).
//
//   - type: PlayableDirector
//     playOnAwake: true            # plays from the start whenever the object is enabled
//     wrapMode: None               # None: stops at the end (and says so); Hold: stays at the end; Loop
//     duration: 0                  # 0: the end of the last clip or marker
//     tracks:
//       - {name: BoxAnim, kind: Animation, binding: {ref: Box}, clips: [{start: 0, duration: 1, clip: Appear}]}
//       - {name: Glow, kind: Activation, binding: {ref: Glow}, clips: [{start: 0.5, duration: 1}]}
//       - name: Signals
//         kind: Signal
//         markers: [{time: 1.2, signal: OpenTransition}, {time: 2, signal: Fade, parameter: Int, intValue: 3,
//                    retroactive: true}]
//
// Markers fire in time order as play passes them, once per pass; a seek (SetTime) fires nothing until the
// next Evaluate, which then delivers the retroactive markers jumped over forwards. Every callback may stop,
// seek or destroy the director: the walk checks after each one.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class PlayableDirector;

enum class DirectorTrackKind { Animation, Activation, Signal, Control };
ORVO_ENUM(DirectorTrackKind, Animation, Activation, Signal, Control)
enum class DirectorParameterKind { None, String, Int, Bool, Float };
ORVO_ENUM(DirectorParameterKind, None, String, Int, Bool, Float)
enum class DirectorWrapMode { None, Hold, Loop };
ORVO_ENUM(DirectorWrapMode, None, Hold, Loop)

struct DirectorTrackClip {
    float start = 0;
    float duration = 1;
    std::string clip;  // an animation track's animator state
    ORVO_STRUCT(DirectorTrackClip)
};

/// One value a marker may carry.
using TimelineParameter = std::variant<std::monostate, std::string, std::int32_t, bool, float>;

/// The timeline's signal emitter marker: a named signal at a time, with an optional parameter of the kind
/// `parameter` names. Typed emitters derive from it and carry their value in a field of their own.
struct DirectorSignalMarker {
    DirectorSignalMarker() = default;
    DirectorSignalMarker(const DirectorSignalMarker&) = default;
    DirectorSignalMarker& operator=(const DirectorSignalMarker&) = default;
    virtual ~DirectorSignalMarker() = default;

    /// The value receivers are given: the one `parameter` names here, a typed emitter's own `Parameter`.
    virtual TimelineParameter Payload() const;

    float time = 0;
    std::string signal;
    DirectorParameterKind parameter = DirectorParameterKind::None;
    std::string stringValue;
    std::int32_t intValue = 0;
    bool boolValue = false;
    float floatValue = 0;
    /// Also delivered when a seek jumps over it forwards.
    bool retroactive = false;
    ORVO_STRUCT(DirectorSignalMarker)
};

struct DirectorTrack {
    std::string name;
    DirectorTrackKind kind = DirectorTrackKind::Signal;
    Ref<SceneObject> binding;
    std::vector<DirectorTrackClip> clips;
    std::vector<std::shared_ptr<DirectorSignalMarker>> markers;  // null entries are skipped
    ORVO_STRUCT(DirectorTrack)
};

/// What a signal marker carries to its receivers.
struct TimelineSignal {
    std::string name;
    TimelineParameter parameter;
    double time = 0;
    /// The marker delivering it (alive for the call only), for receivers that take one kind of emitter.
    const DirectorSignalMarker* emitter = nullptr;
};

/// A behaviour that hears the signals of the tracks bound to its object.
class ITimelineNotificationReceiver {
public:
    virtual ~ITimelineNotificationReceiver() = default;
    virtual void OnNotify(PlayableDirector& origin, const TimelineSignal& signal) = 0;
};

/// A behaviour a control track drives: told when one of the track's clips begins and ends, and of the time
/// within the clip while it runs.
class ITimeControl {
public:
    virtual ~ITimeControl() = default;
    virtual void OnControlTimeStart() = 0;
    virtual void OnControlTimeStop() = 0;
    virtual void SetTime(double) {}
};

class PlayableDirector : public Behaviour {
public:
    void Play();
    void Pause();
    /// Stops and rewinds nothing; raises Stopped when it was playing or paused.
    void Stop();
    bool IsPlaying() const { return _state == State::Playing; }
    /// Moves the play head; nothing fires until the next Evaluate or frame.
    void SetTime(double seconds);
    double Time() const { return _time; }
    /// `duration`, or the end of the last clip or marker when that is 0.
    double Duration() const;
    /// Applies the tracks at the current time: activation and animation, and the retroactive markers a
    /// forward seek jumped over.
    void Evaluate();

    /// Binds the first track of that name; false when there is none.
    bool SetBinding(std::string_view trackName, SceneObject* object);
    SceneObject* Binding(std::string_view trackName) const;
    std::vector<DirectorTrack>& Tracks() { return _tracks; }
    /// Kept for callers that rebind tracks: bindings take effect at once.
    void RebuildGraph() {}

    /// Raised when play starts; when it stops (Stop, or the end with wrap mode None).
    Event<PlayableDirector&>& Played() { return _played; }
    Event<PlayableDirector&>& Stopped() { return _stopped; }

    bool _playOnAwake = true;
    DirectorWrapMode _wrapMode = DirectorWrapMode::None;
    float _duration = 0;
    std::vector<DirectorTrack> _tracks;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Paused };
    /// Moves from the current time to `to`, delivering the markers passed; false when a callback stopped,
    /// seeked or destroyed the director meanwhile.
    bool Advance(double to, bool onlyRetroactive);
    void ApplyTracks(bool playStates);
    /// Ends the control clips running, telling their time controls.
    void StopControls();
    /// To the receivers of `binding` (this object's when unbound).
    void Deliver(const Ref<SceneObject>& binding, const DirectorSignalMarker& marker);

    State _state = State::Stopped;
    double _time = 0;
    double _seekFrom = -1;  // where a pending seek started; -1 when none
    bool _resumeOnEnable = false;
    std::uint64_t _moves = 0;  // every Play, Stop and SetTime, so a walk can tell it was interrupted
    std::vector<int> _activeClip;  // per track: the animation clip begun, -1 none
    Event<PlayableDirector&> _played, _stopped;
    ORVO_TYPE(PlayableDirector, Behaviour);
};

/// Turns signals into calls: for each reaction whose signal matches, the method named (through the type
/// registry) on the target component, with the marker's parameter as its one argument when `withParameter`.
struct SignalReaction {
    std::string signal;
    Ref<Component> target;
    std::string method;
    bool withParameter = false;
    ORVO_STRUCT(SignalReaction)
};

class SignalReceiver : public Behaviour, public ITimelineNotificationReceiver {
public:
    void OnNotify(PlayableDirector& origin, const TimelineSignal& signal) override;
    std::vector<SignalReaction> _reactions;

private:
    ORVO_TYPE(SignalReceiver, Behaviour);
};

}  // namespace orvo
