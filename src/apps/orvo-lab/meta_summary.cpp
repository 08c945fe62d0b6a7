// orvo-lab meta-summary: what the built-in meta-game configuration holds, checked with the model's own
// validation.
#include <cstdio>

#include "apps/orvo-lab/lab_command.h"
#include "engine/content/content.h"
#include "metagame/model/configs/config_loading.h"
#include "metagame/model/configs/config_validation.h"
#include "metagame/model/helpers/meta_helpers.h"
#include "metagame/model/queries/meta_game_model.h"

namespace orvo::lab {
namespace {

// Reads the configuration, prints its counts, then validates it. The status is 2 for bad
// arguments, 1 when the configuration cannot be read or has problems, and 0 otherwise. Problems go
// to stderr, while the counts and the verdict go to stdout.
int MetaSummary(const std::vector<std::string>& arguments) {
    std::filesystem::path root = Content::DefaultRoot();
    DateTime now = DateTime::FromUnixSeconds(std::time(nullptr));
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // A flag given last, with no value after it, fails this test and ends in the usage
        // message.
        if (arguments[i] == "--content" && i + 1 < arguments.size()) {
            root = arguments[++i];
        } else if (arguments[i] == "--at" && i + 1 < arguments.size()) {
            try {
                // The increment steps over the value, so the loop's own increment lands on the
                // next flag.
                now = DateTimeHelper::StringToUTCDateTime(arguments[++i]);
            } catch (const std::invalid_argument& error) {
                std::fprintf(stderr, "meta-summary: %s\n", error.what());
                return 2;
            }
        } else {
            std::fprintf(stderr, "usage: orvo-lab meta-summary [--content DIR] [--at DATE]\n");
            return 2;
        }
    }
    // Declared outside the try block because the configuration is used long after the local
    // Content has gone.
    std::shared_ptr<const IConfigSource> configs;
    try {
        Content content(root);
        configs = ConfigLoading::LoadSource(content, "Configs");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "meta-summary: the configuration cannot be read: %s\n", error.what());
        return 1;
    }
    std::printf("%-40s %6zu\n", "records", configs->Entities().size());
    for (const auto& [name, count] : ConfigValidation::CountByClass(*configs)) {
        std::printf("  %-38s %6d\n", name.c_str(), count);
    }
    // Ordered maps keep the names sorted, so the same configuration prints its types and rarities
    // in the same order on each run.
    std::map<std::string, int> byType;
    std::map<std::string, int> byRarity;
    for (const auto& character : configs->GetAll<CharacterConfig>()) {
        ++byType[EnumName(character->Type)];
        ++byRarity[EnumName(character->Rarity)];
    }
    std::printf("footballers by type:");
    for (const auto& [name, count] : byType) {
        std::printf(" %s %d", name.c_str(), count);
    }
    std::printf("\nfootballers by rarity:");
    for (const auto& [name, count] : byRarity) {
        std::printf(" %s %d", name.c_str(), count);
    }
    // The model's clock is fixed at the chosen moment, the same one Validate gets below, so the
    // season and the checks agree on the date.
    MetaGameModel model(configs, {}, std::make_shared<FixedTimeContext>(now));
    auto season = model.GetCurrentSeasonPassConfig();
    std::printf("\nseason at %s: %s\n", now.ToIso8601().c_str(),
                season != nullptr ? season->Id.c_str() : "none");
    const std::vector<std::string> problems = ConfigValidation::Validate(*configs, now);
    for (const std::string& problem : problems) {
        std::fprintf(stderr, "%s\n", problem.c_str());
    }
    // Without problems the chosen format has no conversion, and printf ignores the surplus count.
    std::printf(problems.empty() ? "configuration sound\n" : "configuration refused: %zu problems\n",
                problems.size());
    return problems.empty() ? 0 : 1;
}

}  // namespace

ORVO_LAB_COMMAND("meta-summary", "count and check the meta-game configuration: [--content DIR] [--at DATE]",
                 MetaSummary);

}  // namespace orvo::lab
