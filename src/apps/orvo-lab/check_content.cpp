// orvo-lab check-content: builds every template, scene and settings asset of a content folder.
#include <cstdio>

#include "apps/orvo-lab/lab_command.h"
#include "engine/content/content.h"

namespace orvo::lab {
namespace {

// Returns 2 for bad arguments or a root that is not a folder, 1 when the check finds problems and
// 0 when it finds none. The option is taken only as exactly two arguments, so a lone --content
// ends in the usage line.
int CheckContent(const std::vector<std::string>& arguments) {
    std::filesystem::path root = Content::DefaultRoot();
    if (arguments.size() == 2 && arguments[0] == "--content") {
        root = arguments[1];
    } else if (!arguments.empty()) {
        std::fprintf(stderr, "usage: orvo-lab check-content [--content DIR]\n");
        return 2;
    }
    if (!std::filesystem::is_directory(root)) {
        std::fprintf(stderr, "check-content: %s is not a folder\n", root.c_str());
        return 2;
    }
    Content content(root);
    std::vector<std::string> problems = content.CheckAll();
    // Every problem is printed before the exit code is chosen, so one run lists them all.
    for (const std::string& problem : problems) {
        std::fprintf(stderr, "%s\n", problem.c_str());
    }
    return problems.empty() ? 0 : 1;
}

}  // namespace

ORVO_LAB_COMMAND("check-content", "check every template, scene and settings asset: [--content DIR]",
                 CheckContent);

}  // namespace orvo::lab
