// orvo-lab sim --footballer: a host and a loopback client with one footballer steered by a scripted stick.
#pragma once
#include <string>
#include <vector>

namespace orvo::lab {

bool WantsFootballer(const std::vector<std::string>& arguments);
int RunSimFootballer(const std::vector<std::string>& arguments);

}  // namespace orvo::lab
