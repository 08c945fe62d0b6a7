#include "foundation/logging/debug_switches.h"

#include <atomic>

namespace orvo::DebugSwitches {
namespace {
std::atomic<const IDebugMatchSwitches*> g_match{nullptr};
std::atomic<const IDebugEffectSwitches*> g_effects{nullptr};
}  // namespace

const IDebugMatchSwitches* Match() { return g_match.load(); }

void SetMatch(const IDebugMatchSwitches* switches) { g_match.store(switches); }

const IDebugEffectSwitches* Effects() { return g_effects.load(); }

void SetEffects(const IDebugEffectSwitches* switches) { g_effects.store(switches); }

}  // namespace orvo::DebugSwitches
