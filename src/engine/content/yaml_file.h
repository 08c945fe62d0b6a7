// Reading content files safely: YAML whose aliases cannot loop or multiply without bound, and content
// paths that stay below the content root.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/content/content_place.h"
#include "engine/content/yaml_node.h"

namespace orvo::content_detail {

/// Nodes one file may expand to, an alias counting each time it is used: far above any real file, far
/// below what stalls a reader.
inline constexpr int kMaxExpandedNodes = 200'000;
inline constexpr int kMaxNesting = 128;
/// A content file larger than this is refused before it is read.
inline constexpr std::size_t kMaxFileBytes = 16u << 20;

/// The YAML document `text`, named `name` in errors: read by the quick reader when it is plain, else by
/// the full YAML reader and converted (an alias's node copied where it is used), all of it. Throws
/// ContentError with the file and line as LoadYamlFile does, when the text is larger than kMaxFileBytes,
/// holds a key twice in one mapping, or anything content files do not use (FullReaderText).
YamlNode ReadYaml(std::string_view text, const std::string& name);
/// `text` read by the full YAML reader only, with the same checks and errors.
YamlNode ReadWithFullReader(std::string_view text, const std::string& name);

/// The YAML of the content file at `path`, named `name` in errors. Throws ContentError with the file and
/// line for invalid YAML, an alias that refers to the node it is in, nesting or expansion past the limits
/// above, or a last line without a line break (a file cut short).
YamlNode LoadYamlFile(const std::filesystem::path& path, const std::string& name);

/// Throws ContentError naming the file and line when a mapping anywhere in `node` names one key twice: the
/// loader would keep only one of the values.
void CheckRepeatedKeys(const YamlNode& node, const std::string& name);

/// Throws ContentError at `from` when the content path `relative` (a template, scene or settings asset)
/// is empty, absolute, or has an empty, "." or ".." segment or a backslash.
void CheckContentPath(const std::string& relative, const Place& from, const std::string& what);

}  // namespace orvo::content_detail
