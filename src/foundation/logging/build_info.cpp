/*
 * Reads the build text from a resource file, trims it, and shortens it on request for players. A
 * file that cannot be opened gives a fixed fallback and a warning; a blank one gives an empty
 * string.
 */
#include "foundation/logging/build_info.h"

#include <fstream>

#include "engine/content/content.h"
#include "engine/core/log.h"

namespace orvo::BuildInfo {
namespace {

constexpr std::string_view kBlankCharacters = "\n\r \t";
constexpr const char* kUnknownBuild = "0.0.0";

}  // namespace

std::string Trimmed(std::string_view text) {
    size_t first = text.find_first_not_of(kBlankCharacters);
    if (first == std::string_view::npos) {
        return {};
    }
    size_t last = text.find_last_not_of(kBlankCharacters);
    // For " 1.4\n" first is 1 and last is 3, so 3 characters are kept. The second search cannot
    // fail, because the first found a character.
    return std::string(text.substr(first, last - first + 1));
}

std::string PlayerFacing(std::string_view buildText) {
    size_t firstDot = buildText.find('.');
    if (firstDot == std::string_view::npos) {
        return std::string(buildText);
    }
    size_t secondDot = buildText.find('.', firstDot + 1);
    // "12.0.3" has its second dot at 4 and gives "12.0". With a single dot the search returns
    // npos, and substr then keeps the whole text.
    return std::string(buildText.substr(0, secondDot));
}

std::string GetBuildInfo() {
    std::filesystem::path path = Content::Main().Root() / "resources" / (std::string(kResourceName) + ".txt");
    std::ifstream in(path);
    if (!in) {
        Log::Warning("build", "No build information at {}; reporting {}", path.string(), kUnknownBuild);
        return kUnknownBuild;
    }
    return Trimmed(std::string(std::istreambuf_iterator<char>(in), {}));
}

std::string GetPlayerFacingBuildInfo() {
    return PlayerFacing(GetBuildInfo());
}

}  // namespace orvo::BuildInfo
