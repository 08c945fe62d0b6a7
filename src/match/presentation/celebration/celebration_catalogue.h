// The celebrations a match can show, by id: each id names its template in content. An id not listed here
// is not a celebration (a peer's or a stale record's id is never turned into a path).
#pragma once
#include <map>
#include <string>

#include "foundation/singletons/scriptable_object_singleton.h"
#include "match/presentation/celebration/goal_celebration_manager.h"

namespace orvo {

class GoalCelebrationCatalogue : public ScriptableObjectSingleton<GoalCelebrationCatalogue> {
public:
    std::map<std::string, std::string> celebrations;  // id -> template path

    ORVO_TYPE(GoalCelebrationCatalogue, ScriptableObjectSingleton<GoalCelebrationCatalogue>);
};

/// Celebrations from the catalogue's templates.
class ContentCelebrationSource : public ICelebrationSource {
public:
    Task<std::shared_ptr<SceneObject>> LoadCelebration(const std::string& key) override;
};

}  // namespace orvo
