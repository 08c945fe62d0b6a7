/*
 * Gives the time from a replaceable source. It sits in a function-local static, so it is
 * constructed before its first use.
 */
#include "match/core/shared/unscaled_time.h"

#include "engine/core/clock.h"

namespace orvo::UnscaledTime {
namespace {

std::function<double()>& Source() {
    static std::function<double()> source;
    return source;
}

}  // namespace

double Now() { return Source() ? Source()() : Clock::Main().UnscaledTime(); }

void SetSource(std::function<double()> source) { Source() = std::move(source); }

}  // namespace orvo::UnscaledTime
