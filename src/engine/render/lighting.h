// Scene-wide light: one directional light, ambient colour and fog.
#pragma once
#include <glm/vec3.hpp>

#include "engine/render/color.h"

namespace orvo {

struct DirectionalLight {
    /// The way the light travels, world space (need not be normalised).
    glm::vec3 direction{0.3f, -1.0f, 0.5f};
    Color color = Color::White();
    float intensity = 1;
};

/// A light at a place, fading to nothing at `range`.
struct PointLight {
    glm::vec3 position{0};
    Color color = Color::White();
    float intensity = 1;
    float range = 10;
};
/// The point lights a draw takes; the nearest to the camera are kept past this.
constexpr int kMaxPointLights = 4;

enum class FogMode { Linear, Exponential, ExponentialSquared };
ORVO_ENUM(FogMode, Linear, Exponential, ExponentialSquared)

struct FogSettings {
    bool enabled = false;
    FogMode mode = FogMode::Linear;
    Color color = Color::Hex(0xBFD4E6);
    float density = 0.01f;
    float startDistance = 0;
    float endDistance = 300;

    ORVO_STRUCT(FogSettings)
};

/// The scene's render settings; the active scene's are used when its cameras draw.
struct RenderSettings {
    Color ambientLight = Color(0.35f, 0.4f, 0.5f);
    FogSettings fog;
    /// The current settings everything draws with; a scene loader replaces them.
    static RenderSettings& Active();
};

}  // namespace orvo
