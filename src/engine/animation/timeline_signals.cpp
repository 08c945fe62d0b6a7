/*
 * Makes the typed markers and receivers known to content by field name, and runs the calls a
 * receiver has bound. The receiver's OnNotify checks the marker's type, then passes its value to
 * Invoke as a std::any, which CallMethod hands to the named method as its one argument.
 */
#include "engine/animation/timeline_signals.h"

#include "engine/core/log.h"
#include "engine/scene/object_copy.h"

namespace orvo {

ORVO_REGISTER(SignalEmitterWithString) {
    // Parameter is declared in the template base, so this member pointer has the type of
    // ParameterizedEmitter<std::string>, not of the struct named here.
    type.Field<std::string>("Parameter", &SignalEmitterWithString::Parameter);
}
ORVO_REGISTER(SignalEmitterWithInt) {
    type.Field<std::int32_t>("Parameter", &SignalEmitterWithInt::Parameter);
}
ORVO_REGISTER(SignalEmitterWithBool) {
    type.Field<bool>("Parameter", &SignalEmitterWithBool::Parameter);
}

ORVO_REGISTER(SignalParameterCall) {
    type.Field("target", &SignalParameterCall::target).Field("method", &SignalParameterCall::method);
}
ORVO_REGISTER(SignalParameterEvent) {
    type.Field("calls", &SignalParameterEvent::calls);
}

ORVO_REGISTER(StringSignalReceiver) {
    type.Field<SignalParameterEvent>("OnParameterReceived", &StringSignalReceiver::OnParameterReceived);
}
ORVO_REGISTER(IntSignalReceiver) {
    type.Field<SignalParameterEvent>("OnParameterReceived", &IntSignalReceiver::OnParameterReceived);
}
ORVO_REGISTER(BoolSignalReceiver) {
    type.Field<SignalParameterEvent>("OnParameterReceived", &BoolSignalReceiver::OnParameterReceived);
}

void SignalParameterEvent::Invoke(const std::any& value, const std::string& where) const {
    for (const SignalParameterCall& call : calls) {
        Component* target = call.target.Get();
        if (target == nullptr)
            continue;  // gone since it was bound
        // Only TypeError is absorbed; another exception would leave Invoke and the calls after it
        // would not run.
        try {
            CallMethod(*target, call.method, {value});
        } catch (const TypeError& error) {
            Log::Error("animation", "{}: signal parameter to {}: {}", where, call.method, error.what());
        }
    }
}

}  // namespace orvo
