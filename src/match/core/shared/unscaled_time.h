// The unscaled clock that input timing reads (seconds). Tests and headless runs replace it.
#pragma once
#include <functional>

namespace orvo::UnscaledTime {

double Now();
/// Replaces the source; an empty function restores the monotonic clock.
void SetSource(std::function<double()> source);

}  // namespace orvo::UnscaledTime
