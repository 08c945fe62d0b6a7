/*
 * Stages the reveal of an unlocked character: loads its model, dresses the scene for its rarity,
 * type and country, and answers the signals of the timeline. Start runs StartUp, which reads the
 * character from the blackboard, instantiates the model, picks and rebinds a timeline, and then
 * sets up colours, ball and haptics. A shared ready result ties this to the signals: the animation
 * and backing-fade calls wait for it, while the silhouette calls act at once on whatever renderers
 * are cached. Dispose undoes the load and runs both before a new start and on destruction.
 */
#include "ui/screens/squad/reveal/character_reveal_controller.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "assets/asset_management/i_asset_management_facade.h"
#include "engine/animation/animator.h"
#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/render/components/light.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/components/skinned_mesh_renderer.h"
#include "engine/render/particles/trail_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/layer_names.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "foundation/audio/studio_event_emitter.h"
#include "foundation/blackboard/blackboard.h"
#include "foundation/haptics/haptic_manager.h"
#include "foundation/lifetime/task_utils.h"
#include "metagame/model/helpers/meta_helpers.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/text/localized_string_ref.h"
#include "ui/screens/squad/cards/character_visual_data.h"
#include "ui/screens/squad/reveal/character_reveal_neon_flicker.h"

namespace orvo {

ORVO_REGISTER(CharacterRevealSignalParams) {
    type.Field("StartColor", &CharacterRevealSignalParams::StartColor)
        .Field("EndColor", &CharacterRevealSignalParams::EndColor)
        .Field("FadeDuration", &CharacterRevealSignalParams::FadeDuration)
        .Field("EaseType", &CharacterRevealSignalParams::EaseType);
}

ORVO_REGISTER(RarityColorOverride) {
    type.Field("rarity", &RarityColorOverride::_rarity)
        .Field("neonColor", &RarityColorOverride::_neonColor)
        .Field("lightColor", &RarityColorOverride::_lightColor);
}

ORVO_REGISTER(CharacterRevealRarityPaletteList) {
    type.Field("basePalette", &CharacterRevealRarityPaletteList::_basePalette)
        .Field("overrides", &CharacterRevealRarityPaletteList::_overrides);
}

// The first matching override wins and can give neon and light different colours; the base palette
// gives one colour for both. With no match both outputs turn white and the result is false, so a
// caller with a fallback of its own must not pass the fallback variables in.
bool CharacterRevealRarityPaletteList::TryGetColors(ContentRarity rarity, Color& neonColor, Color& lightColor) const {
    for (const RarityColorOverride& entry : _overrides)
        if (entry.Rarity() == rarity) {
            neonColor = entry.NeonColor();
            lightColor = entry.LightColor();
            return true;
        }
    if (_basePalette)
        for (const CharacterRarityVisualData& entry : _basePalette->VisualDataList())
            if (entry.CharacterRarity == rarity) {
                neonColor = lightColor = entry.CharacterRarityColor;
                return true;
            }
    neonColor = lightColor = Color::White();
    return false;
}

ORVO_REGISTER(CharacterRevealFadeBackingEmitter) {
    type.Field("Params", &CharacterRevealFadeBackingEmitter::Params);
}
ORVO_REGISTER(CharacterRevealFadeBackingSignalReceiver) {}

ORVO_REGISTER(CharacterRevealController) {
    // Two names are easy to confuse: "roleText" binds the localized label component, while
    // "roleTextLabel" binds _roleText, the plain label.
    type.Field("timeline", &CharacterRevealController::_timeline)
        .Field("timelinePlayerTypes", &CharacterRevealController::_timelinePlayerTypes)
        .Field("fadeBackingSignalReceiver", &CharacterRevealController::_characterRevealFadeBackingSignalReceiver)
        .Field("characterHolder", &CharacterRevealController::_characterHolder)
        .Field("rarityVisuals", &CharacterRevealController::_rarityVisuals)
        .Field("rarityPaletteOverride", &CharacterRevealController::_rarityPaletteOverride)
        .Field("volumetricFog", &CharacterRevealController::_volumetricFog)
        .Field("soccerBallSecondary", &CharacterRevealController::_soccerBallSecondary)
        .Field("propBoneSecondaryTag", &CharacterRevealController::_propBoneSecondaryTag)
        .Field("fallbackColor", &CharacterRevealController::_fallbackColor)
        .Field("neonTargets", &CharacterRevealController::_neonTargets)
        .Field("rarityEmissionRenderers", &CharacterRevealController::_rarityEmissionRenderers)
        .Field("roleText", &CharacterRevealController::_roleTextLocalizeStringEvent)
        .Field("roleTextLabel", &CharacterRevealController::_roleText)
        .Field("forceBaseColorOnStart", &CharacterRevealController::_forceBaseColorOnStart)
        .Field("startColor", &CharacterRevealController::_startColor)
        .Field("baseColorRevealDuration", &CharacterRevealController::_baseColorRevealDuration)
        .Field("baseColorRevealEase", &CharacterRevealController::_baseColorRevealEase)
        .Field("soccerBall", &CharacterRevealController::_soccerBall)
        .Field("characterCountryVisualDataList", &CharacterRevealController::_characterCountryVisualDataList)
        .Field("ballTrails", &CharacterRevealController::_ballTrails)
        .Field("propBoneTag", &CharacterRevealController::_propBoneTag)
        .Field("revealEmitter", &CharacterRevealController::_revealEmitter)
        .Field("startRevealHapticConfig", &CharacterRevealController::_startRevealHapticConfig)
        .Method("CompleteCharacterReveal", &CharacterRevealController::CompleteCharacterReveal)
        .Method("PlayCharacterAnimation", &CharacterRevealController::PlayCharacterAnimation)
        .Method("SetAnimationValue", &CharacterRevealController::SetAnimationValue)
        .Method("Signal_SetVolumetricDensity", &CharacterRevealController::Signal_SetVolumetricDensity)
        .Method("Signal_SetCharacterBaseColorBlack", &CharacterRevealController::Signal_SetCharacterBaseColorBlack)
        .Method("Signal_SetCharacterBaseColorWhite", &CharacterRevealController::Signal_SetCharacterBaseColorWhite)
        .Method("Signal_RevealBaseColorToWhite", &CharacterRevealController::Signal_RevealBaseColorToWhite)
        .Method("Signal_ResetCharacterMaterial", &CharacterRevealController::Signal_ResetCharacterMaterial)
        .Method("Signal_PlayAudio", &CharacterRevealController::Signal_PlayAudio);
}

void CharacterRevealFadeBackingSignalReceiver::OnNotify(PlayableDirector&, const TimelineSignal& signal) {
    // Signals from other kinds of emitter arrive here too and are ignored.
    const auto* fade = dynamic_cast<const CharacterRevealFadeBackingEmitter*>(signal.emitter);
    if (fade == nullptr)
        return;
    const CharacterRevealSignalParams params = fade->Params;  // a listener may end the timeline
    _received.Invoke(params);
}

namespace {

/// One process-wide white picture for the silhouette's base map.
std::shared_ptr<Texture> SolidWhite() {
    static std::shared_ptr<Texture2D> white = [] {
        auto texture = Texture2D::White();
        return texture;
    }();
    return white;
}

// Null when there is no UI manager. StartUp treats that as an error, while UnloadAsset skips the
// release and still clears its own state.
IAssetManagementFacade* Facade() {
    Ref<UIManager> manager = UIManager::Instance();
    return manager ? &manager->AssetFacade() : nullptr;
}

}  // namespace

// Maps progress from 0 to 1 onto an eased share that also runs from 0 to 1; the callers clamp x
// first. At x = 0.5 InCubic gives 0.125 and OutCubic 0.875. InOutCubic joins two halves at 0.5: x
// = 0.25 gives 0.0625 and x = 0.75 gives 0.9375. Any other value is linear.
float CharacterRevealController::EvaluateEase01(RevealEase ease, float x) {
    switch (ease) {
        case RevealEase::InCubic: return x * x * x;
        case RevealEase::OutCubic: return 1 - (1 - x) * (1 - x) * (1 - x);
        case RevealEase::InOutCubic:
            return x < 0.5f ? 4 * x * x * x : 1 - (2 - 2 * x) * (2 - 2 * x) * (2 - 2 * x) / 2;
        default: return x;
    }
}

// Keeps the model animating and its skinned meshes updated while no camera sees it, so that it is
// already in the right pose when it comes into view. Passing false sets the culling mode to
// CullUpdateTransforms, whatever it was before.
void CharacterRevealController::EnableOffscreenUpdatesOnCharacter(SceneObject* go, bool enable) {
    if (go == nullptr)
        return;
    if (Animator* animator = go->GetComponentInChildren<Animator>(true))
        animator->SetCullingMode(enable ? AnimatorCullingMode::AlwaysAnimate : AnimatorCullingMode::CullUpdateTransforms);
    for (SkinnedMeshRenderer* skinned : go->GetComponentsInChildren<SkinnedMeshRenderer>(true))
        skinned->SetUpdateWhenOffscreen(enable);
}

// Types the role caption out over the duration. The plain label is preferred, then the label that
// sits beside the localized one; with neither, the routine ends at once.
Task<> CharacterRevealController::RevealCharactersRoutine(float duration, RevealEase ease) {
    Label* caption = _roleText ? _roleText.Get()
                     : _roleTextLocalizeStringEvent ? _roleTextLocalizeStringEvent->GetSceneObject().GetComponent<Label>()
                                                    : nullptr;
    if (caption == nullptr)
        co_return;
    // The label can be destroyed while the routine waits for a frame, so it is held by a checked
    // reference and tested after each wait.
    const Ref<Label> label(caption);
    caption->Layout();  // lays the text out now, so its characters can be counted
    int total = caption->CharacterCount();
    // When the layout reports no characters, the size of the text string is used instead.
    if (total < 1)
        total = static_cast<int>(caption->Text().size());
    caption->maxVisibleCharacters = 0;
    // An empty text or a duration of zero or less skips the animation and lifts the limit straight
    // away.
    if (total < 1 || duration <= 0) {
        caption->maxVisibleCharacters = -1;
        co_return;
    }
    float t = 0;
    while (t < duration) {
        t += static_cast<float>(Clock::Main().DeltaTime());
        const float share = EvaluateEase01(ease, std::clamp(t / duration, 0.0f, 1.0f));
        // The nearest count, ties to the even one.
        const int shown = static_cast<int>(std::nearbyint(share * static_cast<float>(total)));
        caption->maxVisibleCharacters = std::clamp(shown, 0, total);
        co_await Scheduler::NextFrame();
        if (!label)
            co_return;
    }
    // Removes the limit rather than leaving it at the old count, so a longer text set later is not
    // cut off.
    caption->maxVisibleCharacters = -1;
}

void CharacterRevealController::Awake() {
    // Subscribed in Awake, before the load in Start begins, so a fade signal sent during loading
    // is not missed; PlayBackingFade holds it until start-up ends.
    if (_characterRevealFadeBackingSignalReceiver)
        _fadeSubscription = _characterRevealFadeBackingSignalReceiver->OnParameterReceivedEvent().Subscribe(
            *this, [this](const CharacterRevealSignalParams& params) { PlayBackingFade(params); });
}

void CharacterRevealController::OnDestroy() {
    _fadeSubscription.Dispose();
    Dispose();
    // Releases routines still waiting for start-up. After a completed start this changes nothing,
    // since the first result stands.
    _ready->TrySetResult(false);
}

Task<> CharacterRevealController::ReadyTask() const {
    // The local copy keeps the result alive if the controller goes away during the wait. The value
    // is dropped: the task completes after a failed start as it does after a good one, so callers
    // have to test what they use, such as _animator.
    std::shared_ptr<TaskCompletionSource<bool>> ready = _ready;
    co_await ready->GetTask();
}

void CharacterRevealController::Start() {
    // The lambda captures nothing and takes the controller as a parameter, because parameters are
    // copied into the coroutine's frame, whereas captures would die with the temporary lambda
    // object. The ready result is settled on the failing path too, before the exception goes on,
    // so waiting signals do not hang.
    StartRoutine([](CharacterRevealController* self) -> Task<> {
        try {
            co_await self->StartUp();
        } catch (...) {
            self->_ready->TrySetResult(false);
            throw;
        }
        self->_ready->TrySetResult(true);
    }(this));
}

Task<> CharacterRevealController::StartUp() {
    // A config with an empty id is ignored. Without a config the placeholder model is loaded, the
    // rarity falls back to Common, and the role text and ball trails stay as they are.
    if (Ref<UIManager> manager = UIManager::Instance()) {
        CharacterConfig config;
        if (manager->GetBlackboard().TryGetValue(UnlockedCharacterKey, config) && !config.Id.empty())
            _characterConfig = config;
    }
    // An authored list of neon targets wins; the children are searched when it is empty.
    if (_neonTargets.empty())
        for (CharacterRevealNeonFlicker* neon : GetSceneObject().GetComponentsInChildren<CharacterRevealNeonFlicker>(true))
            _neonTargets.emplace_back(neon);
    // Clears what an earlier start left. It must come before the new cancellation source is made,
    // because Dispose cancels and drops the current one.
    Dispose();
    _cancellationTokenSource = std::make_shared<CancellationSource>(
        CancellationSource::CreateLinked({GetDestroyCancellationToken()}));
    _assetName = _characterConfig ? _characterConfig->CharacterFrontendPrefabAddressableAssetName : _placeholderAssetName;
    IAssetManagementFacade* assets = Facade();
    if (assets == nullptr)
        throw std::runtime_error("Failed to load asset in CharacterRevealController: no asset facade");
    const AssetKey key(_assetName);
    std::shared_ptr<SceneObject> prototype;
    try {
        prototype = co_await assets->LoadAsset<SceneObject>(key, _cancellationTokenSource->Token());
        _cancellationTokenSource->Token().ThrowIfCancelled();
    } catch (const std::exception& error) {
        // Gives the request back here, because _heldAssetName is not set yet and UnloadAsset would
        // not know of it.
        assets->UnloadAsset(key);
        throw std::runtime_error(std::string("Failed to load asset in CharacterRevealController: ") + error.what());
    }
    if (!prototype)
        throw std::runtime_error("Failed to load asset in CharacterRevealController: nothing is named " + _assetName);
    // From here on UnloadAsset owes the facade one release for this name.
    _heldAssetName = _assetName;
    SceneManager& scenes = GetSceneObject().Manager() != nullptr ? *GetSceneObject().Manager() : SceneManager::Main();
    SceneObject* holder = _characterHolder ? _characterHolder.Get() : &GetSceneObject();
    _characterAsset = scenes.Instantiate(*prototype, holder);
    Transform& placed = _characterAsset->GetTransform();
    // The holder alone decides where the model stands, so the model's own offset, turn and scale
    // are reset. The quaternion takes w first, which makes (1, 0, 0, 0) no rotation.
    placed.SetLocalPosition(glm::vec3(0));
    placed.SetLocalRotation(glm::quat(1, 0, 0, 0));
    placed.SetLocalScale(glm::vec3(1));
    EnableOffscreenUpdatesOnCharacter(_characterAsset.Get(), true);
    if (Animator* animator = _characterAsset->GetComponentInChildren<Animator>(true))
        _animator = Ref<Animator>(animator);
    const int layer = LayerNames::NameToLayer(_layerMaskName);
    // A negative layer leaves the object's layer as it is; the rendering layer mask below is set
    // on the renderers either way.
    if (layer >= 0)
        _characterAsset->SetLayerRecursively(layer);
    const std::uint32_t renderingLayer = RenderingLayers::MaskOf(_layerMaskName);
    for (Renderer* renderer : _characterAsset->GetComponentsInChildren<Renderer>(true))
        renderer->SetRenderingLayerMask(renderingLayer);
    // The default timeline is switched off before a typed one may replace it, and whichever ends
    // up in _timeline is activated below. A type without an entry, or with an empty one, keeps the
    // default.
    if (_timeline)
        _timeline->GetSceneObject().SetActive(false);
    if (_characterConfig)
        if (auto typed = _timelinePlayerTypes.find(EnumName(_characterConfig->Type));
            typed != _timelinePlayerTypes.end() && typed->second)
            _timeline = typed->second;
    if (_timeline) {
        _timeline->GetSceneObject().SetActive(true);
        // Points the timeline's character tracks, recognised by their names, at the model just
        // made. The graph is rebuilt afterwards so that it picks up the new bindings.
        if (_animator)
            for (DirectorTrack& track : _timeline->Tracks())
                if (track.kind == DirectorTrackKind::Animation && track.name.find("CharacterAnim") != std::string::npos)
                    track.binding = Ref<SceneObject>(&_animator->GetSceneObject());
        _timeline->RebuildGraph();
    }
    // Must come before the base colour is forced, so that the stored blocks hold the original
    // look, and before the ball is attached, since the ball would then be found under the model as
    // well and be listed twice.
    CacheCharacterRenderers();
    if (_forceBaseColorOnStart)
        SetCharacterBaseColor(_startColor);
    ContentRarity rarity = ContentRarity::Common;
    if (_characterConfig) {
        rarity = _characterConfig->Rarity;
        if (_roleTextLocalizeStringEvent)
            LocalizedStringRef(_characterTableId, PlayerTypeHelper::GetNameLocalizedTextId(_characterConfig->Type))
                .ApplyTo(*_roleTextLocalizeStringEvent);
    }
    ApplyRarityNeonColor(rarity);
    // Needs the instantiated model, whose objects it searches by tag.
    SetupSoccerBallAttachment();
    if (std::optional<CharacterCountry> country = GetPrimaryCountry(_characterConfig ? &*_characterConfig : nullptr))
        ApplyBallTrailFlagColors(*country);
    if (Ref<HapticManager> haptics = HapticManager::Instance())
        haptics->UseHapticsInputIndex(0, _startRevealHapticConfig);
}

// Gives exactly three colours. Missing ones repeat the last: one colour A becomes A, A, A, and A,
// B becomes A, B, B. Colours beyond the third are dropped, and null or empty input gives white.
std::vector<Color> CharacterRevealController::Ensure3Colors(const std::vector<Color>* colours) {
    if (colours == nullptr || colours->empty())
        return {Color::White(), Color::White(), Color::White()};
    const std::vector<Color>& c = *colours;
    if (c.size() == 1)
        return {c[0], c[0], c[0]};
    if (c.size() == 2)
        return {c[0], c[1], c[1]};
    return {c[0], c[1], c[2]};
}

// The first listed country stands for the character. With none listed there is no value, and
// StartUp then leaves the trails alone.
std::optional<CharacterCountry> CharacterRevealController::GetPrimaryCountry(const CharacterConfig* config) {
    if (config == nullptr || config->CharacterCountry.empty())
        return std::nullopt;
    return config->CharacterCountry.front();
}

void CharacterRevealController::ApplyBallTrailFlagColors(CharacterCountry country) {
    if (!_characterCountryVisualDataList)
        return;
    const CharacterCountryVisualData* entry = nullptr;
    // The first entry for the country wins, as later matches fail the null test.
    for (const CharacterCountryVisualData& data : _characterCountryVisualDataList->VisualDataList())
        if (data.CharacterCountry == country && entry == nullptr)
            entry = &data;
    if (entry == nullptr)
        return;
    const std::vector<Color> colours = Ensure3Colors(&entry->Colors);
    // Stops at three or at the number of trails, whichever is smaller; with two trails the third
    // colour goes unused. A trail keeps one hue and fades by alpha alone, from 1 to 0.
    for (std::size_t i = 0; i < 3 && i < _ballTrails.size(); ++i) {
        if (!_ballTrails[i])
            continue;
        Color opaque = colours[i], clear = colours[i];
        opaque.a = 1;
        clear.a = 0;
        _ballTrails[i]->SetColorGradient(Gradient::Between(opaque, clear));
    }
}

// Can run repeatedly, since each step tests or empties what it handles. Cancelling comes before
// the source is dropped, so work holding its token is told to stop. The renderer list is emptied
// because it refers to the destroyed model.
void CharacterRevealController::Dispose() {
    if (_cancellationTokenSource)
        _cancellationTokenSource->Cancel();
    _cancellationTokenSource.reset();
    UnloadAsset();
    if (_revealBaseColorRoutine) {
        _revealBaseColorRoutine->Stop();
        _revealBaseColorRoutine.reset();
    }
    if (_revealEmitter)
        _revealEmitter->Stop();
    _charRenderers.clear();
}

void CharacterRevealController::UnloadAsset() {
    // The stage gives its use of the model back every time, so a reveal leaves no use behind.
    if (!_heldAssetName.empty()) {
        if (IAssetManagementFacade* assets = Facade())
            assets->UnloadAsset(AssetKey(_heldAssetName));
        // Emptying the name keeps a second call from releasing the same use again.
        _heldAssetName.clear();
    }
    if (_characterAsset)
        Destroy(*_characterAsset);
    _characterAsset = {};
    _animator = {};
}

// Pairs each renderer with the property block it has now, for Signal_ResetCharacterMaterial to put
// back later. Renderers that are neither a MeshRenderer nor derived from it are left out, so the
// silhouette does not touch them.
void CharacterRevealController::CacheCharacterRenderers() {
    _charRenderers.clear();
    auto add = [this](SceneObject& root) {
        for (Renderer* renderer : root.GetComponentsInChildren<Renderer>(true))
            if (dynamic_cast<MeshRenderer*>(renderer) != nullptr)
                _charRenderers.emplace_back(Ref<Renderer>(renderer), renderer->GetPropertyBlock());
    };
    if (_characterAsset)
        add(*_characterAsset);
    if (_soccerBall)
        add(*_soccerBall);
}

// Turns the cached renderers into a flat shape: with white maps the base colour alone decides the
// surface colour, and zero metallic, smoothness and bump take the detail away. Both _BaseMap and
// _MainTex are set so that shaders using either name respond.
void CharacterRevealController::SetCharacterBaseColor(Color colour) {
    for (auto& [renderer, original] : _charRenderers) {
        if (!renderer)
            continue;
        for (int slot = 0; slot < renderer->MaterialCount(); ++slot) {
            MaterialPropertyBlock block;
            // Reads the slot's current block first, so that overrides other than the ones below
            // are kept.
            renderer->GetPropertyBlock(block, slot);
            block.SetTexture("_BaseMap", SolidWhite());
            block.SetTexture("_MainTex", SolidWhite());
            block.SetColor("_BaseColor", colour);
            block.SetFloat("_Metallic", 0);
            block.SetFloat("_Smoothness", 0);
            block.SetFloat("_BumpScale", 0);
            renderer->SetPropertyBlock(block, slot);
        }
    }
}

void CharacterRevealController::Signal_SetCharacterBaseColorBlack() {
    // A fade still running would paint over the black on its next frame.
    if (_revealBaseColorRoutine)
        _revealBaseColorRoutine->Stop();
    SetCharacterBaseColor(Color(0, 0, 0, 1));
}

void CharacterRevealController::Signal_SetCharacterBaseColorWhite() {
    if (_revealBaseColorRoutine)
        _revealBaseColorRoutine->Stop();
    SetCharacterBaseColor(Color(1, 1, 1, 1));
}

void CharacterRevealController::Signal_RevealBaseColorToWhite() {
    // The old fade is stopped before a new one starts from black, so that two routines do not
    // write different colours to the same renderers.
    if (_revealBaseColorRoutine)
        _revealBaseColorRoutine->Stop();
    _revealBaseColorRoutine = StartRoutine(
        LerpCharacterBaseColor(Color(0, 0, 0, 1), Color(1, 1, 1, 1), _baseColorRevealDuration, _baseColorRevealEase));
}

// Steps the colour once per frame. From black to white over 1 second with InCubic, the half-way
// frame has p = 0.125, a dark grey. A duration of zero or less jumps to the end colour, and the
// last call sets that colour exactly, free of rounding in the blend.
Task<> CharacterRevealController::LerpCharacterBaseColor(Color from, Color to, float duration, RevealEase ease) {
    if (duration <= 0) {
        SetCharacterBaseColor(to);
        co_return;
    }
    float t = 0;
    while (t < duration) {
        t += static_cast<float>(Clock::Main().DeltaTime());
        const float p = EvaluateEase01(ease, std::clamp(t / duration, 0.0f, 1.0f));
        SetCharacterBaseColor(Color(from.r + (to.r - from.r) * p, from.g + (to.g - from.g) * p,
                                    from.b + (to.b - from.b) * p, from.a + (to.a - from.a) * p));
        co_await Scheduler::NextFrame();
    }
    SetCharacterBaseColor(to);
}

void CharacterRevealController::Signal_ResetCharacterMaterial() {
    // A fade left running would bring the silhouette back on its next frame.
    if (_revealBaseColorRoutine)
        _revealBaseColorRoutine->Stop();
    // The model's own look again: each renderer's overrides as they were before the silhouette.
    for (auto& [renderer, original] : _charRenderers)
        if (renderer)
            renderer->SetPropertyBlock(original);
}

void CharacterRevealController::Signal_PlayAudio() {
    // A repeated signal does not restart a sound that is still playing.
    if (_revealEmitter && !_revealEmitter->IsPlaying())
        _revealEmitter->Play();
}

// Colours come from the override palette, then from the rarity visuals, then from the defaults:
// _fallbackColor for the neon and white for the light. The else belongs to the whole palette test,
// so a palette without a colour for the rarity still leads on to the visuals.
void CharacterRevealController::ApplyRarityNeonColor(ContentRarity rarity) {
    Color neon = _fallbackColor, light = Color::White();
    // Kept apart from the results because TryGetColors writes white into its outputs even when it
    // fails, which would wipe out _fallbackColor.
    Color paletteNeon, paletteLight;
    if (_rarityPaletteOverride && _rarityPaletteOverride->TryGetColors(rarity, paletteNeon, paletteLight)) {
        neon = paletteNeon;
        light = paletteLight;
    } else if (_rarityVisuals)
        for (const CharacterRarityVisualData& entry : _rarityVisuals->VisualDataList())
            if (entry.CharacterRarity == rarity) {
                neon = light = entry.CharacterRarityColor;
                break;
            }
    for (const Ref<Renderer>& renderer : _rarityEmissionRenderers) {
        auto* mesh = dynamic_cast<MeshRenderer*>(renderer.Get());
        if (mesh == nullptr)
            continue;
        if (const auto& material = mesh->GetMaterial()) {
            material->EnableKeyword("_EMISSION");
            material->SetColor("_EmissionColor", neon);
        }
    }
    for (const Ref<CharacterRevealNeonFlicker>& flicker : _neonTargets)
        if (flicker) {
            flicker->neonColor = neon;
            flicker->SetLightColor(light);
        }
}

void CharacterRevealController::SetupSoccerBallAttachment() {
    if (!_characterAsset)
        return;
    _propBone = {};
    _propBoneSecondary = {};
    // Searches breadth first, so of several objects with the same tag one nearest the root is
    // taken. The list grows during the loop, which is why it is walked by index: push_back may
    // invalidate iterators.
    std::vector<SceneObject*> open{_characterAsset.Get()};
    for (std::size_t i = 0; i < open.size(); ++i) {
        if (!_propBone && open[i]->Tag() == _propBoneTag)
            _propBone = Ref<SceneObject>(open[i]);
        if (!_propBoneSecondary && open[i]->Tag() == _propBoneSecondaryTag)
            _propBoneSecondary = Ref<SceneObject>(open[i]);
        for (const auto& child : open[i]->Children())
            open.push_back(child.get());
    }
    const int layer = LayerNames::NameToLayer(_layerMaskName);
    // Puts the ball on the model's layer and exactly onto the bone. Position and rotation are
    // zeroed, while the scale is not reset here.
    auto attach = [layer](SceneObject& ball, SceneObject& bone) {
        if (layer >= 0)
            ball.SetLayerRecursively(layer);
        ball.SetParent(&bone, false);
        ball.GetTransform().SetLocalPosition(glm::vec3(0));
        ball.GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    };
    if (_propBone && _soccerBall) {
        attach(*_soccerBall, *_propBone);
        _ballAttached = true;
        // The second ball depends on the first pair: without the main bone and ball it stays where
        // it is, even if its own bone exists.
        if (_propBoneSecondary && _soccerBallSecondary)
            attach(*_soccerBallSecondary, *_propBoneSecondary);
    }
}

// Draws the ball back to its bone at 5 units per second when something has moved it off. With a
// frame of 0.02 s the step is 0.1, so a ball 0.5 away ends up 0.4 away. Within one step it snaps
// to zero, which also avoids dividing by a zero distance. A ball that has been given another
// parent is left alone.
void CharacterRevealController::Update() {
    if (!_ballAttached || !_soccerBall || !_propBone || _soccerBall->Parent() != _propBone.Get())
        return;
    Transform& ball = _soccerBall->GetTransform();
    const glm::vec3 at = ball.LocalPosition();
    const float step = 5.0f * static_cast<float>(Clock::Main().DeltaTime());
    const float distance = glm::length(at);
    ball.SetLocalPosition(distance <= step ? glm::vec3(0) : at - at / distance * step);
}

void CharacterRevealController::PlayTimeline() {
    if (_timeline)
        _timeline->Play();
}

void CharacterRevealController::JumpToEndOfTimeline() {
    if (!_timeline)
        return;
    _timeline->SetTime(_timeline->Duration());
    // Applies the state at the end time at once, without waiting for playback to reach it.
    _timeline->Evaluate();
}

void CharacterRevealController::CompleteCharacterReveal() { _complete.Invoke(); }

// Waits for start-up, so a call made during loading takes effect once the model exists. The name
// is kept even without an animator, because SetAnimationValue uses it as its parameter name. It is
// passed by value, as the caller's string may be gone by then.
void CharacterRevealController::PlayCharacterAnimation(const std::string& animationName) {
    StartRoutine([](CharacterRevealController* self, std::string name) -> Task<> {
        try {
            co_await self->ReadyTask();
        } catch (const std::exception& error) {
            throw std::runtime_error(std::string("Failed in PlayCharacterAnimation: ") + error.what());
        }
        self->_currentAnimationName = name;
        if (self->_animator)
            self->_animator->Play(name);
    }(this, animationName));
}

// The value goes to an animator parameter named after the current animation: after
// PlayCharacterAnimation("Run"), a value of 0.5 sets the float "Run" to 0.5. With no animation
// played yet it is dropped.
void CharacterRevealController::SetAnimationValue(float value) {
    StartRoutine([](CharacterRevealController* self, float wanted) -> Task<> {
        try {
            co_await self->ReadyTask();
        } catch (const std::exception& error) {
            throw std::runtime_error(std::string("Failed in SetAnimationValue: ") + error.what());
        }
        if (self->_animator && !self->_currentAnimationName.empty())
            self->_animator->SetFloat(self->_currentAnimationName, wanted);
    }(this, value));
}

void CharacterRevealController::Signal_SetVolumetricDensity(float value) {
    if (!_volumetricFog)
        return;
    _volumetricFog->Fog().density = value;
    // Zero or less switches the fog off altogether: 0.3 enables it, 0 disables it.
    _volumetricFog->Fog().enabled = value > 0;
}

void CharacterRevealController::PlayBackingFade(const CharacterRevealSignalParams& params) {
    // The parameters are copied into the coroutine, because the reference points at a local of the
    // receiver that may be gone before start-up ends.
    StartRoutine([](CharacterRevealController* self, CharacterRevealSignalParams copy) -> Task<> {
        try {
            co_await self->ReadyTask();
        } catch (const std::exception& error) {
            throw std::runtime_error(std::string("Failed in PlayBackingFade: ") + error.what());
        }
        self->_backingFade.Invoke(copy.StartColor, copy.EndColor, copy.FadeDuration, copy.EaseType);
    }(this, params));
}

}  // namespace orvo
