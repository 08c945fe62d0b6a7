// Small registered types the content tests build from YAML.
#pragma once
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"

namespace orvo::test {

enum class SpinMode { Slow, Fast };
// Lists the enumerators again, so a new mode has to be added in both places.
ORVO_ENUM(SpinMode, Slow, Fast)

struct Tuning {
    float grip = 0;
    int teeth = 0;
    ORVO_STRUCT(Tuning)
};

struct PitchSize {
    float length = 0;
    float width = 0;
    ORVO_STRUCT(PitchSize)
};

class WheelSettings : public Object {
public:
    float radius = 0;
    std::vector<std::string> names;
    Ref<Object> fallback;  // any settings asset

    ORVO_TYPE(WheelSettings, Object);
};

class Spinner : public Behaviour {
public:
    float speed = 1;
    std::string label;
    glm::vec3 axis{0};
    SpinMode mode = SpinMode::Slow;
    Ref<Spinner> partner;
    Ref<Transform> hub;
    Ref<SceneObject> target;
    std::vector<int> counts;
    Tuning tuning;
    // Holds 0 to 255, a much narrower range than the int members have.
    std::uint8_t small = 0;
    Ref<SceneObject> prefab;
    Ref<WheelSettings> wheelSettings;
    // Starts out null, unlike `tuning`, which is held by value and so exists in every Spinner.
    std::shared_ptr<PitchSize> pitch;

    ORVO_TYPE(Spinner, Behaviour);
};

}  // namespace orvo::test
