// Snapshots: the server sends its state (as changes since what each peer has); clients rebuild,
// interpolate and apply it.
#include "engine/net/network_runner.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/net/network_runner_limits.h"
#include "engine/net/player_object_changes.h"

namespace orvo {

using namespace runner_detail;

// Carries object state from host to clients as numbered snapshots. SendSnapshot gathers the state
// and sends each peer either the whole or, through ChangesSince, the difference from the snapshot
// it last acknowledged. On the client OnSnapshot restores the whole with Reconstruct, steers the
// clocks and queues it; ApplyInterpolation later picks the one to show, lets ApplySnapshot write
// it into the objects and points each state block at its successor. _history on the host and
// _received on the client have to hold the same whole states, or differences could not be undone.
void NetworkRunner::SendSnapshot() {
    if (!_transport || _connections.empty())
        return;
    SnapshotMessage snapshot;
    snapshot.tick = _tick;
    snapshot.objects.reserve(_objects.size());
    for (const auto& [id, object] : _objects) {
        SnapshotMessage::Object out{id, object->_prefab, object->_inputAuthority._raw, {}};
        out.behaviours.reserve(object->_behaviours.size());
        for (const auto& behaviour : object->_behaviours)
            out.behaviours.push_back(behaviour->_state);
        snapshot.objects.push_back(std::move(out));
    }
    for (const auto& [raw, player] : _players) {
        auto object = _playerObjects.find(raw);
        // A player without an object is still listed, with 0, because clients also take their list
        // of known players from these pairs.
        snapshot.playerObjects.emplace_back(raw, object == _playerObjects.end() ? 0u : object->second);
    }
    std::vector<std::uint8_t> whole;  // encoded once, for every peer without a usable baseline
    for (const auto& [connection, raw] : _connections) {
        const Player& player = _players.at(raw);
        const SnapshotMessage* baseline = nullptr;
        // Searched from the newest back, stopping once ticks are no longer above the acknowledged
        // one. With 10 to 14 kept and 12 acknowledged it looks at 14, 13 and 12. An acknowledged
        // tick of 0 means none, and the peer gets the whole state.
        for (auto it = _history.rbegin(); it != _history.rend() && player.acked > 0; ++it) {
            if (it->tick == player.acked)
                baseline = &*it;
            if (it->tick <= player.acked)
                break;
        }
        std::vector<std::uint8_t> changes;
        if (baseline != nullptr) {
            changes = EncodeMessage(ChangesSince(snapshot, *baseline));
        } else if (whole.empty()) {
            whole = EncodeMessage(snapshot);
        }
        const std::vector<std::uint8_t>& bytes = baseline != nullptr ? changes : whole;
        _tickCounters.bytesOut += static_cast<std::uint32_t>(bytes.size());
        ++_tickCounters.packetsOut;
        _stats.totalBytesOut += bytes.size();
        _transport->Send(connection, bytes, Delivery::Unreliable);
    }
    // Stored only after the sends, as the loop above still reads it, and always whole, so that it
    // can serve as a baseline later.
    _history.push_back(std::move(snapshot));
    while (_history.size() > kBaselinesKept)
        _history.pop_front();
}

// Clears the pointers that ApplyInterpolation set into queued snapshots. The flag spares the walk
// over all objects when none are set.
void NetworkRunner::ForgetInterpolation() {
    if (!_interpolating)
        return;  // no block points into a snapshot (always so on a server)
    _interpolating = false;
    for (const auto& [id, object] : _objects) {
        for (const auto& behaviour : object->_behaviours) {
            behaviour->_block.from = nullptr;
            behaviour->_block.to = nullptr;
        }
    }
}

void NetworkRunner::ApplyInterpolation() {
    if (_snapshots.empty())
        return;
    // Shown time runs behind the estimated host time so that there is usually a later snapshot to
    // blend towards. With the clock at 100, a delay of 0.1 s and 60 ticks a second, tick 94 is
    // shown.
    _renderTick = _snapshotClock - _args.interpolationDelaySeconds * _tickRate;
    // Picks the newest snapshot not past the shown tick. If all are later, index 0 stays and alpha
    // remains 0, so the oldest is shown as it is.
    std::size_t from = 0;
    for (std::size_t i = 0; i < _snapshots.size(); ++i) {
        if (_snapshots[i].tick <= _renderTick)
            from = i;
    }
    // Applied once per snapshot, not per frame. It has to come before the pointers are set, since
    // it can create and remove objects and rewrites their state.
    if (_snapshots[from].tick != _appliedSnapshot) {
        ApplySnapshot(_snapshots[from]);
    }
    const SnapshotMessage* to = from + 1 < _snapshots.size() ? &_snapshots[from + 1] : nullptr;
    float alpha = 0;
    if (to != nullptr && _renderTick > _snapshots[from].tick) {
        // Between snapshots 92 and 96, tick 94 gives (94 - 92) / (96 - 92) = 0.5.
        alpha =
            static_cast<float>((_renderTick - _snapshots[from].tick) / (to->tick - _snapshots[from].tick));
        alpha = std::clamp(alpha, 0.0f, 1.0f);
    }
    std::map<std::uint32_t, const SnapshotMessage::Object*> next;
    if (to != nullptr) {
        for (const auto& object : to->objects)
            next[object.id] = &object;
    }
    for (const auto& [id, object] : _objects) {
        auto target = next.find(id);
        for (std::size_t b = 0; b < object->_behaviours.size(); ++b) {
            NetworkBehaviour& behaviour = *object->_behaviours[b];
            const std::vector<std::uint32_t>* toWords = nullptr;
            // Blending needs a partner word for each word. An object or behaviour that is absent
            // from the next snapshot, or has another size there, gets null pointers and keeps its
            // current state.
            if (target != next.end() && b < target->second->behaviours.size() &&
                target->second->behaviours[b].size() == behaviour._state.size()) {
                toWords = &target->second->behaviours[b];
            }
            _interpolating = _interpolating || toWords != nullptr;
            // The start of the blend is the object's own state, which ApplySnapshot filled; the
            // end lies inside the queued snapshot, which must therefore outlive the pointer.
            behaviour._block.from = toWords ? behaviour._state.data() : nullptr;
            behaviour._block.to = toWords ? toWords->data() : nullptr;
            behaviour._block.alpha = alpha;
        }
    }
    // Snapshots older than the one shown are done with (the one shown stays: its successor is in use).
    while (from > 0) {
        _snapshots.pop_front();
        --from;
    }
}

void NetworkRunner::OnSnapshot(SnapshotMessage snapshot) {
    if (snapshot.tick <= _newestSnapshot) {
        return;  // late or duplicated: a newer full state is already here
    }
    // Without its baseline the difference means nothing. The clocks and _newestSnapshot stay
    // untouched, so a later snapshot can still be taken.
    if (!Reconstruct(snapshot)) {
        ++_stats.packetsDropped;
        return;
    }
    // Kept whole, after the rebuild, because the host may encode a later snapshot against this
    // tick.
    _received[snapshot.tick] = snapshot;
    while (_received.size() > kBaselinesKept)
        _received.erase(_received.begin());
    const double rate = _tickRate;
    double error = snapshot.tick - _snapshotClock;
    // The first snapshot, or an error above 30 ticks, sets the clock outright. Smaller errors
    // close by a tenth, so uneven arrival does not make motion jump: clock 100 and snapshot 104
    // give 100.4.
    if (_newestSnapshot < 0 || std::abs(error) > 30) {
        _snapshotClock = snapshot.tick;
    } else {
        _snapshotClock += error * 0.1;
    }
    // The host runs its ticks in bursts of about this many a frame: this peer's input must be there for
    // the last of a burst when the burst begins.
    const double burst = _newestSnapshot < 0 ? 1.0
                                             : std::clamp(static_cast<double>(snapshot.tick - _newestSnapshot), 1.0,
                                                          static_cast<double>(kMaxTicksPerUpdate));
    _hostTicksPerSnapshot += (burst - _hostTicksPerSnapshot) * 0.1;
    _hostSeenTick = std::max(_hostSeenTick, snapshot.tick);
    // The lead covers the round trip, a fixed margin and the host's burst. At 0.1 s and 60 ticks a
    // second with a burst of 1 that is 6 + 4 + 1 = 11 ticks, and the cap holds it to 120.
    double wanted = snapshot.tick + std::min(_serverRtt * rate + kClientLeadTicks + _hostTicksPerSnapshot,
                                             kMaxClientLeadTicks);
    double drift = wanted - _clientTargetTick;
    // A drift of up to 8 ticks is closed by a twentieth per snapshot; beyond that the target
    // jumps.
    if (_newestSnapshot < 0 || std::abs(drift) > 8) {
        _clientTargetTick = wanted;
    } else {
        _clientTargetTick += drift * 0.05;
    }
    // Updated last, because the burst and both first-snapshot tests above need the previous value.
    _newestSnapshot = snapshot.tick;
    _snapshots.push_back(std::move(snapshot));
    while (_snapshots.size() > kSnapshotsKept)
        _snapshots.pop_front();
}

// Turns a difference back into a whole snapshot in place. On failure the snapshot may be half
// rebuilt, so the caller must discard it. A baseline of 0 marks one that is already whole.
bool NetworkRunner::Reconstruct(SnapshotMessage& snapshot) const {
    if (snapshot.baseline == 0)
        return true;
    auto base = _received.find(snapshot.baseline);
    if (base == _received.end())
        return false;  // too old, or never here: wait for the next one
    std::map<std::uint32_t, const SnapshotMessage::Object*> before;
    for (const auto& object : base->second.objects)
        before[object.id] = &object;
    for (auto& object : snapshot.objects) {
        // Objects that the host could not compare were sent whole and need no rebuilding.
        if (!object.delta)
            continue;
        auto found = before.find(object.id);
        if (found == before.end() || found->second->behaviours.size() != object.behaviours.size())
            return false;
        object.prefab = found->second->prefab;
        for (std::size_t b = 0; b < object.behaviours.size(); ++b) {
            const std::vector<std::uint32_t>& old = found->second->behaviours[b];
            if (old.size() != object.wordCounts[b])
                return false;
            // Starts from the old words and replaces those whose mask bit is set. The new words
            // are packed without gaps, so next moves on only at a set bit: with bits 0 and 33 set,
            // they take packed words 0 and 1.
            std::vector<std::uint32_t> words = old;
            std::size_t next = 0;
            for (std::size_t w = 0; w < words.size(); ++w) {
                if ((object.masks[b][w / 32] >> (w % 32)) & 1u)
                    words[w] = object.behaviours[b][next++];
            }
            object.behaviours[b] = std::move(words);
        }
        object.delta = false;
        object.masks.clear();
        object.wordCounts.clear();
    }
    // Marks the result as whole, like one that was sent without a baseline.
    snapshot.baseline = 0;
    return true;
}

SnapshotMessage NetworkRunner::ChangesSince(const SnapshotMessage& full, const SnapshotMessage& baseline) {
    SnapshotMessage changes;
    changes.tick = full.tick;
    changes.baseline = baseline.tick;
    changes.playerObjects = full.playerObjects;
    std::map<std::uint32_t, const SnapshotMessage::Object*> before;
    for (const auto& object : baseline.objects)
        before[object.id] = &object;
    changes.objects.reserve(full.objects.size());
    for (const auto& object : full.objects) {
        auto found = before.find(object.id);
        // Word-by-word comparison makes sense only for the same template and layout. Anything
        // else, such as a new object, is sent whole.
        bool comparable = found != before.end() && found->second->prefab == object.prefab &&
                          found->second->behaviours.size() == object.behaviours.size();
        for (std::size_t b = 0; comparable && b < object.behaviours.size(); ++b) {
            comparable = found->second->behaviours[b].size() == object.behaviours[b].size();
        }
        if (!comparable) {
            changes.objects.push_back(object);
            continue;
        }
        // The prefab is left out because Reconstruct takes it from the baseline, while the input
        // authority is sent each time. An unchanged object is still listed, with empty changes,
        // since ApplySnapshot despawns whatever is absent.
        SnapshotMessage::Object delta{object.id, {}, object.inputAuthority, {}, true, {}, {}};
        for (std::size_t b = 0; b < object.behaviours.size(); ++b) {
            const auto& now = object.behaviours[b];
            const auto& old = found->second->behaviours[b];
            // One bit per word, rounded up to 32-bit groups: 33 words need (33 + 31) / 32 = 2
            // groups, and word 33 of a longer state is bit 1 of group 1.
            std::vector<std::uint32_t> mask((now.size() + 31) / 32, 0);
            std::vector<std::uint32_t> changed;
            for (std::size_t w = 0; w < now.size(); ++w) {
                if (now[w] != old[w]) {
                    mask[w / 32] |= 1u << (w % 32);
                    changed.push_back(now[w]);
                }
            }
            delta.wordCounts.push_back(static_cast<std::uint16_t>(now.size()));
            delta.masks.push_back(std::move(mask));
            delta.behaviours.push_back(std::move(changed));
        }
        changes.objects.push_back(std::move(delta));
    }
    return changes;
}

void NetworkRunner::ApplySnapshot(const SnapshotMessage& snapshot) {
    std::set<std::uint32_t> present;
    for (const auto& incoming : snapshot.objects) {
        // Noted before the checks below, so an existing object whose update is rejected keeps its
        // old state and is not despawned as absent.
        present.insert(incoming.id);
        auto found = _objects.find(incoming.id);
        std::shared_ptr<NetworkObject> object;
        bool fresh = false;
        std::shared_ptr<SceneObject> root;
        if (found == _objects.end()) {
            object = MakeObject(incoming.prefab, root);
            if (!object) {
                // Named by the host, so the set is capped: past it the templates are no longer told apart.
                if (_unknownPrefabs.size() < kUnknownPrefabsKept &&
                    _unknownPrefabs.insert(incoming.prefab).second) {
                    PeerLog(LogLevel::Error, "The host spawned template {}, which this build does not have",
                            incoming.prefab.ToString());
                }
                continue;
            }
            object->_id = NetworkId{incoming.id};
            fresh = true;
        } else {
            object = found->second;
        }
        if (incoming.behaviours.size() != object->_behaviours.size()) {
            ++_stats.packetsDropped;
            PeerLog(LogLevel::Warning, "Object {} arrived with {} behaviours where its template has {}",
                    incoming.id, incoming.behaviours.size(), object->_behaviours.size());
            continue;
        }
        object->_inputAuthority = PlayerRef::FromRaw(incoming.inputAuthority);
        if (fresh) {
            // A new object needs its state laid out before the sizes can be compared with what
            // arrived.
            for (std::size_t b = 0; b < object->_behaviours.size(); ++b) {
                object->_behaviours[b]->_runner = this;
                object->_behaviours[b]->CreateState(*object, static_cast<int>(b));
            }
        }
        // All behaviours are checked before the first is written, so a mismatch in a later one
        // cannot leave the object's state half updated.
        bool fits = true;
        for (std::size_t b = 0; b < object->_behaviours.size(); ++b) {
            fits = fits && incoming.behaviours[b].size() == object->_behaviours[b]->_state.size();
        }
        if (!fits) {
            ++_stats.packetsDropped;
            PeerLog(LogLevel::Warning, "The state of object {} does not fit its template's layout",
                    incoming.id);
            if (fresh) {
                for (auto& behaviour : object->_behaviours)
                    behaviour->ReleaseState();
            }
            continue;
        }
        for (std::size_t b = 0; b < object->_behaviours.size(); ++b) {
            std::copy(incoming.behaviours[b].begin(), incoming.behaviours[b].end(),
                      object->_behaviours[b]->_state.begin());
            // The version rises with each write, even when the words turn out the same.
            ++object->_behaviours[b]->_block.version;
        }
        if (fresh) {
            // A new object is adopted and spawned only once it holds the host's state, so spawning
            // does not run on blank values.
            Adopt(incoming.id, root);
            SpawnLocally(object);
        }
    }
    // Gathered first and despawned afterwards, so _objects is not changed while it is being
    // walked.
    std::vector<NetworkObject*> gone;
    for (const auto& [id, object] : _objects) {
        if (!present.contains(id))
            gone.push_back(object.get());
    }
    for (NetworkObject* object : gone)
        DespawnLocally(*object);
    // Rebuilt from nothing, as each snapshot carries the full list: players who left, or lost
    // their object, disappear without a separate message.
    _playerObjects.clear();
    PlayerObjectChanges::Note();
    _knownPlayers.clear();
    for (const auto& [player, object] : snapshot.playerObjects) {
        _knownPlayers.push_back(PlayerRef::FromRaw(player));
        if (object != 0)
            _playerObjects[player] = object;
    }
    // Recorded so that ApplyInterpolation does not apply the same snapshot again on the next
    // frame.
    _appliedSnapshot = snapshot.tick;
}

}  // namespace orvo
