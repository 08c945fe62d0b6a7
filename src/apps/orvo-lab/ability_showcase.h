// A row of footballers on a single-player host, each using its ability at once from a scripted input,
// so that a still frame shows every ability's effect in flight (orvo-lab view renders the scene).
#pragma once
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {
class NetworkRunner;
}

namespace orvo::lab {

struct AbilityShowcaseEntry {
    std::string footballer;  // content template of the footballer
    glm::vec3 position{0};
    glm::vec2 stick{0};  // the aim of the ability's input
    bool hold = false;   // a charging input (the through ball's marker) instead of an execute

    ORVO_STRUCT(AbilityShowcaseEntry)
};

class AbilityShowcase : public Behaviour {
public:
    ~AbilityShowcase() override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Task<> Show();

    std::vector<AbilityShowcaseEntry> _entries;
    glm::vec3 _ballPosition{0};
    float _secondsAfterUse = 0.25f;  // how far the effects are run before the still
    Ref<NetworkRunner> _runner;

    ORVO_TYPE(AbilityShowcase, Behaviour);
};

}  // namespace orvo::lab
