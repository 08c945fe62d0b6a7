// Designers' material effects for character cards and shiny buttons. While enabled, each gives its graphic a
// private copy of the graphic's material (named by that material's name and a suffix) and writes its
// parameters into the material used for rendering every frame; disabled, it puts the graphic's own material
// back and lets the copy go. The shaders behind the properties are content ("shaders/ui/CharacterHover",
// "shaders/ui/Glint").
#pragma once
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class Graphic;
class Material;
class UiImage;

/// The life cycle both drivers share: the runtime copy, the cached material for rendering, the logs.
class UIRuntimeMaterialDriver : public Behaviour {
public:
    bool showDebugLogs = false;

    /// The material written to this frame (the copy while enabled); null without a graphic.
    Material* RenderingMaterial() const { return _renderMaterial; }

protected:
    /// Puts a copy of the graphic's material, named with `suffix`, on it (saying `createdText` and the
    /// object's name when asked to log); false without a graphic.
    bool BeginDriving(Graphic* graphic, const char* suffix, const char* createdText);
    /// Gives the graphic its own material back and forgets the copy.
    void EndDriving(const char* restoredText);
    /// The material for rendering, taken once and cached until the driver is disabled.
    Material* CachedRenderMaterial();

    Ref<Graphic> _graphic;

private:
    std::shared_ptr<Material> _ownMaterial;      // what the graphic had set, or null for its default
    std::shared_ptr<Material> _runtimeMaterial;  // the copy
    Material* _renderMaterial = nullptr;

    ORVO_TYPE(UIRuntimeMaterialDriver, Behaviour);
};

/// A character card's hover look: the offset layer, the two strokes and a bob that fades in and out.
class UI_CharacterHover : public UIRuntimeMaterialDriver {
public:
    float offsetAlpha = 0;
    glm::vec2 offsetUV{0, 0};
    float enableStroke1 = 1;
    float enableStroke2 = 1;
    /// The bob's target, 0 to 1; `bobBlend` follows it with the time constant `bobFadeTime`.
    float enableBob = 0;
    float bobSpeed = 2;
    float bobDistance = 0.05f;
    float bobFadeTime = 0.5f;
    float bobBlend = 0;

    /// Writes every value into the material for rendering.
    void ApplyAll();
    /// The property names, kept as the material reads them.
    void CacheIDs() {}

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    ORVO_TYPE(UI_CharacterHover, UIRuntimeMaterialDriver);
};

/// A sweep of light across a graphic, driven by `progress` or, with `autoTrigger`, by the shader's own
/// timer (every `triggerInterval` seconds after `triggerDelay`).
class UI_GlintController : public UIRuntimeMaterialDriver {
public:
    std::string progressProperty = "_Progress";
    std::string autoTriggerProperty = "_AutoTrigger";
    float progress = 0;
    bool autoTrigger = false;
    float angle = 45;
    float thickness = 0.2f;
    float edgeSoftness = 8;
    float edgeMargin = 0.1f;
    float startOffset = 0;
    float endOffset = 0;
    float triggerInterval = 6;
    float triggerDelay = 4;
    float wipeSpeed = 1;
    bool useGlow = true;
    float glowIntensity = 2;
    Color glintColor = Color::White();
    Color glowColor = Color::White();

    void ApplyAll();
    void CacheIDs();

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    bool lastAutoTrigger = false;  // as it was last frame
    std::string _progressId = "_Progress", _autoTriggerId = "_AutoTrigger";

    ORVO_TYPE(UI_GlintController, UIRuntimeMaterialDriver);
};

}  // namespace orvo
