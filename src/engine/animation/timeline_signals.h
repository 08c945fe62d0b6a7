// Typed timeline signals: a marker carrying one value of its own type, and a receiver that hears only
// markers of that type and raises its event with the value. The event is bound in content (calls of a
// method by name on a component, with the value as the one argument) or subscribed to in code.
//
//   markers:
//     - {type: SignalEmitterWithString, time: 1.7, signal: Animate, Parameter: LevelUp}
//   ... on the track's bound object:
//   - type: StringSignalReceiver
//     OnParameterReceived:
//       calls: [{target: {ref: Stage, component: CharacterRevealController}, method: PlayCharacterAnimation}]
//
// Other notifications, typed markers of another type included, are ignored.
#pragma once
#include <any>
#include <string>
#include <vector>

#include "engine/animation/playable_director.h"
#include "engine/scene/scene_object.h"

namespace orvo {

/// A marker with a `Parameter` of type T.
template <typename T>
struct ParameterizedEmitter : DirectorSignalMarker {
    T Parameter{};
    TimelineParameter Payload() const override { return Parameter; }
};

struct SignalEmitterWithString : ParameterizedEmitter<std::string> {
    ORVO_STRUCT_DERIVED(SignalEmitterWithString, DirectorSignalMarker)
};
struct SignalEmitterWithInt : ParameterizedEmitter<std::int32_t> {
    ORVO_STRUCT_DERIVED(SignalEmitterWithInt, DirectorSignalMarker)
};
struct SignalEmitterWithBool : ParameterizedEmitter<bool> {
    ORVO_STRUCT_DERIVED(SignalEmitterWithBool, DirectorSignalMarker)
};

/// One bound call of a receiver's event: `method` on `target`, given the value.
struct SignalParameterCall {
    Ref<Component> target;
    std::string method;
    ORVO_STRUCT(SignalParameterCall)
};

/// A receiver's event as content binds it: the calls, in order. A call that fails (no such method, a
/// value of the wrong type) is logged and the rest still run.
struct SignalParameterEvent {
    std::vector<SignalParameterCall> calls;
    bool IsBound() const { return !calls.empty(); }
    /// `where` names the receiver in the log.
    void Invoke(const std::any& value, const std::string& where) const;
    ORVO_STRUCT(SignalParameterEvent)
};

/// Hears the markers of type ParameterizedEmitter<T> and raises `OnParameterReceived` with their value:
/// the content's calls, then the code's listeners.
template <typename T>
class ParameterizedSignalReceiver : public Behaviour, public ITimelineNotificationReceiver {
public:
    using ParameterEvent = SignalParameterEvent;

    void OnNotify(PlayableDirector&, const TimelineSignal& signal) override {
        const auto* typed = dynamic_cast<const ParameterizedEmitter<T>*>(signal.emitter);
        if (typed == nullptr)
            return;
        // Copies: a call may destroy this receiver or the marker's timeline.
        const T value = typed->Parameter;
        const ParameterEvent bound = OnParameterReceived;
        const Held alive = Hold();
        if (bound.IsBound())
            bound.Invoke(std::any(value), GetSceneObject().Path());
        if (!IsDestroyed())
            _received.Invoke(value);
    }
    /// The code's listeners, after the content's calls.
    Event<const T&>& ParameterReceived() { return _received; }

    ParameterEvent OnParameterReceived;

private:
    Event<const T&> _received;
};

class StringSignalReceiver : public ParameterizedSignalReceiver<std::string> {
    ORVO_TYPE(StringSignalReceiver, Behaviour);
};
class IntSignalReceiver : public ParameterizedSignalReceiver<std::int32_t> {
    ORVO_TYPE(IntSignalReceiver, Behaviour);
};
class BoolSignalReceiver : public ParameterizedSignalReceiver<bool> {
    ORVO_TYPE(BoolSignalReceiver, Behaviour);
};

}  // namespace orvo
