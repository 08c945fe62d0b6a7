// orvo-lab match --computer both|practice [--difficulty D | --home-difficulty D --away-difficulty D]
//   [--length S] [--seed N]
#pragma once
#include <string>
#include <vector>

namespace orvo::lab {

/// A whole match with the computer steering both sides; prints what it did and the result.
int RunComputerMatch(const std::vector<std::string>& arguments);

}  // namespace orvo::lab
