// One spectator of the stadium crowd and the clip it plays. A clip is a motion baked into a position texture
// for one look (CrowdCategory); the spectators of a stand are drawn together by the CrowdRenderer, which
// reads each agent's clip and phase, so thousands of them cost one draw and no skeletal animation.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/type_info.h"
#include "engine/scene/behaviour.h"

namespace orvo {

enum class CrowdCategory : std::int32_t {
    Child_Boy = 0,
    Child_Cap = 1,
    Child_Girl = 2,
    Female_Leggings = 3,
    Female_PedalPushers = 4,
    Female_Shorts = 5,
    Female_Skirt = 6,
    Large_Hoody = 7,
    Large_Tshirt = 8,
    Standard_BaggyPants = 9,
    Standard_Hoody = 10,
    Standard_Vest = 11,
};
ORVO_ENUM(CrowdCategory, Child_Boy, Child_Cap, Child_Girl, Female_Leggings, Female_PedalPushers, Female_Shorts,
          Female_Skirt, Large_Hoody, Large_Tshirt, Standard_BaggyPants, Standard_Hoody, Standard_Vest)

/// The motion a clip bakes.
enum class CrowdMotion : std::int32_t { Idle = 0, Celebrate = 1, Concede = 2 };
ORVO_ENUM(CrowdMotion, Idle, Celebrate, Concede)

/// One baked clip of one look. The texture values ("_PositionTex" and its layout) are made by the crowd
/// renderer when it first draws, from the look and the motion.
struct CrowdAnimationData {
    CrowdCategory category = CrowdCategory::Child_Boy;
    CrowdMotion motion = CrowdMotion::Idle;
    std::int32_t totalFrames = 60;
    std::int32_t frameRate = 30;  // frames a second
    std::int32_t rowsPerFrame = 1;
    bool useFrameBlend = false;

    /// totalFrames / frameRate seconds (2 s with the defaults); 0 for a rate that is not above 0.
    float Length() const;

    ORVO_STRUCT(CrowdAnimationData)
};

class CrowdAgent : public Behaviour {
public:
    /// Plays `data` from now on: its look becomes this spectator's, and a new phase is drawn in
    /// [0, length) from `random` when `randomizeOffset` is set or the spectator has none yet.
    void ApplyAnimation(const CrowdAnimationData* data, bool randomizeOffset, Random& random);
    /// The same, drawing from the process's source (spectators outside a match).
    void ApplyAnimation(const CrowdAnimationData* data, bool randomizeOffset) {
        ApplyAnimation(data, randomizeOffset, Random::Main());
    }

    CrowdCategory Category = CrowdCategory::Child_Boy;
    const CrowdAnimationData* Clip() const { return _clip; }
    float TimeOffset() const { return _currentTimeOffset; }
    /// Moves whenever a clip or phase changes, or NoteMoved is called (the renderer rebuilds what it draws).
    static std::uint64_t Changes();
    /// Spectators were moved or turned (seats do not move by themselves).
    static void NoteMoved();

private:
    const CrowdAnimationData* _clip = nullptr;
    float _currentTimeOffset = 0;

    ORVO_TYPE(CrowdAgent, Behaviour);
};

/// Marks one seat of the home group.
class CrowdSpawnHome : public Behaviour {
    ORVO_TYPE(CrowdSpawnHome, Behaviour);
};
/// Marks one seat of the away group.
class CrowdSpawnAway : public Behaviour {
    ORVO_TYPE(CrowdSpawnAway, Behaviour);
};

/// A block of seats on its object: `rows` rows of `seats`, each row a step back and up, every seat a child
/// object with the home or away marker, facing the object's forward (the pitch).
class CrowdStand : public Behaviour {
public:
    int rows = 6;
    int seats = 40;
    float seatSpacing = 0.7f;  // metres
    float rowDepth = 0.9f;
    float rowRise = 0.5f;
    bool home = true;

    /// Lays the seats out once (the crowd does, when it spawns); later calls change nothing.
    void EnsureSeats();

private:
    bool _laidOut = false;

    ORVO_TYPE(CrowdStand, Behaviour);
};

}  // namespace orvo
