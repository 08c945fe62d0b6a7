/*
 * Shows a footballer's state as a coloured overlay on his meshes, and flashes it when he gains the
 * ball or, for a goalkeeper, when control switches to him. The base class keeps the meshes, their
 * default materials and the current overlays in parallel lists, and runs two timed routines, the
 * flash and the fade-out. The footballer and goalkeeper classes choose the state: setting one adds
 * or removes the overlay and starts a routine. Each Render advances the routines first and then
 * looks for a reason to flash. Spawned must run before any state is set, because it finds the
 * team, builds the materials and sizes the lists.
 */
#include "match/footballers/visuals/player_visuals.h"

#include "engine/core/clock.h"
#include "engine/net/network_runner.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/material.h"
#include "engine/scene/scene_object.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/footballers/player/base_player.h"

namespace orvo {

ORVO_REGISTER(PlayerVisualsBase) {
    type.Field("CharacterMeshes", &PlayerVisualsBase::_characterMeshes)
        .Field("overlayBlue", &PlayerVisualsBase::_overlayBlue)
        .Field("overlayRed", &PlayerVisualsBase::_overlayRed)
        .Field("_possessionFlashDuration", &PlayerVisualsBase::_possessionFlashDuration)
        .Field("_fadeOutDuration", &PlayerVisualsBase::_fadeOutDuration);
}

namespace {
const char* const kAlpha = "_Alpha";
const char* const kOverlayColor = "_OverlayColor";  // the overlay's colour where a mesh draws one material

// A description without a shader leaves the material null, and a material already built is kept if
// the object spawns again.
void BuildOnce(std::shared_ptr<Material>& material, const MaterialDescription& description) {
    if (material == nullptr && !description.shader.empty())
        material = description.Build();
}

}  // namespace

void PlayerVisualsBase::Spawned() {
    _team = LookUpTeam();
    BuildOnce(_overlayBlueMaterial, _overlayBlue);
    BuildOnce(_overlayRedMaterial, _overlayRed);
    SetCharacterMeshes(_characterMeshes);
}

// Taken by value because Spawned passes the member itself: the copy is complete before the member
// is assigned. The default materials are recorded here, so this should run while the meshes wear
// their normal ones.
void PlayerVisualsBase::SetCharacterMeshes(std::vector<Ref<MeshRenderer>> meshes) {
    _characterMeshes = std::move(meshes);
    _defaultMaterials.clear();
    // A missing mesh still gets a null entry, which keeps index i meaning the same mesh in all
    // three lists.
    for (const Ref<MeshRenderer>& mesh : _characterMeshes)
        _defaultMaterials.push_back(mesh ? mesh->SharedMaterial() : nullptr);
    _overlays.assign(_characterMeshes.size(), nullptr);
}

void PlayerVisualsBase::SetCharacterMeshRendererLayer(int layer) {
    for (const Ref<MeshRenderer>& mesh : _characterMeshes)
        if (mesh)
            mesh->GetSceneObject().SetLayer(layer);
}

std::vector<std::shared_ptr<Material>> PlayerVisualsBase::MaterialsOf(std::size_t mesh) const {
    std::vector<std::shared_ptr<Material>> materials;
    if (mesh >= _defaultMaterials.size())
        return materials;
    // The default material comes first and the overlay, if there is one, second; an index past the
    // end gives an empty list.
    materials.push_back(_defaultMaterials[mesh]);
    if (_overlays[mesh] != nullptr)
        materials.push_back(_overlays[mesh]);
    return materials;
}

void PlayerVisualsBase::AddOverlay(const std::shared_ptr<Material>& material) {
    for (std::size_t i = 0; i < _characterMeshes.size(); ++i) {
        _overlays[i] = material;
        // The renderer draws one material: the overlay's colour rides on its block, weighted by "_Alpha".
        if (const Ref<MeshRenderer>& mesh = _characterMeshes[i]; mesh && material != nullptr)
            mesh->PropertyBlock().SetColor(kOverlayColor, material->GetColor("_Color"));
    }
}

void PlayerVisualsBase::RestoreMaterials() {
    for (std::size_t i = 0; i < _characterMeshes.size(); ++i) {
        // Only the overlay entry and the shared material are reset. The overlay colour stays on
        // the property block, so callers also set alpha to 0 to hide it.
        _overlays[i] = nullptr;
        if (const Ref<MeshRenderer>& mesh = _characterMeshes[i])
            mesh->SetSharedMaterial(_defaultMaterials[i]);
    }
}

void PlayerVisualsBase::SetAlpha(float alpha) {
    _alpha = alpha;
    for (const Ref<MeshRenderer>& mesh : _characterMeshes)
        if (mesh)
            mesh->PropertyBlock().SetFloat(kAlpha, alpha);
}

const std::shared_ptr<Material>& PlayerVisualsBase::LocalVersusEnemyMaterial() const {
    return IsOnLocalHumanTeam() ? _overlayBlueMaterial : _overlayRedMaterial;
}

void PlayerVisualsBase::StartFadeOutOverlay() {
    // Only arms the fade; AdvanceRoutines does the work, so a class that stops calling it from
    // Render would leave the overlay up.
    _fading = true;
    _fadeTime = 0;
}

void PlayerVisualsBase::PlayPossessionFlash() {
    _flashing = true;
    _flashTimeLeft = _possessionFlashDuration;
}

void PlayerVisualsBase::StopRoutines() {
    _fading = false;
    _flashing = false;
}

void PlayerVisualsBase::AdvanceRoutines() {
    if (!_flashing && !_fading)
        return;  // most frames run neither routine
    const float delta = Clock::Main().DeltaTime();
    // The flash runs before the fade, so when EndFlash starts a fade its first step is taken in
    // this same frame, with no gap at full strength.
    if (_flashing) {
        _flashTimeLeft -= delta;
        if (_flashTimeLeft <= 0) {
            _flashing = false;
            EndFlash();  // an overlay state: this starts the fade
        }
    }
    if (_fading) {
        _fadeTime += delta;
        // With a duration of 0.4, an elapsed 0.1 gives an alpha of 0.75. A duration of 0 goes
        // straight to the end branch, so the division never sees it.
        if (_fadeTime < _fadeOutDuration) {
            SetAlpha(1 - _fadeTime / _fadeOutDuration);
        } else {
            _fading = false;
            SetAlpha(0);
            RestoreMaterials();
        }
    }
}

MPBasePlayer* PlayerVisualsBase::Player() const {
    // Found again once a component was added or removed since, or the one found was destroyed.
    const SceneObject& object = GetSceneObject();
    // The stamp is stored even when no player is found, so a failed lookup is not repeated until
    // the object's components change.
    if (_playerStamp != object.ComponentsStamp() || (_player != nullptr && _player->IsDestroyed())) {
        _playerStamp = object.ComponentsStamp();
        _player = object.GetComponent<MPBasePlayer>();
    }
    return _player;
}

bool PlayerVisualsBase::MayFlash() const {
    NetworkRunner* runner = Runner();
    // Passing this check also guarantees that _team is set, which the goalkeeper's Render relies
    // on when it asks for the controlled player.
    if (_team == nullptr || runner == nullptr || !runner->LocalPlayer().IsRealPlayer())
        return false;  // a dedicated server shows nothing
    IGameplayPlayingField* field = GameplayMatchSystems::PlayingField;
    return field != nullptr && field->IsInOpenPlay();
}

// ---------------------------------------------------------------------------------------------- footballer

ORVO_REGISTER(MPSoccerPlayerVisuals) {
    type.Field("bruteCharge", &MPSoccerPlayerVisuals::_bruteCharge);
}

void MPSoccerPlayerVisuals::Spawned() {
    PlayerVisualsBase::Spawned();
    BuildOnce(_bruteChargeMaterial, _bruteCharge);
}

const IReadOnlyTeam* MPSoccerPlayerVisuals::LookUpTeam() const {
    auto* player = Player();
    ISharedPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
    return player != nullptr && locator != nullptr ? locator->GetTeam(player->TeamSide()) : nullptr;
}

bool MPSoccerPlayerVisuals::IsOnLocalHumanTeam() const {
    auto* player = Player();
    return player != nullptr && player->IsOnLocalHumanTeam();
}

void MPSoccerPlayerVisuals::SetPlayerVisualState(PlayerVisualState state) {
    // Stopped before the switch, because the flash state starts its own routine there. Otherwise
    // an old fade could strip the overlay that is about to be shown.
    if (IsOverlayState(state))
        StopRoutines();
    auto overlay = [&](const std::shared_ptr<Material>& material) {
        if (material != nullptr)
            AddOverlay(material);
        SetAlpha(1);
    };
    switch (state) {
        case PlayerVisualState::Default:
            // This reads the state being left, so _currentVisualState may be updated only after
            // the switch. Leaving an overlay fades it out, while any other state is cleared at
            // once.
            if (IsOverlayState(_currentVisualState)) {
                StartFadeOutOverlay();
            } else {
                RestoreMaterials();
                SetAlpha(0);
            }
            break;
        case PlayerVisualState::BruteCharge:
            overlay(_bruteChargeMaterial);
            break;
        case PlayerVisualState::Skill:
            overlay(LocalVersusEnemyMaterial());
            break;
        case PlayerVisualState::PossessionFlash:
            overlay(LocalVersusEnemyMaterial());
            PlayPossessionFlash();
            break;
        case PlayerVisualState::ShotChargeBlue:
            overlay(_overlayBlueMaterial);
            break;
        case PlayerVisualState::ShotChargeRed:
            overlay(_overlayRedMaterial);
            break;
    }
    _currentVisualState = state;
}

void MPSoccerPlayerVisuals::SetOverlay(OverlayColor color) {
    if (color == OverlayColor::None) {
        // Without this test, a None arriving while no overlay state is set would take the
        // immediate branch and cut a running fade short.
        if (IsOverlayState(_currentVisualState))
            SetPlayerVisualState(PlayerVisualState::Default);
        return;
    }
    // A skill overlay or possession flash is not replaced by a shot charge; the request is
    // dropped, not kept for later.
    if (!_allowShotChargeOverlay || _currentVisualState == PlayerVisualState::Skill ||
        _currentVisualState == PlayerVisualState::PossessionFlash)
        return;
    SetPlayerVisualState(color == OverlayColor::Blue ? PlayerVisualState::ShotChargeBlue
                                                     : PlayerVisualState::ShotChargeRed);
}

void MPSoccerPlayerVisuals::SetAllowShotChargeOverlay(bool allow) {
    _allowShotChargeOverlay = allow;
    // Withdrawing permission also ends a charge overlay already showing, but leaves the other
    // overlay states alone.
    if (!allow && (_currentVisualState == PlayerVisualState::ShotChargeBlue ||
                   _currentVisualState == PlayerVisualState::ShotChargeRed))
        SetPlayerVisualState(PlayerVisualState::Default);
}

void MPSoccerPlayerVisuals::Render() {
    AdvanceRoutines();
    // An unchanged possession does nothing either way: it is asked before whether a flash may show.
    auto* player = Player();
    const bool hasBall = player != nullptr && player->HasPossession();
    // While flashing is not allowed the stored possession stays as it was. A ball gained outside
    // open play therefore still counts as a change, and flashes once play is open if he still has
    // it.
    if (hasBall == _clientHasPossessionState || !MayFlash())
        return;
    _clientHasPossessionState = hasBall;
    // Losing the ball only updates the stored value, and a gain during another visual state is
    // noted without a flash.
    if (hasBall && _currentVisualState == PlayerVisualState::Default)
        SetPlayerVisualState(PlayerVisualState::PossessionFlash);
}

// ---------------------------------------------------------------------------------------------- goalkeeper

ORVO_REGISTER(MPGoalkeeperVisuals) {}

const IReadOnlyTeam* MPGoalkeeperVisuals::LookUpTeam() const {
    auto* player = Player();
    ISharedPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
    return player != nullptr && locator != nullptr ? locator->GetTeam(player->TeamSide()) : nullptr;
}

bool MPGoalkeeperVisuals::IsOnLocalHumanTeam() const {
    auto* player = Player();
    return player != nullptr && player->IsOnLocalHumanTeam();
}

void MPGoalkeeperVisuals::SetGoalkeeperVisualState(PlayerVisualState state) {
    // Running routines are not stopped first: the goalkeeper's flash simply restarts.
    if (state == PlayerVisualState::PossessionFlash) {
        AddOverlay(LocalVersusEnemyMaterial());
        SetAlpha(1);
        PlayPossessionFlash();
    } else if (state == PlayerVisualState::Default) {
        // The fade is used only when leaving a flash; in the other case the default look returns
        // immediately.
        if (_currentVisualState == PlayerVisualState::PossessionFlash) {
            StartFadeOutOverlay();
        } else {
            RestoreMaterials();
            SetAlpha(0);
        }
    }
    _currentVisualState = state;
}

void MPGoalkeeperVisuals::Render() {
    AdvanceRoutines();
    if (!MayFlash())
        return;
    auto* player = Player();
    if (player == nullptr)
        return;
    const IReadOnlyBasePlayer* controlledPlayer = _team->ControlledPlayer();
    // A goalkeeper still receiving a pass does not count as controlled yet, so the switch flash
    // waits until he leaves that state.
    const bool controlled = controlledPlayer == static_cast<const IReadOnlyBasePlayer*>(player) &&
                            player->GetCurrentActionStateKey() != ActionStateKey::ReceivingPass;
    bool switchFlash = false;
    if (controlled) {
        // The flag limits the flash to one for each spell of control, and is cleared as soon as
        // that spell ends.
        if (!_switchPossessionFlashPlayed) {
            _switchPossessionFlashPlayed = true;
            switchFlash = true;
        }
    } else {
        _switchPossessionFlashPlayed = false;
    }
    const bool hasBall = player->HasPossession();
    bool flash = switchFlash;
    // The stored possession is updated even when a switch flash is already due, so both reasons
    // falling in one frame give a single flash and not a second one in the next.
    if (hasBall != _clientHasPossessionState) {
        _clientHasPossessionState = hasBall;
        flash = flash || (hasBall && _currentVisualState == PlayerVisualState::Default);
    }
    // A switch flash plays whatever the current visual state is; only the possession flash needs
    // the default one.
    if (flash)
        SetGoalkeeperVisualState(PlayerVisualState::PossessionFlash);
}

}  // namespace orvo
