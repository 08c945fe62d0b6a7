// orvo-lab sim --peers 2: a host and a client in one process over the simulated link.
#pragma once
#include <string>
#include <vector>

namespace orvo::lab {

bool WantsPeers(const std::vector<std::string>& arguments);
int RunSimPeers(const std::vector<std::string>& arguments);

}  // namespace orvo::lab
