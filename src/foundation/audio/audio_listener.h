// Where the match is heard from: the AudioListener on the camera writes its place each frame, and every
// spatial emitter pans and fades its sound by where it stands from there.
#pragma once
#include <glm/vec3.hpp>

#include "engine/scene/behaviour.h"

namespace orvo {

/// How a sound at `source` is heard by a listener at `listener` whose right is `right`: its share of the
/// volume (1 up to `minDistance` metres, falling as minDistance / distance, 0 from `maxDistance` on) and
/// its pan (-1 left .. 1 right, softened so nothing plays in one ear alone).
struct SoundPlacement {
    float attenuation = 1;
    float pan = 0;
};
SoundPlacement PlaceSound(glm::vec3 listener, glm::vec3 right, glm::vec3 source, float minDistance,
                          float maxDistance);

class AudioListener : public Behaviour {
public:
    /// The listener of the frame, or none when no listener is enabled.
    static const AudioListener* Current();
    glm::vec3 Position() const;
    glm::vec3 Right() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

    ORVO_TYPE(AudioListener, Behaviour);
};

}  // namespace orvo
