// Fingers on a touch screen, from finger events.
#pragma once
#include <glm/vec2.hpp>

#include <optional>
#include <vector>

#include "engine/input/input_device.h"

namespace orvo {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    std::int64_t fingerId = 0;
    glm::vec2 position{0.0f};    // window pixels from the top left
    glm::vec2 normalised{0.0f};  // 0..1 across the window
    TouchPhase phase = TouchPhase::Began;
    float pressure = 0.0f;
};

class Touchscreen : public InputDevice {
public:
    Touchscreen(int id, std::string name) : InputDevice(id, DeviceKind::Touchscreen, std::move(name)) {}

    /// Fingers down now, and those lifted this frame (phase Ended), in the order they touched.
    const std::vector<Touch>& Touches() const { return _touches; }
    /// The oldest finger still down, or the one lifted this frame when none is.
    std::optional<Touch> PrimaryTouch() const;
    bool PrimaryPressedThisFrame() const { return _primaryPressedThisFrame; }

    void BeginFrame() override;
    /// `surface` is the window's size in pixels, to place normalised positions.
    void OnFinger(std::int64_t fingerId, TouchPhase phase, glm::vec2 normalised, glm::vec2 surface,
                  float pressure);

private:
    Touch* Find(std::int64_t fingerId);

    std::vector<Touch> _touches;
    std::int64_t _primaryFinger = -1;
    bool _primaryPressedThisFrame = false;
};

}  // namespace orvo
