/*
 * Drives action phases from stick values, one step per Process call, with the state kept in the
 * interaction between calls. The averaging interaction hands its direction to
 * AverageStickDirectionProcessor through two action parameters. It and the press interaction also
 * compare the gated value with the raw magnitude from GetUnmodifiedMagnitude, so that a stick
 * already pushed out when the modifiers begin to allow it has to come back before it counts. The
 * flick interaction measures movement against a reference point that it moves along.
 */
#include "match/control/input/stick_interactions.h"

#include <glm/geometric.hpp>

#include "engine/input/actions/input_action.h"
#include "engine/input/actions/input_registry.h"

namespace orvo {

ORVO_INPUT_INTERACTION(AverageStickDirectionInteraction);
ORVO_INPUT_PROCESSOR(AverageStickDirectionProcessor);
ORVO_INPUT_INTERACTION(MagnitudePressInteraction);
ORVO_INPUT_INTERACTION(FlickInteraction);

namespace {

constexpr const char* kProcessedX = "AverageStickDirectionProcessor:ProcessedDirectionX";
constexpr const char* kProcessedY = "AverageStickDirectionProcessor:ProcessedDirectionY";

float SquaredLength(glm::vec2 v) { return glm::dot(v, v); }

}  // namespace

float GetUnmodifiedMagnitude(InputInteractionContext& context, std::string_view interactionName, int& bindingIndex) {
    const auto& bindings = context.Action().Bindings();
    // A search without a match leaves the index one past the last binding, which is not negative,
    // so the search is not repeated. The binding's interaction text must equal the name as a
    // whole; one that lists a second interaction does not match.
    if (bindingIndex < 0) {
        bindingIndex = 0;
        for (const auto& binding : bindings) {
            if (binding.EffectiveInteractions() == interactionName && binding.EffectivePath() == "OrvoModifier")
                break;
            ++bindingIndex;
        }
    }
    auto value = context.Action().GetParameterValue("unmodifiedMagnitude", bindingIndex);
    return value ? static_cast<float>(*value) : 0.0f;
}

AverageStickDirectionInteraction::AverageStickDirectionInteraction() {
    Declare("StartingThresholdMagnitude", &_startingThresholdMagnitude);
    Declare("TriggeringThresholdMagnitude", &_triggeringThresholdMagnitude);
    Declare("BufferSize", &_bufferSize);
}

void AverageStickDirectionInteraction::Reset() {
    // A changed BufferSize takes effect here, and the minimum of 1 keeps the modulo in Record from
    // dividing by zero. _waitForNull is left alone: Process resets on every pass through Waiting
    // and would lose it.
    if (_bufferSize != static_cast<int>(_pastDirections.size())) {
        _bufferSize = std::max(_bufferSize, 1);
        _pastDirections.assign(static_cast<std::size_t>(_bufferSize), glm::vec2(0));
    }
    std::fill(_pastDirections.begin(), _pastDirections.end(), glm::vec2(0));
    _recordedCount = 0;
}

void AverageStickDirectionInteraction::Record(glm::vec2 value) {
    // With 10 slots the twelfth value has index 11 and goes to slot 1, over the second one
    // recorded.
    _pastDirections[static_cast<std::size_t>(_recordedCount) % _pastDirections.size()] = value;
    ++_recordedCount;
}

glm::vec2 AverageStickDirectionInteraction::Average() const {
    // Slots fill from 0, so the first n are the ones in use, and a mean needs no order.
    int n = std::min(_recordedCount, static_cast<int>(_pastDirections.size()));
    if (n <= 0)
        return glm::vec2(0);
    glm::vec2 sum(0);
    for (int i = 0; i < n; ++i)
        sum += _pastDirections[static_cast<std::size_t>(i)];
    glm::vec2 mean = sum / static_cast<float>(n);
    // (1, 0) and (0, 1) average to (0.5, 0.5) and give about (0.71, 0.71). Opposite values can
    // cancel out, and normalising a zero vector would give NaN.
    return glm::length(mean) > 1e-5f ? glm::normalize(mean) : glm::vec2(0);
}

void AverageStickDirectionInteraction::Publish(InputInteractionContext& context, glm::vec2 direction) {
    context.Action().ApplyParameterOverride(kProcessedX, direction.x);
    context.Action().ApplyParameterOverride(kProcessedY, direction.y);
}

void AverageStickDirectionInteraction::Process(InputInteractionContext& context) {
    Publish(context, glm::vec2(0));  // the value read next is the raw stick's
    glm::vec2 v = context.ReadValue();
    if (HasNaN(v))
        return;
    float start = _startingThresholdMagnitude, trigger = _triggeringThresholdMagnitude;
    switch (context.Phase()) {
        case InputActionPhase::Waiting: {
            Reset();
            float raw = GetUnmodifiedMagnitude(context, "AverageStickDirection", _bindingIndex);
            // With the defaults, raw 0.9 while the modifiers hold v at zero sets the wait; from
            // then on v is ignored until raw is 0.4 or less, and the call that sees this only
            // lifts the wait.
            if (_waitForNull) {
                if (raw <= trigger)
                    _waitForNull = false;
            } else if (SquaredLength(v) > start * start) {
                Record(v);
                Publish(context, Average());
                context.Started();
            } else if (raw > start) {
                _waitForNull = true;
            }
            break;
        }
        case InputActionPhase::Started:
            // Performs without testing the threshold; a stick already let go is cancelled on a
            // later call, in Performed.
            Record(v);
            Publish(context, Average());
            context.PerformedAndStayPerformed();
            break;
        case InputActionPhase::Performed:
            // The limit for stopping is below the one for starting: with the defaults, 0.45 keeps
            // an aim going but would not begin one.
            if (SquaredLength(v) <= trigger * trigger) {
                context.Canceled();
            } else {
                Record(v);
                Publish(context, Average());
                context.PerformedAndStayPerformed();
            }
            break;
        case InputActionPhase::Canceled:
            Reset();
            context.Waiting();
            break;
        case InputActionPhase::Disabled:
            break;
    }
}

AverageStickDirectionProcessor::AverageStickDirectionProcessor() {
    Declare("ProcessedDirectionX", &_processedDirectionX);
    Declare("ProcessedDirectionY", &_processedDirectionY);
}

glm::vec2 AverageStickDirectionProcessor::Process(glm::vec2 value) {
    // Average yields a unit vector or zero, so (0, 0) can stand for no direction.
    if (_processedDirectionX != 0 || _processedDirectionY != 0)
        return {_processedDirectionX, _processedDirectionY};
    return value;
}

MagnitudePressInteraction::MagnitudePressInteraction() {
    Declare("StartingThresholdMagnitude", &_startingThresholdMagnitude);
    Declare("TriggeringThresholdMagnitude", &_triggeringThresholdMagnitude);
}

void MagnitudePressInteraction::Process(InputInteractionContext& context) {
    float m = context.ComputeMagnitude();
    // Only NaN differs from itself.
    if (m != m)
        return;
    switch (context.Phase()) {
        case InputActionPhase::Waiting: {
            float raw = GetUnmodifiedMagnitude(context, "MagnitudePress", _bindingIndex);
            if (_waitForNull) {
                if (raw <= _triggeringThresholdMagnitude)
                    _waitForNull = false;
            } else if (m > _startingThresholdMagnitude) {
                context.Started();
            } else if (raw > _startingThresholdMagnitude) {
                _waitForNull = true;
            }
            break;
        }
        case InputActionPhase::Started:
            // With the defaults, pushing to 0.9 starts, easing to 0.6 changes nothing, and 0.4 or
            // less performs; the next call goes back to Waiting.
            if (m <= _triggeringThresholdMagnitude)
                context.Performed();
            break;
        case InputActionPhase::Performed:
        case InputActionPhase::Canceled:
            context.Waiting();
            break;
        case InputActionPhase::Disabled:
            break;
    }
}

FlickInteraction::FlickInteraction() {
    Declare("MinDeadzone", &_minDeadzone);
    Declare("FlickDeltaMin", &_flickDeltaMin);
    Declare("FlickWindow", &_flickWindow);
}

void FlickInteraction::Reset() {
    _timeStamp = 0;
    _reference = glm::vec2(0);
}

void FlickInteraction::Process(InputInteractionContext& context) {
    glm::vec2 v = context.ReadValue();
    if (HasNaN(v))
        return;
    double now = context.Time();
    switch (context.Phase()) {
        case InputActionPhase::Performed:
        case InputActionPhase::Canceled:
            Reset();
            context.Waiting();
            break;
        case InputActionPhase::Waiting:
            if (!IsZeroInput(v)) {
                _timeStamp = now;
                _reference = glm::vec2(0);
                context.Started();
            }
            break;
        case InputActionPhase::Started:
            if (IsZeroInput(v)) {
                _reference = glm::vec2(0);
                context.Canceled();
            } else if (now - _timeStamp >= _flickWindow) {
                // Too slow for a flick: the next move is measured from here, in a fresh window.
                _reference = v;
                _timeStamp = now;
            } else if (SquaredLength(v - _reference) >= _flickDeltaMin * _flickDeltaMin &&
                       SquaredLength(v) >= _minDeadzone * _minDeadzone) {
                // With the defaults, centre to (0.85, 0) within 0.1 s performs. Snapping back to
                // (0.1, 0) moves 0.75, but its length 0.1 is under the dead zone, so the return is
                // no flick.
                context.PerformedAndStayStarted();
                _reference = v;
                _timeStamp = now;
            }
            break;
        case InputActionPhase::Disabled:
            break;
    }
}

}  // namespace orvo
