// orvo-lab match --computer both [--difficulty D | --home-difficulty D --away-difficulty D] [--length S]
#pragma once
#include <string>
#include <vector>

namespace orvo::lab {

/// A whole match with the computer steering both sides; prints what it did and the result.
int RunComputerMatch(const std::vector<std::string>& arguments);

}  // namespace orvo::lab
