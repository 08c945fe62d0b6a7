/*
 * Turns the positions of a listener and a source into a volume share and a pan, and keeps track of
 * the listener in force. Enabling a listener stores it in one file-wide pointer, which emitters
 * read through Current before they call PlaceSound with its position and right vector.
 */
#include "foundation/audio/audio_listener.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(AudioListener) {}

namespace {
const AudioListener* gCurrent = nullptr;
constexpr float kWidestPan = 0.8f;  // a sound at one side still reaches the other ear a little
}  // namespace

SoundPlacement PlaceSound(glm::vec3 listener, glm::vec3 right, glm::vec3 source, float minDistance,
                          float maxDistance) {
    SoundPlacement placement;
    const glm::vec3 offset = source - listener;
    const float distance = glm::length(offset);
    // A NaN or infinite distance would spread into the volume and pan, so the defaults are
    // returned: full volume, centred.
    if (!std::isfinite(distance))
        return placement;
    minDistance = std::max(minDistance, 0.01f);
    if (distance >= maxDistance) {
        placement.attenuation = 0;
    } else if (distance > minDistance) {
        // Inverse distance, eased to nothing over the last fifth before the furthest distance heard.
        const float edge = std::clamp((maxDistance - distance) / std::max(maxDistance * 0.2f, 1e-3f), 0.0f, 1.0f);
        // With minDistance 6 and maxDistance 70, 12 m gives 6 / 12 = 0.5; at 63 m the edge is 7 /
        // 14 = 0.5, so 6 / 63 is halved to about 0.048.
        placement.attenuation = minDistance / distance * edge;
    }
    const float rightLength = glm::length(right);
    if (distance > 1e-4f && rightLength > 1e-4f)
        placement.pan = std::clamp(glm::dot(offset / distance, right / rightLength), -1.0f, 1.0f) * kWidestPan;
    return placement;
}

const AudioListener* AudioListener::Current() {
    return gCurrent;
}

glm::vec3 AudioListener::Position() const {
    return GetTransform().Position();
}

glm::vec3 AudioListener::Right() const {
    return GetTransform().Rotation() * glm::vec3(1, 0, 0);
}

void AudioListener::OnEnable() {
    gCurrent = this;
}

void AudioListener::OnDisable() {
    // A listener enabled later may already have taken over, and disabling this one must not clear
    // it.
    if (gCurrent == this)
        gCurrent = nullptr;
}

}  // namespace orvo
