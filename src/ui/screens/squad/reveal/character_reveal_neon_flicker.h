// A neon tube and its lights that flicker in a few short random bursts and then settle to full brightness:
// the reveal stage's rarity-coloured lights. The tube glows through its emission (per-renderer material
// copies, or property overrides on the shared materials), the lights follow it.
#pragma once
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/task.h"
#include "engine/render/color.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class Light;
class MeshRenderer;

class CharacterRevealNeonFlicker : public Behaviour {
public:
    /// Once until ResetPlayed.
    void Play();
    void ResetPlayed() { _isPlayed = false; }
    void SetLightColor(Color color) { _lightColor = color; }
    bool IsPlayed() const { return _isPlayed; }
    bool IsFlickering() const { return _running; }
    /// The emission colour of strength `s` (the HSV form keeps the hue at high strength).
    Color EmissionColor(float s) const;
    float CurrentStrength() const { return _strength; }

    Ref<MeshRenderer> tubeRenderer;
    std::vector<Ref<Light>> lights;
    std::string baseColorProperty = "_BaseColor";
    std::string emissionProperty = "_EmissionColor";
    Color neonColor{0, 1, 1, 1};
    float finalEmission = 3;
    bool useMaterialInstanceForTube = true;
    Color _lightColor = Color::White();
    float _finalLightIntensity = 300;
    float _lightRange = 3;
    int _flickerBursts = 5;
    glm::vec2 _burstInterval{0.03f, 0.12f};
    float _settleDuration = 0.25f;
    bool _playOnEnable = true;
    bool _forceTubeBaseBlack = true;
    float _satMul = 1.25f, _valMul = 1.0f, _valMax = 1.05f;
    bool _preserveHueAtHighIntensity = true;
    /// What the engine's lights take for the designers' intensity (their lux-like numbers are large).
    float _lightIntensityScale = 0.01f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Task<> Flicker();
    void SwitchOff();
    void SetEmission(float strength);
    void SetLights(float intensity);
    void EnableEmission();

    bool _isPlayed = false;
    bool _running = false;
    float _strength = 0;
    ORVO_TYPE(CharacterRevealNeonFlicker, Behaviour);
};

}  // namespace orvo
