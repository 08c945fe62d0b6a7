// The frame, the ticks and their input, on both ends.
#include "engine/net/network_runner.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/log.h"
#include "engine/net/network_runner_limits.h"

namespace orvo {

namespace {
/// Marks a walk over the due behaviours, ended on every way out (a behaviour may throw). A walk nested in
/// another (a frame run from a behaviour) leaves the outer one marked.
class WalkGuard {
public:
    explicit WalkGuard(bool& walking) : _walking(walking), _outer(walking) { _walking = true; }
    ~WalkGuard() { _walking = _outer; }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;

private:
    bool& _walking;
    bool _outer;
};
using Entry = SimulationBehaviour* const*;
/// Calls the behaviours from `at` on while they lie below `limit`, read after each call: the end of the run
/// until a call changes the runner's set, which drops it to null. Where it stopped. Kept out of the walk so
/// that its loop holds its few values in registers.
template <typename Invoke>
[[gnu::noinline]] Entry CallWhileSteady(Entry at, const Entry& limit, Invoke invoke) {
    for (; std::less<Entry>()(at, limit); ++at)  // std::less: a total order, null below every entry
        invoke(**at);
    return at;
}
/// Keeps the walk limit of an outer flat run across a walk nested in it (a frame run from a behaviour):
/// put back on every way out, or left null when the set changed meanwhile, so the outer run stops too.
class WalkLimitGuard {
public:
    WalkLimitGuard(Entry& limit, const std::uint64_t& changes)
        : _limit(limit), _outer(limit), _changes(changes), _version(changes) {}
    ~WalkLimitGuard() { _limit = _changes == _version ? _outer : nullptr; }
    WalkLimitGuard(const WalkLimitGuard&) = delete;
    WalkLimitGuard& operator=(const WalkLimitGuard&) = delete;

private:
    Entry& _limit;
    Entry _outer;
    const std::uint64_t& _changes;
    std::uint64_t _version;
};
}  // namespace

using namespace runner_detail;

// ---------------------------------------------------------------------------------------------- frame

void NetworkRunner::Update(float deltaSeconds) {
    if (!_running && !_starting) {
        return;
    }
    // A callback may drop the last reference to this runner (its owner ends the match): it goes once the
    // update returns, not under it.
    const Held alive = Hold();
    deltaSeconds = std::max(0.0f, deltaSeconds);
    _localTime += deltaSeconds;
    if (_transport)
        _transport->SetTime(_localTime);
    ForgetInterpolation();  // the snapshots it points into may go while packets arrive
    PollTransport();
    if (IsServerMode())
        DropUnjoined();
    if (_starting && _localTime >= _startDeadline) {
        Log::Warning(kLog, "No answer from the host of \"{}\" within {} s", _sessionName,
                     _args.connectTimeoutSeconds);
        Notify(
            [&](INetworkRunnerCallbacks& c) { c.OnConnectFailed(*this, ShutdownReason::ConnectionTimeout); });
        Shutdown(ShutdownReason::ConnectionTimeout);
        return;
    }
    if (!_running) {
        return;
    }
    if (IsServerMode()) {
        if (physicsStep)
            physicsStep(deltaSeconds);
        std::int32_t before = _tick;
        RunTicks(deltaSeconds);
        if (_running && _tick != before)
            SendSnapshot();
        _renderTick = _tick;
    } else {
        UpdateClientClock(deltaSeconds);
        ApplyInterpolation();
    }
    if (!_running)
        return;
    SendPings();
    if (_transport)
        _transport->Flush();
    RenderAll();
    if (afterRender)
        afterRender();
}

void NetworkRunner::RunTicks(float deltaSeconds) {
    _accumulator += deltaSeconds;
    const double step = 1.0 / _tickRate;
    int ran = 0;
    while (_accumulator + 1e-9 >= step && _running) {
        _accumulator -= step;
        if (ran++ == kMaxTicksPerUpdate) {
            _accumulator = 0;  // far behind (a stall): drop the backlog instead of spiralling
            break;
        }
        RunTick();
    }
}

void NetworkRunner::RunTick() {
    _stats.lastTick = _tickCounters;
    _tickCounters = {};
    ++_tick;
    _inTick = true;
    PollLocalInput();
    if (IsServerMode()) {
        if (!_localPlayer.IsNone() && !_localInput.empty()) {
            BookLocalInput(_players[_localPlayer._raw].inputs);
        }
        for (auto& [raw, player] : _players) {
            if (player.connection != 0 && !player.inputs.contains(_tick)) {
                PlayerRef missing = player.ref;
                Notify([&](INetworkRunnerCallbacks& c) { c.OnInputMissing(*this, missing); });
            }
        }
    } else {
        // Sent every tick, input or not: it also tells the host which snapshot this peer has.
        if (!_localInput.empty()) {
            _sentInputs.push_back({_tick, _localInput});
            while (_sentInputs.size() > kInputRedundancy)
                _sentInputs.pop_front();
        }
        InputMessage message{std::max(0, _newestSnapshot), {_sentInputs.begin(), _sentInputs.end()}};
        Send(_serverConnection, message, Delivery::Unreliable);
    }
    Walk(false, &SimulationBehaviour::FixedUpdateNetwork);
    _inTick = false;
    for (auto& [raw, player] : _players) {
        auto& inputs = player.inputs;
        while (!inputs.empty() && inputs.begin()->first <= _tick) {
            if (_spareInput.empty())
                _spareInput = inputs.extract(inputs.begin());
            else
                inputs.erase(inputs.begin());
        }
    }
}

void NetworkRunner::BookLocalInput(std::map<std::int32_t, std::vector<std::uint8_t>>& inputs) {
    if (_spareInput.empty()) {
        inputs[_tick] = _localInput;
        return;
    }
    _spareInput.key() = _tick;
    _spareInput.mapped() = _localInput;  // within the capacity the node's bytes already have
    auto placed = inputs.insert(std::move(_spareInput));
    if (!placed.inserted) {
        placed.position->second = _localInput;
        _spareInput = std::move(placed.node);
    }
}

void NetworkRunner::PollLocalInput() {
    _localInput.clear();
    if (!_provideInput || _localPlayer.IsNone())
        return;
    _polledInput.Clear();
    Notify([&](INetworkRunnerCallbacks& c) { c.OnInput(*this, _polledInput); });
    auto bytes = _polledInput.Bytes();
    _localInput.assign(bytes.begin(), bytes.end());
}

const std::shared_ptr<const NetworkRunner::Order>& NetworkRunner::TickOrder() const {
    if (_order == nullptr || _orderBuiltAt != _orderVersion) {
        Order entries;
        for (const auto& [id, object] : _objects) {
            for (const auto& behaviour : object->_behaviours)
                entries.push_back({behaviour.get(), {}, behaviour.get(), object.get()});
        }
        for (const auto& global : _globals) {
            if (auto locked = global.lock())
                entries.push_back({locked.get(), locked, dynamic_cast<NetworkBehaviour*>(locked.get()), nullptr});
        }
        // Stable within a rank: sort by (rank, position).
        std::vector<std::pair<int, std::size_t>> keys;
        keys.reserve(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i)
            keys.emplace_back(entries[i].behaviour->ExecutionOrder(), i);
        std::sort(keys.begin(), keys.end());
        auto order = std::make_shared<Order>();
        order->reserve(entries.size());
        for (const auto& key : keys)
            order->push_back(std::move(entries[key.second]));
        if (_walking && _order != nullptr)
            _retiredOrders.push_back(std::move(_order));  // the walk under way still reads it
        _order = std::move(order);
        _orderBuiltAt = _orderVersion;
    }
    return _order;
}

const NetworkRunner::Order& NetworkRunner::OrderOf(HookOrder& hook, bool SimulationBehaviour::* inherited) {
    const std::shared_ptr<const Order>& all = TickOrder();  // nothing below sorts anew
    if (hook.order == nullptr || hook.stale || hook.madeFrom != all) {
        auto order = std::make_shared<Order>();
        order->reserve(all->size());
        for (const OrderEntry& entry : *all) {
            if (entry.owner == nullptr) {
                // A global may have gone since the sort: its entry stays, and the walk skips it.
                std::shared_ptr<SimulationBehaviour> global = entry.global.lock();
                if (global != nullptr && (*global).*inherited)
                    continue;
            } else if (entry.behaviour->*inherited) {
                continue;
            }
            order->push_back(entry);
        }
        auto direct = std::make_shared<HookOrder::Direct>();
        direct->objects.reserve(order->size());
        for (const OrderEntry& entry : *order) {
            if (entry.owner != nullptr)
                direct->objects.push_back(entry.behaviour);
            else
                direct->globalsAfter.push_back(direct->objects.size());
        }
        if (_walking) {  // the walk under way still reads them
            if (hook.direct != nullptr)
                _retiredOrders.push_back(std::move(hook.direct));
            if (hook.order != nullptr)
                _retiredOrders.push_back(std::move(hook.order));
        }
        hook.direct = std::move(direct);
        hook.order = std::move(order);
        hook.allSpawned = std::all_of(hook.order->begin(), hook.order->end(), [](const OrderEntry& entry) {
            return entry.owner == nullptr ||
                   (entry.owner->_spawned && (entry.networked == nullptr || entry.networked->IsSpawned()));
        });
        hook.madeFrom = all;
        hook.stale = false;
        hook.walked = false;
    }
    return *hook.order;
}

void NetworkRunner::Walk(bool forRender, void (SimulationBehaviour::*call)()) {
    HookOrder* hook = call == &SimulationBehaviour::FixedUpdateNetwork ? &_fixedUpdateOrder
                      : call == &SimulationBehaviour::Render           ? &_renderOrder
                                                                       : nullptr;
    bool SimulationBehaviour::* inherited = call == &SimulationBehaviour::FixedUpdateNetwork
                                                ? &SimulationBehaviour::_fixedUpdateInherited
                                                : &SimulationBehaviour::_renderInherited;
    // Held without a count: a list replaced during the walk waits in _retiredOrders until the outermost ends.
    const Order& order = hook != nullptr ? OrderOf(*hook, inherited) : *TickOrder();
    const bool outermost = !_walking;
    WalkGuard walk(_walking);
    WalkLimitGuard limit(_walkLimit, _orderVersion);
    const bool everyObject = forRender || IsServerMode();
    // Only a list not yet walked whole may hold behaviours whose hook is the inherited one.
    const bool watch = hook != nullptr && !hook->walked;
    // While the set is as it was when a list with only spawned objects was made, nothing in it was
    // despawned: the per-entry questions are asked only once a callback changed the set.
    const bool trusted = hook != nullptr && hook->order.get() == &order && hook->allSpawned;
    const std::uint64_t version = _orderVersion;
    bool left = false;  // some behaviour ran its inherited hook: the next walk leaves it out
    bool whole = false;
    // A global is held through its call (its owner may drop it there); one gone since the sort is skipped.
    auto global = [&](const OrderEntry& entry, auto invoke) {
        std::shared_ptr<SimulationBehaviour> held = entry.global.lock();
        if (held != nullptr && (entry.networked == nullptr || entry.networked->IsSpawned())) {
            invoke(*held);
            left = left || (watch && (*held).*inherited);
        }
    };
    // Asks each entry whether it is due, from `first` on.
    auto careful = [&](auto invoke, std::size_t first) {
        const Order& entries = order;
        for (std::size_t i = first; i < entries.size(); ++i) {
            const OrderEntry& entry = entries[i];
            if (!_running)
                return;
            if (entry.owner == nullptr) {
                global(entry, invoke);
                continue;
            }
            if (!trusted || _orderVersion != version) {
                if (!entry.owner->_spawned)
                    continue;
                if (entry.networked != nullptr && !entry.networked->IsSpawned())
                    continue;  // despawned earlier in this walk
            }
            if (!everyObject && !entry.owner->HasInputAuthority())
                continue;
            invoke(*entry.behaviour);
            if (watch)
                left = left || entry.behaviour->*inherited;  // it outlives the walk (the graveyard)
        }
        whole = true;
    };
    // A trusted list walked whole before, on a peer that calls every object: each entry is due until a
    // callback changes the set or stops the runner (both bump _orderVersion), and the walk goes on from
    // there asking each entry. The object entries as one flat array, the globals between its runs.
    const HookOrder::Direct* const direct =
        trusted && !watch && everyObject && _running ? hook->direct.get() : nullptr;
    auto each = [&](auto invoke) {
        if (direct == nullptr)
            return careful(invoke, 0);
        SimulationBehaviour* const* const begin = direct->objects.data();
        SimulationBehaviour* const* at = begin;
        const std::size_t globals = direct->globalsAfter.size();
        for (std::size_t g = 0;; ++g) {
            // Entry `at` stands at (at - begin) + g in the order: g globals come before it.
            SimulationBehaviour* const* const end =
                begin + (g < globals ? direct->globalsAfter[g] : direct->objects.size());
            // The limit stands for "still `version`" too: set only while the set is as the walk found it.
            _walkLimit = _orderVersion == version ? end : nullptr;
            at = CallWhileSteady(at, _walkLimit, invoke);
            if (at != end)
                return careful(invoke, static_cast<std::size_t>(at - begin) + g);
            if (g == globals)
                break;
            const std::size_t index = static_cast<std::size_t>(at - begin) + g;
            if (_orderVersion != version)
                return careful(invoke, index);
            global(order[index], invoke);
        }
        whole = true;
    };
    // The two walks of every frame call their hook directly rather than through the member pointer.
    if (call == &SimulationBehaviour::FixedUpdateNetwork) {
        each([](SimulationBehaviour& behaviour) { behaviour.FixedUpdateNetwork(); });
    } else if (call == &SimulationBehaviour::Render) {
        each([](SimulationBehaviour& behaviour) { behaviour.Render(); });
    } else {
        each([call](SimulationBehaviour& behaviour) { (behaviour.*call)(); });
    }
    if (hook != nullptr && hook->order.get() == &order) {
        hook->stale = hook->stale || left;
        hook->walked = hook->walked || whole;
    }
    if (outermost)
        _retiredOrders.clear();  // `order` is not read again
}

void NetworkRunner::RenderAll() {
    Walk(true, &SimulationBehaviour::Render);
    if (_walking)
        return;  // a frame run from inside a walk: the outer walk still holds the despawned behaviours
    _graveyard.clear();
    _rootGraveyard.clear();
}

void NetworkRunner::SetTickRate(int ticksPerSecond) {
    if (ticksPerSecond < 1 || ticksPerSecond > 1000) {
        throw std::invalid_argument(
            fmt::format("A tick rate of {} per second is outside 1 to 1000.", ticksPerSecond));
    }
    UseTickRate(ticksPerSecond);
}

std::int32_t NetworkRunner::Tick() const {
    // A client's own ticks carry its input; between them it shows the snapshot it applied.
    if (IsServerMode() || _inTick)
        return _tick;
    return std::max(0, _appliedSnapshot);
}

// ---------------------------------------------------------------------------------------------- client clock

double NetworkRunner::ClientClockCeiling() const {
    const double lead = _serverRtt * _tickRate + kClientLeadTicks + _hostTicksPerSnapshot;
    return _hostSeenTick + std::min(lead, kMaxClientLeadTicks) + kClientRunOnSeconds * _tickRate;
}

void NetworkRunner::UpdateClientClock(float deltaSeconds) {
    const double rate = _tickRate;
    // Both clocks run in real time, but never further past the host's newest tick than a short while: a
    // host that stalls or runs slower than real time is waited for, so that this peer's input stays within
    // what the host takes and its view does not run ahead of the snapshots.
    const double ceiling = ClientClockCeiling();
    _snapshotClock = std::min(_snapshotClock + deltaSeconds * rate, ceiling);
    // Within the ticks a packet may carry, so that the conversions below stay defined.
    _clientTargetTick = std::clamp(_clientTargetTick + deltaSeconds * rate, 0.0,
                                   std::min(ceiling, static_cast<double>(net_limits::kMaxTick)));
    const auto target = static_cast<std::int32_t>(std::floor(_clientTargetTick));
    // Far behind (a stall of this peer): the ticks skipped are the oldest, which the host has run by now and
    // whose input it would throw away, with any shot or pass in it; the newest are run, and their input is
    // for ticks the host has still to run.
    if (target - _tick > kMaxTicksPerUpdate)
        _tick = target - kMaxTicksPerUpdate;
    while (_running && _tick < target)
        RunTick();
}

void NetworkRunner::OnInputMessage(ConnectionId connection, const InputMessage& input) {
    Player* player = PlayerByConnection(connection);
    if (player == nullptr)
        return Drop(connection, "input before the join was accepted");
    if (input.newestSnapshot > player->acked && input.newestSnapshot <= _tick) {
        player->acked = input.newestSnapshot;
    }
    for (const auto& entry : input.entries) {
        if (entry.tick <= _tick) {
            if (&entry == &input.entries.back())
                ++_stats.inputsLate;
            continue;
        }
        if (entry.tick > _tick + kInputHorizon) {
            return Drop(connection,
                        fmt::format("input for tick {}, too far ahead of tick {}", entry.tick, _tick));
        }
        if (_args.inputBytes != 0 && entry.data.size() != _args.inputBytes) {
            ++_stats.inputsWrongSize;
            continue;  // the tick goes without: as if it never came
        }
        player->inputs.try_emplace(entry.tick, entry.data);
    }
}

const std::vector<std::uint8_t>* NetworkRunner::InputBytes(PlayerRef player) const {
    if (IsServerMode()) {
        auto found = _players.find(player._raw);
        if (found == _players.end())
            return nullptr;
        auto input = found->second.inputs.find(_tick);
        return input == found->second.inputs.end() ? nullptr : &input->second;
    }
    if (player == _localPlayer && _inTick && !_localInput.empty())
        return &_localInput;
    return nullptr;
}

bool NetworkRunner::HasInputForTick(PlayerRef player, std::int32_t tick) const {
    if (!IsServerMode())
        return false;
    auto found = _players.find(player._raw);
    return found != _players.end() && found->second.inputs.contains(tick);
}

}  // namespace orvo
