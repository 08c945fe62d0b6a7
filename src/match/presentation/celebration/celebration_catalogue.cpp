/*
 * Looks up a celebration id and builds the content template it names, giving null when there is no
 * catalogue, no such id or the build throws.
 */
#include "match/presentation/celebration/celebration_catalogue.h"

#include "engine/content/content.h"
#include "engine/core/log.h"

namespace orvo {

ORVO_REGISTER(GoalCelebrationCatalogue) { type.Field("celebrations", &GoalCelebrationCatalogue::celebrations); }

Task<std::shared_ptr<SceneObject>> ContentCelebrationSource::LoadCelebration(const std::string& key) {
    Ref<GoalCelebrationCatalogue> catalogue = GoalCelebrationCatalogue::Instance();
    if (catalogue == nullptr) {
        co_return nullptr;
    }
    auto found = catalogue->celebrations.find(key);
    if (found == catalogue->celebrations.end()) {
        co_return nullptr;
    }
    // A std::exception ends here as a warning and a null, so one broken template does not break
    // off its caller's loading loop.
    try {
        co_return Content::Main().Prototype(found->second);
    } catch (const std::exception& error) {
        Log::Warning("GoalCelebrationCatalogue", "celebration \"{}\" could not be built: {}", key, error.what());
    }
    co_return nullptr;
}

}  // namespace orvo
