// The general pieces every game gets: a four-way composite (keys to a vector) and the common processors.
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/input/actions/input_registry.h"

namespace orvo {
namespace {

/// Four parts to a vector: (right - left, up - down), normalised when `normalize` is set.
class Vector2Composite : public InputBindingComposite {
public:
    Vector2Composite() { Declare("normalize", &_normalize); }
    std::vector<std::string> PartNames() const override { return {"up", "down", "left", "right"}; }
    glm::vec2 ReadValue(InputCompositeContext& context) override {
        glm::vec2 v(context.ReadFloat("right") - context.ReadFloat("left"),
                    context.ReadFloat("up") - context.ReadFloat("down"));
        return _normalize && !IsZeroInput(v) ? glm::normalize(v) : v;
    }

private:
    bool _normalize = true;
};

class NormalizeVector2Processor : public InputProcessor {
public:
    glm::vec2 Process(glm::vec2 value) override { return IsZeroInput(value) ? value : glm::normalize(value); }
};

class ScaleVector2Processor : public InputProcessor {
public:
    ScaleVector2Processor() {
        Declare("x", &_x);
        Declare("y", &_y);
    }
    glm::vec2 Process(glm::vec2 value) override { return value * glm::vec2(_x, _y); }

private:
    float _x = 1, _y = 1;
};

class InvertVector2Processor : public InputProcessor {
public:
    InvertVector2Processor() {
        Declare("invertX", &_invertX);
        Declare("invertY", &_invertY);
    }
    glm::vec2 Process(glm::vec2 value) override {
        return {_invertX ? -value.x : value.x, _invertY ? -value.y : value.y};
    }

private:
    bool _invertX = false, _invertY = true;
};

/// Below `min` reads zero, beyond `max` full; in between the length is rescaled to 0..1.
class StickDeadzoneProcessor : public InputProcessor {
public:
    StickDeadzoneProcessor() {
        Declare("min", &_min);
        Declare("max", &_max);
    }
    glm::vec2 Process(glm::vec2 value) override {
        float length = glm::length(value);
        if (!(length > _min) || _max <= _min)
            return glm::vec2(0);
        float scaled = std::min((length - _min) / (_max - _min), 1.0f);
        return value / length * scaled;
    }

private:
    float _min = 0.125f, _max = 0.925f;
};

/// Performs once the control has been held past `pressPoint` for `duration` seconds, and stays performed
/// until it is let go; let go sooner, it cancels. Started as soon as the press begins, so that a view can
/// fill a ring over the duration.
class HoldInteraction : public InputInteraction {
public:
    static constexpr float kDefaultDuration = 0.4f;

    HoldInteraction() {
        Declare("duration", &_duration);
        Declare("pressPoint", &_pressPoint);
    }
    void Process(InputInteractionContext& context) override {
        const float magnitude = context.ComputeMagnitude();
        if (magnitude != magnitude)
            return;
        const bool held = magnitude >= (_pressPoint > 0 ? _pressPoint : kDefaultPressPoint);
        switch (context.Phase()) {
            case InputActionPhase::Waiting:
            case InputActionPhase::Canceled:
                if (held) {
                    context.Started();
                    context.SetTimeout(Duration());
                }
                break;
            case InputActionPhase::Started:
                if (!held)
                    context.Canceled();
                else if (context.TimerHasExpired())
                    context.PerformedAndStayPerformed();
                break;
            case InputActionPhase::Performed:
                if (!held)
                    context.Canceled();
                break;
            case InputActionPhase::Disabled:
                break;
        }
    }

private:
    float Duration() const { return _duration > 0 && std::isfinite(_duration) ? _duration : kDefaultDuration; }

    float _duration = 0;  // 0: the default
    float _pressPoint = 0;
};

}  // namespace

void RegisterBuiltinPipeline(InputRegistry& registry) {
    registry.RegisterComposite<Vector2Composite>("Vector2Composite");
    registry.RegisterProcessor<NormalizeVector2Processor>("NormalizeVector2Processor");
    registry.RegisterProcessor<ScaleVector2Processor>("ScaleVector2Processor");
    registry.RegisterProcessor<InvertVector2Processor>("InvertVector2Processor");
    registry.RegisterProcessor<StickDeadzoneProcessor>("StickDeadzoneProcessor");
    registry.RegisterInteraction<HoldInteraction>("HoldInteraction");
}

}  // namespace orvo
