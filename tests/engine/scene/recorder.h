// A behaviour that writes each callback it receives into a shared journal, for order tests.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/scene_manager.h"

namespace orvo::test {

class Recorder : public Behaviour {
public:
    static std::vector<std::string>& Journal() {
        // One vector shared by all recorders, so entries from different objects keep their
        // relative order.
        static std::vector<std::string> journal;
        return journal;
    }

    std::string label;
    // Returned as the execution order; with the default 0 recorders tie.
    int rank = 0;
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onAwake;
    std::function<void(Recorder&)> onDestroy;

    int ExecutionOrder() const override { return rank; }

protected:
    void Awake() override {
        // The entry is written before the hook runs, so whatever the hook causes is listed after
        // it, and a hook that throws still leaves its callback on record.
        Note("Awake");
        if (onAwake)
            onAwake(*this);
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate)
            onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy)
            onDestroy(*this);
    }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }

private:
    void Note(const char* callback) { Journal().push_back(label + ":" + callback); }

    ORVO_TYPE(Recorder, Behaviour);
};

/// Runs one frame's scene steps.
inline void Frame(SceneManager& manager) {
    // Flushing last lets an object destroyed during the updates finish the frame. No clock or
    // scheduler is advanced here.
    manager.RunStarts();
    manager.RunUpdates();
    manager.RunLateUpdates();
    manager.FlushDestroyed();
}

/// The journal's entries since the last call.
inline std::vector<std::string> TakeJournal() {
    std::vector<std::string> entries;
    // Swapping empties the journal but keeps the same vector, so references to it stay valid.
    entries.swap(Recorder::Journal());
    return entries;
}

}  // namespace orvo::test
