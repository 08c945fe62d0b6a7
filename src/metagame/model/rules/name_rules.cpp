/*
 * Checks a chosen name in two stages, length first and wording second. Length is counted in UTF-8
 * characters instead of bytes, and both malformed text and a count out of range become the same
 * message, which the check throws before any authority is asked. The word search is a separate
 * helper that takes its word list from the caller.
 */
#include "metagame/model/rules/name_rules.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "metagame/model/commands/model_command.h"
#include "metagame/model/queries/model_errors.h"

namespace orvo::NameRules {

std::optional<std::size_t> CountCharacters(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes. A stray
        // continuation byte such as 0x80 gives 0.
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        // Refusing 0 keeps the loop from standing still, and the size test keeps the reads below
        // inside the text.
        if (length == 0 || i + length > text.size()) {
            return std::nullopt;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return std::nullopt;
            }
        }
        i += length;
    }
    return count;
}

std::string LengthProblem(std::string_view name) {
    const std::optional<std::size_t> count = CountCharacters(name);
    if (!count || *count < kMinCharacters || *count > kMaxCharacters) {
        return "A name is " + std::to_string(kMinCharacters) + " to " + std::to_string(kMaxCharacters) +
               " characters long.";
    }
    return {};
}

void Check(CommandContext& context, std::string_view name) {
    if (std::string problem = LengthProblem(name); !problem.empty()) {
        throw ModelCommandError(problem);
    }
    if (context.Authority != nullptr && !context.Authority->IsTextAcceptable(name)) {
        throw ModelCommandError(kUnacceptable);
    }
}

const std::vector<std::string>& DefaultProfanityWords() {
    static const std::vector<std::string> words = {"darn", "heck"};
    return words;
}

bool IsFreeOfWords(std::string_view text, const std::vector<std::string>& words) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Only the text is lowered, so the words must already be lower case. An empty word would be
    // found in every text and is skipped.
    return std::none_of(words.begin(), words.end(), [&](const std::string& word) {
        return !word.empty() && lower.find(word) != std::string::npos;
    });
}

}  // namespace orvo::NameRules
