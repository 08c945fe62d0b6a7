// A quick reader of the plain YAML content files are written in: block maps and lists by indentation,
// flow maps and lists (over several lines too), plain, single- and double-quoted scalars, comments and
// empty or ~/null values. It reads nothing it is not sure the full reader reads the same: anything else
// (anchors, aliases, tags, block scalars, document markers and directives anywhere, complex or empty keys,
// texts beginning "?" or ":", tabs, multi-line plain scalars, a text whose last line has no line break, and
// every malformed text) it leaves to the full YAML reader, which reads it or names what is wrong.
#pragma once
#include <string>
#include <string_view>

#include "engine/content/yaml_node.h"

namespace orvo::content_detail {

/// Reads `text` into `out`; false (and `out` untouched) when the text is for the full reader. Throws
/// ContentError naming `name` and the line when the text nests deeper or holds more nodes than
/// kMaxNesting and kMaxExpandedNodes allow.
bool ReadPlainYaml(std::string_view text, const std::string& name, YamlNode& out);

}  // namespace orvo::content_detail
