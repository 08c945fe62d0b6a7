// The model's own check of a configuration: every id a record names exists and is of the class it must be,
// the records the model reads by fixed id are there, and a new player can be made and play.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "foundation/configs/config_source.h"
#include "foundation/serialization/date_time.h"

namespace orvo::ConfigValidation {

/// One line per problem, naming the record and the field; empty when the configuration is sound. `now` is
/// when a current season must exist.
std::vector<std::string> Validate(const IConfigSource& configs, DateTime now);

/// How many records of each class (by registered name), in name order.
std::map<std::string, int> CountByClass(const IConfigSource& configs);

}  // namespace orvo::ConfigValidation
