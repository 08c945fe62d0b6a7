// The rule every name a player chooses (the player's own, a squad's) follows, on the client, the offline
// emulation and the server alike, with one message.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvo {
struct CommandContext;
}

namespace orvo::NameRules {

inline constexpr std::size_t kMinCharacters = 4;
inline constexpr std::size_t kMaxCharacters = 10;

/// Characters (UTF-8 code points) in `text`; none for text that is not UTF-8.
std::optional<std::size_t> CountCharacters(std::string_view text);

/// The refusal's text when the name's length breaks the rule, empty when it keeps it.
std::string LengthProblem(std::string_view name);

/// The refusal of a name the profanity check turned down.
inline constexpr const char* kUnacceptable = "The name is not acceptable: choose another.";

/// Refuses (ModelCommandError) a name that breaks the length rule or, where the context has an authority, its
/// profanity check.
void Check(CommandContext& context, std::string_view name);

/// The words the profanity check turns down, wherever they appear in a text, in any case.
const std::vector<std::string>& DefaultProfanityWords();
/// Whether `text` holds none of `words` (ASCII letters compared in any case).
bool IsFreeOfWords(std::string_view text, const std::vector<std::string>& words);

}  // namespace orvo::NameRules
