// The scene manager's lifecycle passes: Awake and OnEnable as objects enter, OnDisable as they leave, Start
// before the first frame, and the Update and LateUpdate passes over the behaviours that have their own.
#include <algorithm>

#include "engine/scene/scene_manager_call.h"

namespace orvo {

namespace {

bool Before(int rank, std::uint64_t sequence, int otherRank, std::uint64_t otherSequence) {
    return rank != otherRank ? rank < otherRank : sequence < otherSequence;
}

/// Sorts the entries from `firstNew` on and merges them into the sorted ones before them.
template <typename Entry>
void MergeNewEntries(std::vector<Entry>& entries, std::size_t firstNew) {
    if (firstNew == entries.size()) {
        return;
    }
    auto byRank = [](const Entry& a, const Entry& b) {
        return Before(a.rank, a.sequence, b.rank, b.sequence);
    };
    auto middle = entries.begin() + static_cast<std::ptrdiff_t>(firstNew);
    std::sort(middle, entries.end(), byRank);
    std::inplace_merge(entries.begin(), middle, entries.end(), byRank);
}

/// Nulls the entry of `behaviour` in a list sorted by rank and sequence; false when it holds none.
template <typename Entry>
bool NullEntry(std::vector<Entry>& entries, const Behaviour& behaviour, int rank, std::uint64_t sequence) {
    auto it = std::lower_bound(entries.begin(), entries.end(), std::pair(rank, sequence),
                               [](const Entry& e, const std::pair<int, std::uint64_t>& key) {
                                   return Before(e.rank, e.sequence, key.first, key.second);
                               });
    if (it != entries.end() && it->behaviour == &behaviour) {
        it->behaviour = nullptr;
        return true;
    }
    return false;
}
}  // namespace

void SceneManager::Enter(SceneObject& root) {
    if (!root.IsActiveInHierarchy() || !root.IsLive()) {
        return;
    }
    // Components and children added by a callback are visited too; inactive subtrees are skipped.
    for (std::size_t i = 0; i < root._components.size(); ++i) {
        std::shared_ptr<Component> component = root._components[i];
        if (auto* behaviour = component->AsBehaviour()) {
            if (!root.IsActiveInHierarchy() || !root.IsLive()) {
                return;
            }
            EnterBehaviour(*behaviour);
        }
    }
    for (std::size_t i = 0; i < root._children.size(); ++i) {
        std::shared_ptr<SceneObject> child = root._children[i];
        Enter(*child);
    }
}

void SceneManager::EnterBehaviour(Behaviour& behaviour) {
    if (behaviour.IsDestroyed() || behaviour.GetSceneObject()._dying) {
        return;
    }
    auto keep = behaviour.shared_from_this();
    if (!behaviour._awoken) {
        behaviour._awoken = true;
        Call(behaviour, "Awake", _counts.awake, [&] { behaviour.Awake(); });
    }
    if (behaviour._enabled && !behaviour._onEnableCalled && !behaviour.IsDestroyed() &&
        behaviour.GetSceneObject().IsActiveInHierarchy()) {
        behaviour._onEnableCalled = true;
        Call(behaviour, "OnEnable", _counts.onEnable, [&] { behaviour.OnEnable(); });
        if (!behaviour._started) {
            QueueStart(behaviour);
        }
    }
}

void SceneManager::Leave(SceneObject& root) {
    for (std::size_t i = 0; i < root._components.size(); ++i) {
        if (auto* behaviour = root._components[i]->AsBehaviour()) {
            LeaveBehaviour(*behaviour);
        }
    }
    for (std::size_t i = 0; i < root._children.size(); ++i) {
        std::shared_ptr<SceneObject> child = root._children[i];
        Leave(*child);
    }
}

void SceneManager::LeaveBehaviour(Behaviour& behaviour) {
    if (!behaviour._onEnableCalled) {
        return;
    }
    auto keep = behaviour.shared_from_this();
    behaviour._onEnableCalled = false;
    behaviour.StopRoutines();
    Call(behaviour, "OnDisable", _counts.onDisable, [&] { behaviour.OnDisable(); });
}

void SceneManager::QueueStart(Behaviour& behaviour) {
    _unstarted.push_back(std::static_pointer_cast<Behaviour>(behaviour.shared_from_this()));
}

void SceneManager::RunStarts() {
    if (_unstarted.empty())
        return;  // most frames start nothing
    std::vector<std::weak_ptr<Behaviour>> pending;
    pending.swap(_unstarted);
    const std::size_t firstNew = _started.size();
    const std::size_t firstNewUpdating = _updating.size();
    const std::size_t firstNewLateUpdating = _lateUpdating.size();
    for (auto& weak : pending) {
        std::shared_ptr<Behaviour> behaviour = weak.lock();
        // A behaviour disabled before its first frame is queued again by its next OnEnable.
        if (!behaviour || behaviour->IsDestroyed() || behaviour->_started || !behaviour->_onEnableCalled) {
            continue;
        }
        behaviour->_started = true;
        behaviour->_rank = behaviour->ExecutionOrder();
        behaviour->_sequence = _nextSequence++;
        behaviour->_updatingIn = this;
        const Started entry{behaviour->_rank, behaviour->_sequence, behaviour.get()};
        _started.push_back(entry);
        _updating.push_back(entry);
        _lateUpdating.push_back(entry);
        Call(*behaviour, "Start", _counts.start, [&] { behaviour->Start(); });
    }
    MergeNewEntries(_started, firstNew);
    MergeNewEntries(_updating, firstNewUpdating);
    MergeNewEntries(_lateUpdating, firstNewLateUpdating);
    if (_updating.size() != firstNewUpdating || _lateUpdating.size() != firstNewLateUpdating) {
        ++_passEntriesAdded;
        _updatingChecked = _lateUpdatingChecked = false;
    }
}

template <typename F>
void SceneManager::RunPass(std::vector<Started>& entries, bool& checked, const char* callback,
                           std::int64_t& counter, bool Behaviour::* inherited, F&& call) {
    // Index walk: a callback may start behaviours (they join next frame) or destroy some (entries go null).
    const std::uint64_t added = _passEntriesAdded;
    bool left = false;
    bool skipped = false;  // an entry not called (disabled) is not known to have a callback of its own
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Behaviour* behaviour = entries[i].behaviour;
        if (behaviour == nullptr) {
            continue;
        }
        if (!behaviour->_onEnableCalled) {
            skipped = true;
            continue;
        }
        Call(*behaviour, callback, counter, [&] { call(*behaviour); });
        // Still the entry's (a behaviour freed by its own callback has been nulled by Forget).
        if (!checked && i < entries.size() && entries[i].behaviour == behaviour && behaviour->*inherited) {
            entries[i].behaviour = nullptr;
            left = true;
        }
    }
    if (left) {
        std::erase_if(entries, [](const Started& s) { return s.behaviour == nullptr; });
    }
    // Every entry now in the list ran its own callback: later passes need not look at the flag, until
    // starts add entries (a start run from inside this pass included).
    checked = checked || (!left && !skipped && added == _passEntriesAdded);
}

