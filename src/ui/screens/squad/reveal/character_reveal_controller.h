// The reveal stage of a newly unlocked footballer, in its own additive scene "Character_Reveal_Scene": it
// loads the footballer's front-end model onto the stage, binds it to the stage's timeline (the one of his
// player type when there is one), paints him as a silhouette, colours the stage's neon by his rarity, and
// offers what the timeline's signals call while it plays: the silhouette's colour, animation, the reveal
// sound, the fade of the screen's backing, and the completion.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/cancellation.h"
#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/task.h"
#include "engine/animation/playable_director.h"
#include "engine/render/color.h"
#include "engine/render/material.h"
#include "engine/scene/behaviour.h"
#include "foundation/haptics/haptics_config.h"
#include "metagame/model/configs/character_configs.h"

namespace orvo {

class Animator;
class CharacterCountryVisualDataList;
class CharacterRarityVisualDataList;
class TrailRenderer;
class CharacterRevealNeonFlicker;
class Label;
class LocalizedLabel;
class Renderer;
class SceneRenderSettings;
class StudioEventEmitter;

enum class RevealEase { Linear = 0, InCubic = 7, OutCubic = 8, InOutCubic = 9 };
ORVO_ENUM(RevealEase, Linear, InCubic, OutCubic, InOutCubic)

/// What the backing-fade signal carries.
struct CharacterRevealSignalParams {
    Color StartColor = Color(0, 0, 0, 1);
    Color EndColor = Color(0, 0, 0, 0);
    float FadeDuration = 0.5f;
    RevealEase EaseType = RevealEase::Linear;
    ORVO_STRUCT(CharacterRevealSignalParams)
};

/// The timeline's marker of a backing fade, carrying the fade.
struct CharacterRevealFadeBackingEmitter : DirectorSignalMarker {
    CharacterRevealSignalParams Params;
    ORVO_STRUCT_DERIVED(CharacterRevealFadeBackingEmitter, DirectorSignalMarker)
};

/// Hears the timeline's backing-fade markers and raises their fades; other notifications are ignored.
class CharacterRevealFadeBackingSignalReceiver : public Behaviour, public ITimelineNotificationReceiver {
public:
    void OnNotify(PlayableDirector& origin, const TimelineSignal& signal) override;
    Event<const CharacterRevealSignalParams&>& OnParameterReceivedEvent() { return _received; }

private:
    Event<const CharacterRevealSignalParams&> _received;
    ORVO_TYPE(CharacterRevealFadeBackingSignalReceiver, Behaviour);
};

struct RarityColorOverride {
    ContentRarity _rarity = ContentRarity::Common;
    Color _neonColor{0, 1, 1, 1};
    Color _lightColor = Color::White();
    ContentRarity Rarity() const { return _rarity; }
    Color NeonColor() const { return _neonColor; }
    Color LightColor() const { return _lightColor; }
    ORVO_STRUCT(RarityColorOverride)
};

/// The reveal's own rarity colours: an override wins, else the base palette gives one colour to both.
class CharacterRevealRarityPaletteList : public Object {
public:
    bool TryGetColors(ContentRarity rarity, Color& neonColor, Color& lightColor) const;
    std::shared_ptr<CharacterRarityVisualDataList> _basePalette;
    std::vector<RarityColorOverride> _overrides;

private:
    ORVO_TYPE(CharacterRevealRarityPaletteList, Object);
};

class CharacterRevealController : public Behaviour {
public:
    void PlayTimeline();
    void JumpToEndOfTimeline();
    Event<>& CompleteCharacterRevealEvent() { return _complete; }
    Event<Color, Color, float, RevealEase>& PlayBackingFadeEvent() { return _backingFade; }

    // Called by the timeline's signals.
    void CompleteCharacterReveal();
    void PlayCharacterAnimation(const std::string& animationName);
    /// The float parameter named as the state last played gets `value`.
    void SetAnimationValue(float value);
    /// The stage's fog (its volumetric light) at that density.
    void Signal_SetVolumetricDensity(float value);
    void Signal_SetCharacterBaseColorBlack();
    void Signal_SetCharacterBaseColorWhite();
    void Signal_RevealBaseColorToWhite();
    void Signal_ResetCharacterMaterial();
    void Signal_PlayAudio();
    void PlayBackingFade(const CharacterRevealSignalParams& params);

