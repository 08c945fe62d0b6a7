// Plays a row of effects by key when its scene starts and runs each some seconds ahead, so that a still
// frame shows them in full flight (the lab's `view` renders such scenes). Effects with trails are swept
// along an arc while they are run ahead, so their trails show.
#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/behaviour.h"

namespace orvo {

struct ShowcaseEntry {
    std::string key;  // an FXKey name
    glm::vec3 position{0};
    float seconds = 0.3f;  // how far ahead the effect is run
    float sweep = 0;       // radius of the arc a trail effect travels, metres; 0: it stays put

    ORVO_STRUCT(ShowcaseEntry)
};

class EffectsShowcase : public Behaviour {
protected:
    void Start() override;

private:
    Task<> Show();

    std::vector<ShowcaseEntry> _entries;

    ORVO_TYPE(EffectsShowcase, Behaviour);
};

}  // namespace orvo
