// Reads configuration records from content: every settings asset below one folder, each a list of records
// of any classes (ConfigEntityListSOWrapAny) or a single record.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "foundation/configs/config_source.h"

namespace orvo {

class Content;

namespace ConfigLoading {
/// The records of every asset under settings/<folder>, files in name order, records in file order. Throws
/// ContentError naming the file for a bad asset or one that holds something else.
std::vector<std::shared_ptr<IConfigEntity>> LoadRecords(Content& content, const std::string& folder);
/// The same as a source; throws std::invalid_argument naming the id when two records share one.
std::shared_ptr<ConfigSource_FromEntities> LoadSource(Content& content, const std::string& folder);
}  // namespace ConfigLoading

}  // namespace orvo
