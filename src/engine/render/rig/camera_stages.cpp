/*
 * Registers the fields of the camera stages and computes the noise stage's shake. Advance moves
 * the noise time on and Sample reads six channels at that time without changing it, so repeated
 * samples agree until the next Advance.
 */
#include "engine/render/rig/camera_stages.h"

#include <cmath>

#include <glm/gtc/noise.hpp>

namespace orvo {

ORVO_REGISTER(PositionComposer) {
    type.Field("targetOffset", &PositionComposer::targetOffset)
        .Field("cameraDistance", &PositionComposer::cameraDistance)
        .Field("damping", &PositionComposer::damping);
}

ORVO_REGISTER(CameraFollow) {
    type.Field("followOffset", &CameraFollow::followOffset).Field("damping", &CameraFollow::damping);
}

ORVO_REGISTER(PanTilt) {
    type.Field("pan", &PanTilt::pan).Field("tilt", &PanTilt::tilt);
}

ORVO_REGISTER(NoiseProfile) {
    type.Field("positionAmplitude", &NoiseProfile::positionAmplitude)
        .Field("rotationAmplitude", &NoiseProfile::rotationAmplitude)
        .Field("frequency", &NoiseProfile::frequency);
}

ORVO_REGISTER(CameraNoise) {
    type.Field("amplitudeGain", &CameraNoise::amplitudeGain)
        .Field("frequencyGain", &CameraNoise::frequencyGain)
        .Field("profile", &CameraNoise::profile)
        .Field("seed", &CameraNoise::seed);
}

namespace {
/// Perlin noise in [-1, 1] along time, one row of the noise field per channel and seed.
float Channel(double time, int seed, int channel) {
    // The field repeats seamlessly every 256 units of noise time, so float precision stays fine for ever.
    constexpr float kPeriod = 256.0f;
    // Wrapped while still a double, so the narrowing loses little: time 1000 becomes 232.
    float t = static_cast<float>(std::fmod(time, double{kPeriod}));
    // Seed 1, channel 2 gives row 7.31 + 2.74 + 0.5 = 10.55. The 0.5 keeps seed 0, channel 0 off a
    // whole-numbered row, where Perlin noise is zero at each whole t. Seeds 0 and 1024 share their
    // rows.
    float row = static_cast<float>(seed % 1024) * 7.31f + static_cast<float>(channel) * 1.37f + 0.5f;
    return glm::perlin(glm::vec2(t, row), glm::vec2(kPeriod, 1.0e6f));
}
}  // namespace

void CameraNoise::Sample(glm::vec3& position, glm::vec3& eulerDegrees) const {
    // Each axis reads its own channel, 0 to 2 for movement and 3 to 5 for rotation, so the axes do
    // not move in step.
    glm::vec3 move(Channel(_time, seed, 0), Channel(_time, seed, 1), Channel(_time, seed, 2));
    glm::vec3 turn(Channel(_time, seed, 3), Channel(_time, seed, 4), Channel(_time, seed, 5));
    position = move * profile.positionAmplitude * amplitudeGain;
    eulerDegrees = turn * profile.rotationAmplitude * amplitudeGain;
}

void CameraNoise::Advance(float deltaTime) {
    // A zero or negative step leaves the time alone. Adding up scaled steps, rather than scaling a
    // total, means a new frequency changes the pace without a jump in the shake.
    if (deltaTime > 0.0f)
        _time += static_cast<double>(deltaTime) * frequencyGain * profile.frequency;
}

}  // namespace orvo
