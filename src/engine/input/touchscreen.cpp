/*
 * Tracks fingers by id and picks one as the primary touch. A lifted finger stays listed as Ended
 * until the next BeginFrame, so that readers see the lift.
 */
#include "engine/input/touchscreen.h"

namespace orvo {

std::optional<Touch> Touchscreen::PrimaryTouch() const {
    for (const Touch& touch : _touches) {
        if (touch.fingerId == _primaryFinger) {
            return touch;
        }
    }
    return std::nullopt;
}

void Touchscreen::BeginFrame() {
    std::erase_if(_touches, [](const Touch& touch) { return touch.phase == TouchPhase::Ended; });
    for (Touch& touch : _touches) {
        touch.phase = TouchPhase::Stationary;
    }
    _primaryPressedThisFrame = false;
    if (_touches.empty()) {
        _primaryFinger = -1;
    } else if (!PrimaryTouch()) {
        // The primary finger has gone, so the oldest remaining one takes over, without counting as
        // a press.
        _primaryFinger = _touches.front().fingerId;
    }
}

Touch* Touchscreen::Find(std::int64_t fingerId) {
    for (Touch& touch : _touches) {
        if (touch.fingerId == fingerId) {
            return &touch;
        }
    }
    return nullptr;
}

void Touchscreen::OnFinger(std::int64_t fingerId, TouchPhase phase, glm::vec2 normalised, glm::vec2 surface,
                           float pressure) {
    Touch* touch = Find(fingerId);
    if (!touch) {
        if (phase != TouchPhase::Began) {
            return;  // a finger that went down before we started listening
        }
        _touches.push_back({fingerId});
        touch = &_touches.back();
        // If primary finger 7 lifts and finger 8 lands in one frame, 7 is still listed but Ended,
        // so 8 becomes primary and counts as a press.
        if (_primaryFinger < 0 || !PrimaryTouch() || PrimaryTouch()->phase == TouchPhase::Ended) {
            _primaryFinger = fingerId;
            _primaryPressedThisFrame = true;
        }
    } else if (phase == TouchPhase::Moved && touch->phase == TouchPhase::Began) {
        phase = TouchPhase::Began;  // a press and a move in one frame still reads as a press
    }
    touch->phase = phase;
    touch->normalised = normalised;
    // Fraction times window size: (0.5, 0.25) on 800 by 600 gives (400, 150).
    touch->position = normalised * surface;
    touch->pressure = pressure;
}

}  // namespace orvo
