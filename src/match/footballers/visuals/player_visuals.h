// The character's tint on screen: an overlay material over every mesh of the character, its opacity
// driven through "_Alpha": the possession flash, the brute-charge glow, the skill glow and the shot-charge
// colours. Only the rendering peer runs it; nothing is networked.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/net/network_behaviour.h"
#include "engine/render/material_description.h"

namespace orvo {

class Material;
class MeshRenderer;
class MPBasePlayer;
class MPGoalkeeper;
class IReadOnlyTeam;

enum class PlayerVisualState : std::uint8_t {
    Default = 0,
    BruteCharge = 1,
    Skill = 2,
    PossessionFlash = 3,
    ShotChargeBlue = 4,
    ShotChargeRed = 5,
};
ORVO_ENUM(PlayerVisualState, Default, BruteCharge, Skill, PossessionFlash, ShotChargeBlue, ShotChargeRed)

enum class OverlayColor : std::uint8_t { None = 0, Blue = 1, Red = 2 };
ORVO_ENUM(OverlayColor, None, Blue, Red)

inline bool IsOverlayState(PlayerVisualState state) {
    return state != PlayerVisualState::Default;
}

/// An authored material left out: no shader.
inline MaterialDescription NoMaterial() {
    MaterialDescription none;
    none.shader.clear();
    return none;
}

/// The overlay work shared by the footballer's and the goalkeeper's visuals.
class PlayerVisualsBase : public NetworkBehaviour {
public:
    PlayerVisualState CurrentVisualState() const { return _currentVisualState; }
    const std::vector<Ref<MeshRenderer>>& CharacterMeshes() const { return _characterMeshes; }
    void SetCharacterMeshes(std::vector<Ref<MeshRenderer>> meshes);
    /// Puts every mesh's object on that render layer.
    void SetCharacterMeshRendererLayer(int layer);

    /// The materials mesh i carries now: its own, then the overlay when one is added.
    std::vector<std::shared_ptr<Material>> MaterialsOf(std::size_t mesh) const;
    /// The "_Alpha" the meshes carry now.
    float Alpha() const { return _alpha; }
    bool IsFading() const { return _fading; }
    bool IsFlashing() const { return _flashing; }

    float _possessionFlashDuration = 0.25f;  // seconds at full opacity
    float _fadeOutDuration = 0.12f;
    /// The overlays; built at spawn from the authored descriptions when not set before.
    std::shared_ptr<Material> _overlayBlueMaterial;
    std::shared_ptr<Material> _overlayRedMaterial;

protected:
    void Spawned() override;
    /// The player on the same object, or null.
    MPBasePlayer* Player() const;
    /// The player's team was looked up, the runner has a local player and the match is in open play.
    bool MayFlash() const;
    virtual const IReadOnlyTeam* LookUpTeam() const = 0;
    virtual bool IsOnLocalHumanTeam() const = 0;

    void AddOverlay(const std::shared_ptr<Material>& material);
    void RestoreMaterials();
    void SetAlpha(float alpha);
    /// Blue on the local person's team, red otherwise.
    const std::shared_ptr<Material>& LocalVersusEnemyMaterial() const;
    void StartFadeOutOverlay();
    void PlayPossessionFlash();
    void StopRoutines();
    /// What ends the flash: each visuals class's own state setter with Default.
    virtual void EndFlash() = 0;

    const IReadOnlyTeam* _team = nullptr;
    mutable MPBasePlayer* _player = nullptr;    // see Player()
    mutable std::uint64_t _playerStamp = ~0ull;  // the object's components stamp it was found at
    PlayerVisualState _currentVisualState = PlayerVisualState::Default;
    bool _clientHasPossessionState = false;

    /// Advances a running fade and flash by the frame's time; every rendered frame.
    void AdvanceRoutines();

private:
    /// Authored overlays; an empty shader means none.
    MaterialDescription _overlayBlue = NoMaterial();
    MaterialDescription _overlayRed = NoMaterial();

    std::vector<Ref<MeshRenderer>> _characterMeshes;
    std::vector<std::shared_ptr<Material>> _defaultMaterials;
    std::vector<std::shared_ptr<Material>> _overlays;  // per mesh, null when none
    float _alpha = 0;
    bool _fading = false, _flashing = false;
    float _fadeTime = 0;       // seconds into the fade
    float _flashTimeLeft = 0;  // seconds of game time before the flash fades

    ORVO_TYPE(PlayerVisualsBase, NetworkBehaviour);
};

class MPSoccerPlayerVisuals : public PlayerVisualsBase {
public:
    void SetPlayerVisualState(PlayerVisualState state);
    void SetOverlay(OverlayColor color);
    void SetAllowShotChargeOverlay(bool allow);
    bool AllowShotChargeOverlay() const { return _allowShotChargeOverlay; }
    /// The possession flash trigger.
    void Render() override;

    std::shared_ptr<Material> _bruteChargeMaterial;

protected:
    void Spawned() override;

    const IReadOnlyTeam* LookUpTeam() const override;
    bool IsOnLocalHumanTeam() const override;
    void EndFlash() override { SetPlayerVisualState(PlayerVisualState::Default); }

private:
    MaterialDescription _bruteCharge = NoMaterial();
    bool _allowShotChargeOverlay = false;

    ORVO_TYPE(MPSoccerPlayerVisuals, PlayerVisualsBase);
};

class MPGoalkeeperVisuals : public PlayerVisualsBase {
public:
    void SetGoalkeeperVisualState(PlayerVisualState state);
    /// The possession and switch flash trigger.
    void Render() override;

protected:
    const IReadOnlyTeam* LookUpTeam() const override;
    bool IsOnLocalHumanTeam() const override;
    void EndFlash() override { SetGoalkeeperVisualState(PlayerVisualState::Default); }

private:
    bool _switchPossessionFlashPlayed = true;

    ORVO_TYPE(MPGoalkeeperVisuals, PlayerVisualsBase);
};

}  // namespace orvo
