// The lab's repeatable world: a virtual clock, its scheduler, a seeded random source and a scene manager,
// installed as the process's own for as long as the object lives.
#pragma once
#include <cstdint>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scheduler.h"
#include "engine/scene/scene_manager.h"

namespace orvo::lab {

class VirtualWorld {
public:
    explicit VirtualWorld(std::uint32_t seed) : _scheduler(&_clock) {
        Clock::SetMain(&_clock);
        Scheduler::SetMain(&_scheduler);
        Random::SetMain(&_random);
        Random::Seed(seed);
        SceneManager::SetMain(&_scenes);
    }
    ~VirtualWorld() {
        SceneManager::SetMain(nullptr);
        Random::SetMain(nullptr);
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }
    VirtualWorld(const VirtualWorld&) = delete;
    VirtualWorld& operator=(const VirtualWorld&) = delete;

    Clock& GetClock() { return _clock; }
    Scheduler& GetScheduler() { return _scheduler; }
    SceneManager& Scenes() { return _scenes; }

private:
    Clock _clock{Clock::Mode::Virtual};
    Scheduler _scheduler;
    Random _random;
    SceneManager _scenes;
};

}  // namespace orvo::lab
