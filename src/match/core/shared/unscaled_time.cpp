#include "match/core/shared/unscaled_time.h"

#include <chrono>

namespace orvo::UnscaledTime {
namespace {

std::function<double()>& Source() {
    static std::function<double()> source;
    return source;
}

double Monotonic() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

double Now() {
    return Source() ? Source()() : Monotonic();
}

void SetSource(std::function<double()> source) {
    Source() = std::move(source);
}

}  // namespace orvo::UnscaledTime
