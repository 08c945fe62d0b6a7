/*
 * Keeps three independent, unowned pointers to switch sets, each null until registered. The
 * atomics let one thread read a pointer while another swaps it, but do not keep the object alive:
 * a registered set must outlive its readers' use of it.
 */
#include "foundation/logging/debug_switches.h"

#include <atomic>

namespace orvo::DebugSwitches {
namespace {
std::atomic<const IDebugMatchSwitches*> g_match{nullptr};
std::atomic<const IDebugEffectSwitches*> g_effects{nullptr};
std::atomic<const IDebugFrontEndSwitches*> g_frontEnd{nullptr};
}  // namespace

const IDebugMatchSwitches* Match() { return g_match.load(); }

void SetMatch(const IDebugMatchSwitches* switches) { g_match.store(switches); }

const IDebugEffectSwitches* Effects() { return g_effects.load(); }

void SetEffects(const IDebugEffectSwitches* switches) { g_effects.store(switches); }

const IDebugFrontEndSwitches* FrontEnd() { return g_frontEnd.load(); }

void SetFrontEnd(const IDebugFrontEndSwitches* switches) { g_frontEnd.store(switches); }

}  // namespace orvo::DebugSwitches