void SceneManager::RunUpdates() {
    RunPass(_updating, _updatingChecked, "Update", _counts.update, &Behaviour::_updateInherited,
            [](Behaviour& behaviour) { behaviour.Update(); });
}

void SceneManager::RunLateUpdates() {
    RunPass(_lateUpdating, _lateUpdatingChecked, "LateUpdate", _counts.lateUpdate,
            &Behaviour::_lateUpdateInherited,
            [](Behaviour& behaviour) { behaviour.LateUpdate(); });
}

std::size_t SceneManager::StartedBehaviourCount() const {
    return static_cast<std::size_t>(std::count_if(_started.begin(), _started.end(),
                                                  [](const Started& s) { return s.behaviour != nullptr; }));
}

void SceneManager::Forget(Behaviour& behaviour) {
    if (behaviour._updatingIn != this) {
        return;
    }
    behaviour._updatingIn = nullptr;
    bool nulled = NullEntry(_started, behaviour, behaviour._rank, behaviour._sequence);
    nulled = NullEntry(_updating, behaviour, behaviour._rank, behaviour._sequence) || nulled;
    nulled = NullEntry(_lateUpdating, behaviour, behaviour._rank, behaviour._sequence) || nulled;
    _startedHasGaps = _startedHasGaps || nulled;
}

}  // namespace orvo