    void SetCharacterBaseColor(Color colour);
    void ApplyRarityNeonColor(ContentRarity rarity);
    /// The first three ball trails in the country's colours (Ensure3Colors); nothing for a country the
    /// list does not hold. Each trail's colours are its own, so no other trail changes with it.
    void ApplyBallTrailFlagColors(CharacterCountry country);
    /// Exactly three colours: none gives three whites, one is repeated, two give (first, second, second),
    /// more give the first three.
    static std::vector<Color> Ensure3Colors(const std::vector<Color>* colours);
    /// The configuration's first country; none without a configuration or countries.
    static std::optional<CharacterCountry> GetPrimaryCountry(const CharacterConfig* config);
    static float EvaluateEase01(RevealEase ease, float x);
    /// The model's first animator animates always and its skinned meshes update off screen when `enable`;
    /// when not, both work only while drawn. Nothing for a missing model.
    static void EnableOffscreenUpdatesOnCharacter(SceneObject* go, bool enable);
    /// Types the role caption out: none of its characters, then the eased share of them each frame over
    /// `duration` seconds, then all. Offered to the timeline's content; nothing in the game starts it.
    Task<> RevealCharactersRoutine(float duration, RevealEase ease);

    /// Completes once the footballer stands on the stage (or the start-up failed).
    Task<> ReadyTask() const;
    Ref<SceneObject> CharacterAsset() const { return _characterAsset; }
    const std::string& AssetName() const { return _assetName; }
    PlayableDirector* CurrentTimeline() const { return _timeline.Get(); }

    // Authored.
    Ref<PlayableDirector> _timeline;
    /// By the player type's name.
    std::map<std::string, Ref<PlayableDirector>> _timelinePlayerTypes;
    Ref<CharacterRevealFadeBackingSignalReceiver> _characterRevealFadeBackingSignalReceiver;
    Ref<SceneObject> _characterHolder;
    std::shared_ptr<CharacterRarityVisualDataList> _rarityVisuals;
    std::shared_ptr<CharacterRevealRarityPaletteList> _rarityPaletteOverride;
    /// The stage's render settings whose fog the density signal drives.
    Ref<SceneRenderSettings> _volumetricFog;
    Color _fallbackColor = Color::White();
    std::vector<Ref<CharacterRevealNeonFlicker>> _neonTargets;
    std::vector<Ref<Renderer>> _rarityEmissionRenderers;
    /// The role caption's text, and what drives it; the text is the one on the binding's object when unset.
    Ref<Label> _roleText;
    Ref<LocalizedLabel> _roleTextLocalizeStringEvent;
    bool _forceBaseColorOnStart = true;
    Color _startColor = Color(0, 0, 0, 1);
    float _baseColorRevealDuration = 0.1f;
    RevealEase _baseColorRevealEase = RevealEase::Linear;
    Ref<SceneObject> _soccerBall, _soccerBallSecondary;
    std::shared_ptr<CharacterCountryVisualDataList> _characterCountryVisualDataList;
    std::vector<Ref<TrailRenderer>> _ballTrails;
    std::string _propBoneTag = "ControlBallBone";
    std::string _propBoneSecondaryTag = "ControlBallBoneSecondary";
    Ref<StudioEventEmitter> _revealEmitter;
    HapticsConfigGroup _startRevealHapticConfig;

    static constexpr const char* _placeholderAssetName = "Footballer_Vlo_Rig";
    static constexpr const char* _layerMaskName = "CharacterReveal";
    static constexpr const char* _characterTableId = "Characters";
    static constexpr const char* UnlockedCharacterKey = "CharacterRevealUnlockedCharacterId";

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Task<> StartUp();
    void Dispose();
    void UnloadAsset();
    void CacheCharacterRenderers();
    void SetupSoccerBallAttachment();
    Task<> LerpCharacterBaseColor(Color from, Color to, float duration, RevealEase ease);

    std::optional<CharacterConfig> _characterConfig;
    std::string _assetName;
    std::string _heldAssetName;
    Ref<SceneObject> _characterAsset;
    Ref<Animator> _animator;
    Ref<SceneObject> _propBone, _propBoneSecondary;
    std::string _currentAnimationName;
    bool _ballAttached = false;
    std::vector<std::pair<Ref<Renderer>, MaterialPropertyBlock>> _charRenderers;
    std::optional<Routine> _revealBaseColorRoutine;
    std::shared_ptr<CancellationSource> _cancellationTokenSource;
    std::shared_ptr<TaskCompletionSource<bool>> _ready = std::make_shared<TaskCompletionSource<bool>>();
    Disposable _fadeSubscription;
    Event<> _complete;
    Event<Color, Color, float, RevealEase> _backingFade;
    ORVO_TYPE(CharacterRevealController, Behaviour);
};

}  // namespace orvo
