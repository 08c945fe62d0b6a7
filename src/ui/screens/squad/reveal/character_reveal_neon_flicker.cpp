/*
 * Drives a tube's emission and a list of lights with one shared strength, from darkness through
 * bursts to a smooth rise. OnEnable darkens both and, unless the effect has been played, Play
 * starts the Flicker routine, which writes its values through SetEmission and SetLights. The
 * tube's target, material or property block, is chosen by useMaterialInstanceForTube and must be
 * the same for the keyword and the colours.
 */
#include "ui/screens/squad/reveal/character_reveal_neon_flicker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scheduler.h"
#include "engine/render/components/light.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(CharacterRevealNeonFlicker) {
    type.Field("tubeRenderer", &CharacterRevealNeonFlicker::tubeRenderer)
        .Field("lights", &CharacterRevealNeonFlicker::lights)
        .Field("baseColorProperty", &CharacterRevealNeonFlicker::baseColorProperty)
        .Field("emissionProperty", &CharacterRevealNeonFlicker::emissionProperty)
        .Field("neonColor", &CharacterRevealNeonFlicker::neonColor)
        .Field("finalEmission", &CharacterRevealNeonFlicker::finalEmission)
        .Field("useMaterialInstanceForTube", &CharacterRevealNeonFlicker::useMaterialInstanceForTube)
        .Field("lightColor", &CharacterRevealNeonFlicker::_lightColor)
        .Field("finalLightIntensity", &CharacterRevealNeonFlicker::_finalLightIntensity)
        .Field("lightRange", &CharacterRevealNeonFlicker::_lightRange)
        .Field("flickerBursts", &CharacterRevealNeonFlicker::_flickerBursts)
        .Field("burstInterval", &CharacterRevealNeonFlicker::_burstInterval)
        .Field("settleDuration", &CharacterRevealNeonFlicker::_settleDuration)
        .Field("playOnEnable", &CharacterRevealNeonFlicker::_playOnEnable)
        .Field("forceTubeBaseBlack", &CharacterRevealNeonFlicker::_forceTubeBaseBlack)
        .Field("lightIntensityScale", &CharacterRevealNeonFlicker::_lightIntensityScale)
        .Method("Play", &CharacterRevealNeonFlicker::Play)
        .Method("ResetPlayed", &CharacterRevealNeonFlicker::ResetPlayed);
}

namespace {

// Hue comes out in [0, 1), while v is simply the largest channel and may exceed 1. Cyan (0, 1, 1)
// has d = 1 and green as its first largest channel, so h = (1 - 0) / 1 + 2 = 3, and 3 / 6 = 0.5.
void ToHsv(Color c, float& h, float& s, float& v) {
    const float maxC = std::max({c.r, c.g, c.b}), minC = std::min({c.r, c.g, c.b});
    v = maxC;
    const float d = maxC - minC;
    s = maxC > 0 ? d / maxC : 0;
    // Greys have no hue, and returning here avoids dividing by a zero d.
    if (d <= 0) {
        h = 0;
        return;
    }
    if (maxC == c.r)
        h = std::fmod((c.g - c.b) / d, 6.0f);
    else if (maxC == c.g)
        h = (c.b - c.r) / d + 2;
    else
        h = (c.r - c.g) / d + 4;
    h /= 6;
    // With red largest and blue above green the hue is negative: (1, 0, 0.5) gives -0.5 / 6 =
    // -0.083, which becomes 0.917.
    if (h < 0)
        h += 1;
}

/// Without clamping to 1, so a value above 1 stays bright.
Color FromHsv(float h, float s, float v, float a) {
    // The strongest channel is c, the middle one x, and m lifts all three so that the largest
    // equals v. Hue 0.5, saturation 1 and value 3 give hp = 3, x = 3 and m = 0, hence (0, 3, 3).
    const float c = v * s;
    const float hp = h * 6;
    const float x = c * (1 - std::fabs(std::fmod(hp, 2.0f) - 1));
    float r = 0, g = 0, b = 0;
    if (hp < 1) r = c, g = x;
    else if (hp < 2) r = x, g = c;
    else if (hp < 3) g = c, b = x;
    else if (hp < 4) g = x, b = c;
    else if (hp < 5) r = x, b = c;
    else r = c, b = x;
    const float m = v - c;
    return Color(r + m, g + m, b + m, a);
}

}  // namespace

