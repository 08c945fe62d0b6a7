// The person's footballers on a single-player host, each holding an action from a scripted input, so
// that a still frame shows what they draw of it: the charge bar over a footballer, a lob's landing ring
// with the team-mate marked to take it and its flight line, and a wall pass's line off the wall
// (orvo-lab view renders the scene).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "match/core/shared/match_enums.h"

namespace orvo {
class GameplayUtilsPassing;
class NetworkRunner;
}  // namespace orvo

namespace orvo::lab {

struct FeedbackShowcaseEntry {
    glm::vec3 position{0};
    InputActionName action = InputActionName::None;  // None: a team-mate standing by
    float held = 0;                                  // seconds the action has been held
    glm::vec2 stick{0};
    glm::vec2 wall{0};         // a pass's wall as its input names it; zero for none
    std::int32_t target = -1;  // the receiver's entry index, or none

    ORVO_STRUCT(FeedbackShowcaseEntry)
};

class FeedbackShowcase : public Behaviour {
public:
    ~FeedbackShowcase() override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::string _footballer = "templates/match/Footballer";
    std::vector<FeedbackShowcaseEntry> _entries;
    Ref<NetworkRunner> _runner;
    std::unique_ptr<GameplayUtilsPassing> _passing;

    ORVO_TYPE(FeedbackShowcase, Behaviour);
};

}  // namespace orvo::lab
