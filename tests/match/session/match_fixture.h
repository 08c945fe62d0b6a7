// Whole matches under a virtual clock: one or more headless peers over the in-process link, stepped a
// frame at a time, with the host's phases recorded as the match status reports them.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/net/loopback_transport.h"
#include "match/core/match/game_mode.h"
#include "match/session/host/headless_match.h"

namespace orvo::matchtest {

// Drives peers by hand on one virtual clock, so a minute of play needs no real waiting. The
// constructor installs this world's clock and scheduler as the main ones and the destructor sets
// both back to null, so only one world should be alive at a time. The first peer added counts as
// the host.
class MatchWorld {
public:
    static constexpr float Frame = 1.0f / 60;

    MatchWorld() : _scheduler(&_clock) {
        Clock::SetMain(&_clock);
        Scheduler::SetMain(&_scheduler);
    }
    ~MatchWorld() {
        for (auto& peer : peers)
            peer->Stop();
        Step();  // starts still in progress end here
        // The peers are declared before the clock and scheduler and would by default be destroyed
        // after them, so they are released here while both still exist.
        peers.clear();
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }

    // The edit runs before the peer is built from the data. The returned reference survives later
    // calls, since the vector holds pointers and growing it moves no peer.
    HeadlessMatch& Add(GameMode mode, const std::string& user, const MatchScript& script,
                       const std::function<void(GameplayData&)>& edit = {}) {
        HeadlessMatchOptions options;
        options.gameplayData = MakeDemoGameplayData(mode, user);
        if (edit)
            edit(options.gameplayData);
        options.script = script;
        options.transport.loopback = network;
        peers.push_back(std::make_unique<HeadlessMatch>(std::move(options)));
        peers.back()->Start();
        return *peers.back();
    }

    // The host's phase is recorded before onFrame runs, so a hook sees a phase that began this
    // frame stamped with exactly Now().
    void Step() {
        _clock.BeginFrame(Frame);
        _scheduler.RunFrameStart();
        for (auto& peer : peers)
            peer->Frame(Frame);
        _scheduler.RunEndOfFrame();
        WatchHost();
        if (onFrame)
            onFrame();
    }
    /// Steps until `done` holds or `seconds` of virtual time have passed; whether it held.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        // The count is truncated, and the float 1/60 is slightly above the true value, so 1.0
        // second gives 59 steps. The condition is tested before each step and once after the last.
        for (long frames = static_cast<long>(seconds / Frame); frames > 0; --frames) {
            if (done())
                return true;
            Step();
        }
        return done();
    }
    bool RunToEnd(double seconds = 600) {
        return RunUntil([&] { return peers.front()->IsDone(); }, seconds);
    }

    double Now() const { return _clock.Time(); }
    HeadlessMatch& Host() { return *peers.front(); }
    MatchStatus* HostStatus() {
        MPGameMode* mode = MPGameMode::Of(Host().Runner());
        return mode != nullptr ? mode->Status() : nullptr;
    }
    ServerMatchStateName HostState() {
        Server* server = Host().GetServer();
        return server != nullptr && server->StateMachine() != nullptr ? server->StateMachine()->CurrentStateName()
                                                                       : ServerMatchStateName::None;
    }

    /// The host's phases in order, each with the virtual time it began.
    std::vector<std::pair<MatchStateName, double>> phases;
    std::shared_ptr<LoopbackNetwork> network = LoopbackNetwork::Create();
    std::vector<std::unique_ptr<HeadlessMatch>> peers;
    std::function<void()> onFrame;

private:
    void WatchHost() {
        // A world may be stepped with no peers, and HostStatus needs at least one.
        MatchStatus* status = peers.empty() ? nullptr : HostStatus();
        if (status == nullptr)
            return;
        if (phases.empty() || phases.back().first != status->MatchState())
            phases.emplace_back(status->MatchState(), Now());
    }

    Clock _clock{Clock::Mode::Virtual};
    Scheduler _scheduler;
};

inline MatchScript Script(const std::string& text) {
    return MatchScript::Parse(text);
}

inline double PhaseStart(const std::vector<std::pair<MatchStateName, double>>& phases, MatchStateName state,
                         int occurrence = 0) {
    // The count drops only on a matching name: with kick-offs at 3 and 12, occurrence 1 passes
    // over 3 and returns 12.
    for (const auto& [name, at] : phases)
        if (name == state && occurrence-- == 0)
            return at;
    return -1;
}

}  // namespace orvo::matchtest
