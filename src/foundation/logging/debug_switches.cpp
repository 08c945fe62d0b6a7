#include "foundation/logging/debug_switches.h"

#include <atomic>

namespace orvo::DebugSwitches {
namespace {
std::atomic<const IDebugMatchSwitches*> g_match{nullptr};
}  // namespace

const IDebugMatchSwitches* Match() { return g_match.load(); }

void SetMatch(const IDebugMatchSwitches* switches) { g_match.store(switches); }

}  // namespace orvo::DebugSwitches
