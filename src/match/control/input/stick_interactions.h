// Interactions that turn stick movement into action phases: aiming with an averaged direction, a stick
// used as a button that fires on release, and a quick flick.
#pragma once
#include <vector>

#include "engine/input/actions/input_pipeline.h"

namespace orvo {

/// The raw stick magnitude that the interaction's own "OrvoModifier" binding noted, whatever its modifiers
/// (0 when the action has no such binding carrying exactly `interactionName`). Finds the binding once and
/// keeps its index in `bindingIndex`.
float GetUnmodifiedMagnitude(InputInteractionContext& context, std::string_view interactionName, int& bindingIndex);

/// Starts when the stick passes the starting threshold, performs with the normalised mean of the recent
/// values while it stays above the triggering threshold, cancels when it falls back.
class AverageStickDirectionInteraction : public InputInteraction {
public:
    static constexpr int DEFAULT_BUFFER_SIZE = 10;

    AverageStickDirectionInteraction();
    void Process(InputInteractionContext& context) override;
    void Reset() override;

    glm::vec2 Average() const;

private:
    void Record(glm::vec2 value);
    void Publish(InputInteractionContext& context, glm::vec2 direction);

    float _startingThresholdMagnitude = 0.5f;
    float _triggeringThresholdMagnitude = 0.4f;
    int _bufferSize = DEFAULT_BUFFER_SIZE;
    std::vector<glm::vec2> _pastDirections = std::vector<glm::vec2>(DEFAULT_BUFFER_SIZE, glm::vec2(0));
    int _recordedCount = 0;
    bool _waitForNull = false;
    int _bindingIndex = -1;
};

/// Replaces the value with the direction an AverageStickDirection interaction published, when it has one.
class AverageStickDirectionProcessor : public InputProcessor {
public:
    AverageStickDirectionProcessor();
    glm::vec2 Process(glm::vec2 value) override;

private:
    float _processedDirectionX = 0, _processedDirectionY = 0;
};

/// A stick as a button: pressed past the starting threshold, it performs when let back to the triggering
/// threshold. Never cancels.
class MagnitudePressInteraction : public InputInteraction {
public:
    MagnitudePressInteraction();
    void Process(InputInteractionContext& context) override;

private:
    float _startingThresholdMagnitude = 0.5f;
    float _triggeringThresholdMagnitude = 0.4f;
    bool _waitForNull = false;
    int _bindingIndex = -1;
};

/// Starts when the stick leaves the centre and performs (staying started) for each quick move of at least
/// FlickDeltaMin, within FlickWindow seconds, that ends at MinDeadzone or more.
class FlickInteraction : public InputInteraction {
public:
    FlickInteraction();
    void Process(InputInteractionContext& context) override;
    void Reset() override;

private:
    float _minDeadzone = 0.8f;
    float _flickDeltaMin = 0.7f;
    float _flickWindow = 0.1f;  // seconds
    glm::vec2 _reference{0};
    double _timeStamp = 0;
};

}  // namespace orvo
