// The unscaled clock that input timing reads (seconds): the main clock's, unless a test replaces it.
#pragma once
#include <functional>

namespace orvo::UnscaledTime {

double Now();
/// Replaces the source; an empty function restores the main clock.
void SetSource(std::function<double()> source);

}  // namespace orvo::UnscaledTime
