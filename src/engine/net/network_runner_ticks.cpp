// The frame, the ticks and their input, on both ends.
#include "engine/net/network_runner.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/net/network_runner_limits.h"

namespace orvo {

using namespace runner_detail;

// ---------------------------------------------------------------------------------------------- frame

void NetworkRunner::Update(float deltaSeconds) {
    if (!_running && !_starting) {
        return;
    }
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
            _players[_localPlayer._raw].inputs[_tick] = _localInput;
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
    for (const auto& behaviour : TickOrder()) {
        auto* networked = dynamic_cast<NetworkBehaviour*>(behaviour.get());
        if (networked != nullptr && !networked->IsSpawned())
            continue;  // despawned earlier in this tick
        if (!_running)
            break;
        behaviour->FixedUpdateNetwork();
    }
    _inTick = false;
    for (auto& [raw, player] : _players) {
        player.inputs.erase(player.inputs.begin(), player.inputs.upper_bound(_tick));
    }
}

void NetworkRunner::PollLocalInput() {
    _localInput.clear();
    if (!_provideInput || _localPlayer.IsNone())
        return;
    NetworkInput input;
    Notify([&](INetworkRunnerCallbacks& c) { c.OnInput(*this, input); });
    auto bytes = input.Bytes();
    _localInput.assign(bytes.begin(), bytes.end());
}

std::vector<std::shared_ptr<SimulationBehaviour>> NetworkRunner::TickOrder(bool forRender) const {
    std::vector<std::shared_ptr<SimulationBehaviour>> order;
    for (const auto& [id, object] : _objects) {
        if (!object->_spawned)
            continue;
        bool simulated = forRender || IsServerMode() || object->HasInputAuthority();
        if (!simulated)
            continue;
        for (const auto& behaviour : object->_behaviours)
            order.push_back(behaviour);
    }
    for (const auto& global : _globals) {
        if (auto locked = global.lock())
            order.push_back(std::move(locked));
    }
    // Stable within a rank: sort by (rank, position).
    std::vector<std::pair<int, std::size_t>> keys;
    keys.reserve(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        keys.emplace_back(order[i]->ExecutionOrder(), i);
    std::sort(keys.begin(), keys.end());
    std::vector<std::shared_ptr<SimulationBehaviour>> sorted;
    sorted.reserve(order.size());
    for (const auto& key : keys)
        sorted.push_back(std::move(order[key.second]));
    return sorted;
}

void NetworkRunner::RenderAll() {
    for (const auto& behaviour : TickOrder(true)) {
        auto* networked = dynamic_cast<NetworkBehaviour*>(behaviour.get());
        if (networked != nullptr && !networked->IsSpawned())
            continue;
        if (!_running)
            break;
        behaviour->Render();
    }
    _graveyard.clear();
    _rootGraveyard.clear();
}

void NetworkRunner::SetTickRate(int ticksPerSecond) {
    if (ticksPerSecond < 1 || ticksPerSecond > 1000) {
        throw std::invalid_argument(
            fmt::format("A tick rate of {} per second is outside 1 to 1000.", ticksPerSecond));
    }
    _tickRate = ticksPerSecond;
}

std::int32_t NetworkRunner::Tick() const {
    // A client's own ticks carry its input; between them it shows the snapshot it applied.
    if (IsServerMode() || _inTick)
        return _tick;
    return std::max(0, _appliedSnapshot);
}

// ---------------------------------------------------------------------------------------------- client clock

void NetworkRunner::UpdateClientClock(float deltaSeconds) {
    const double rate = _tickRate;
    _snapshotClock += deltaSeconds * rate;
    // Within the ticks a packet may carry, so that the conversions below stay defined.
    _clientTargetTick =
        std::clamp(_clientTargetTick + deltaSeconds * rate, 0.0, static_cast<double>(net_limits::kMaxTick));
    const auto target = static_cast<std::int32_t>(std::floor(_clientTargetTick));
    int ran = 0;
    while (_running && _tick < target) {
        if (ran++ == kMaxTicksPerUpdate) {
            _tick = target;  // far behind: catch up at once
            break;
        }
        RunTick();
    }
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