Color CharacterRevealNeonFlicker::EmissionColor(float s) const {
    if (!_preserveHueAtHighIntensity)
        return Color(neonColor.r * s, neonColor.g * s, neonColor.b * s, neonColor.a * s);
    float h, sat, v;
    ToHsv(neonColor, h, sat, v);
    const float s2 = std::clamp(sat * _satMul, 0.0f, 1.0f);
    // The cap holds the brightness, not the hue: with the default cyan, strength 0.5 gives 0.5,
    // but strength 3 gives 1.05 and the colour (0, 1.05, 1.05).
    const float v2 = std::min(v * s * _valMul, _valMax);
    Color out = FromHsv(h, s2, v2, neonColor.a);
    const float largest = std::max({out.r, out.g, out.b});
    // Strength 0 gives black, so largest must be checked before the division.
    if (_valMax > 1 && largest > 0) {
        const float k = v2 / largest;
        out = Color(out.r * k, out.g * k, out.b * k, out.a * k);
    }
    return out;
}

void CharacterRevealNeonFlicker::OnEnable() {
    SwitchOff();
    if (_playOnEnable && !_isPlayed)
        Play();
}

// Flicker resets the flag at its end; clearing it here makes IsFlickering false as soon as the
// component is disabled.
void CharacterRevealNeonFlicker::OnDisable() { _running = false; }

void CharacterRevealNeonFlicker::Play() {
    if (_isPlayed)
        return;
    // Set before the routine starts, so a second call during the flicker returns early.
    _isPlayed = true;
    // After a ResetPlayed in mid-flicker the old routine may still be running, and two of them
    // would write to the same tube and lights.
    StopAllRoutines();
    StartRoutine(Flicker());
}

void CharacterRevealNeonFlicker::EnableEmission() {
    if (!tubeRenderer)
        return;
    if (useMaterialInstanceForTube) {
        const auto& material = tubeRenderer->GetMaterial();
        if (material)
            material->EnableKeyword("_EMISSION");
    } else {
        tubeRenderer->PropertyBlock().EnableKeyword("_EMISSION");
    }
}

void CharacterRevealNeonFlicker::SetEmission(float strength) {
    // Stored before the renderer check, so CurrentStrength follows the effect even without a tube.
    _strength = strength;
    if (!tubeRenderer)
        return;
    const Color colour = EmissionColor(strength);
    if (useMaterialInstanceForTube) {
        if (const auto& material = tubeRenderer->GetMaterial())
            material->SetColor(emissionProperty, colour);
    } else {
        tubeRenderer->PropertyBlock().SetColor(emissionProperty, colour);
    }
}

void CharacterRevealNeonFlicker::SetLights(float intensity) {
    for (const Ref<Light>& light : lights) {
        if (!light)
            continue;
        // Colour and range are written along with the intensity, so a SetLightColor call shows
        // from the next step on.
        light->SetColor(_lightColor);
        light->SetIntensity(intensity * _lightIntensityScale);
        light->SetRange(_lightRange);
    }
}

void CharacterRevealNeonFlicker::SwitchOff() {
    if (_forceTubeBaseBlack && tubeRenderer) {
        if (useMaterialInstanceForTube) {
            if (const auto& material = tubeRenderer->GetMaterial())
                material->SetColor(baseColorProperty, Color(0, 0, 0, 1));
        } else {
            tubeRenderer->PropertyBlock().SetColor(baseColorProperty, Color(0, 0, 0, 1));
        }
    }
    SetEmission(0);
    SetLights(0);
}

Task<> CharacterRevealNeonFlicker::Flicker() {
    _running = true;
    Random& random = Random::Main();
    EnableEmission();
    SetEmission(0);
    SetLights(0);
    // With the defaults a burst is lit for 0.015 to 0.03 s and dark for 0.03 to 0.12 s, so five
    // take about 0.23 to 0.75 s. Each ends dark, which is where the settling rise begins.
    for (int burst = 0; burst < _flickerBursts; ++burst) {
        SetEmission(finalEmission * random.Range(0.5f, 1.2f));
        SetLights(_finalLightIntensity * random.Range(0.4f, 1.0f));
        co_await Scheduler::Seconds(random.Range(0.5f * _burstInterval.x, _burstInterval.x));
        SetEmission(0);
        SetLights(0);
        co_await Scheduler::Seconds(random.Range(_burstInterval.x, _burstInterval.y));
    }
    float t = 0;
    // A duration of 0 skips the loop, and with it the division by _settleDuration.
    while (t < _settleDuration) {
        t += static_cast<float>(Clock::Main().DeltaTime());
        const float x = std::clamp(t / _settleDuration, 0.0f, 1.0f);
        // Smoothstep: the rise starts and ends gently, with x = 0.25 giving 0.16 and x = 0.5
        // giving 0.5.
        const float s = x * x * (3 - 2 * x);
        SetEmission(finalEmission * s);
        SetLights(_finalLightIntensity * s);
        co_await Scheduler::NextFrame();
    }
    // Sets full strength even when the loop did not run.
    SetEmission(finalEmission);
    SetLights(_finalLightIntensity);
    _running = false;
}

}  // namespace orvo
