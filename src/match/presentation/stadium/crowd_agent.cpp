/*
 * Gives spectators their clip and phase, and lays a stand's seats out as marked child objects.
 * Clip changes and reported moves raise one counter, which the drawing side compares with the
 * value it last built from. Seats have to be laid out before the markers on them can be searched
 * for.
 */
#include "match/presentation/stadium/crowd_agent.h"

#include <fmt/format.h>

#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(CrowdAnimationData) {
    type.Field("category", &CrowdAnimationData::category)
        .Field("motion", &CrowdAnimationData::motion)
        .Field("totalFrames", &CrowdAnimationData::totalFrames)
        .Field("frameRate", &CrowdAnimationData::frameRate)
        .Field("rowsPerFrame", &CrowdAnimationData::rowsPerFrame)
        .Field("useFrameBlend", &CrowdAnimationData::useFrameBlend);
}

ORVO_REGISTER(CrowdAgent) {}
ORVO_REGISTER(CrowdSpawnHome) {}
ORVO_REGISTER(CrowdSpawnAway) {}
ORVO_REGISTER(CrowdStand) {
    type.Field("rows", &CrowdStand::rows)
        .Field("seats", &CrowdStand::seats)
        .Field("seatSpacing", &CrowdStand::seatSpacing)
        .Field("rowDepth", &CrowdStand::rowDepth)
        .Field("rowRise", &CrowdStand::rowRise)
        .Field("home", &CrowdStand::home);
}

namespace {
// One counter for the whole crowd, so a single comparison tells whether any spectator changed.
std::uint64_t gChanges = 1;
}

float CrowdAnimationData::Length() const {
    return frameRate > 0 ? static_cast<float>(totalFrames) / static_cast<float>(frameRate) : 0.0f;
}

std::uint64_t CrowdAgent::Changes() {
    return gChanges;
}

void CrowdAgent::NoteMoved() {
    ++gChanges;
}

// The agent keeps the pointer itself, so the clip must stay at its address while it is played.
// Null leaves look, clip, phase and counter as they were.
void CrowdAgent::ApplyAnimation(const CrowdAnimationData* data, bool randomizeOffset, Random& random) {
    if (data == nullptr)
        return;
    Category = data->category;
    _clip = data;
    // A phase of 0 counts as none yet, so it is drawn again even without `randomizeOffset`.
    if (randomizeOffset || !(_currentTimeOffset > 0)) {
        const float length = data->Length();
        // [0, length): the closed range's top end folds back to the start of the loop.
        float offset = random.Range(0.0f, length);
        // A clip of length 0 ends here too, with phase 0.
        _currentTimeOffset = offset >= length ? 0.0f : offset;
    }
    ++gChanges;
}

void CrowdStand::EnsureSeats() {
    Scene* scene = GetSceneObject().GetScene();
    // Without a scene the stand is not marked as laid out, so a later call can still do it.
    if (_laidOut || scene == nullptr)
        return;
    _laidOut = true;
    for (int row = 0; row < rows; ++row) {
        for (int seat = 0; seat < seats; ++seat) {
            SceneObject& place = *scene->CreateObject(fmt::format("Seat {}.{}", row, seat), &GetSceneObject()).Get();
            // Alternate rows are shifted half a seat, so heads do not line up behind each other.
            const float x = (static_cast<float>(seat) - (seats - 1) * 0.5f + (row % 2) * 0.5f) * seatSpacing;
            // Seat 0 of row 1 with the defaults: x = (0 - 19.5 + 0.5) * 0.7 = -13.3, 0.5 up and
            // 0.9 back.
            place.GetTransform().SetLocalPosition({x, row * rowRise, -row * rowDepth});
            if (home)
                place.AddComponent<CrowdSpawnHome>();
            else
                place.AddComponent<CrowdSpawnAway>();
        }
    }
}

}  // namespace orvo
