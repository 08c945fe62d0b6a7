// "UIGachaPanel": opens one gacha box. The box appears on its stage in the lighting scene, waits for one
// tap, claims the box's contents through the data model and plays its reveal, then closes; the rewards
// screen carries on with what the claim granted. "UIGachaPanelAnimationOverlay" plays the full-screen
// transition coloured by the highest rarity among the unviewed rewards when the reveal's timeline asks.
//
// One opening: Loading → Appear (skip-all shown once the box is ready) → Loop (tap accepted) → Reveal
// (claim sent, once) → Closed. The server draws the box's contents: the screen closes once the reveal has
// played and the data model has taken the server's copy, so the rewards shown are the ones granted.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/ref.h"
#include "foundation/haptics/haptics_config.h"
#include "metagame/model/data/meta_enums.h"
#include "ui/framework/panels/ui_panel.h"
#include "ui/screens/squad/gacha/gacha_box_model.h"

namespace orvo {

class CanvasGroup;
class ClipAnimation;
class StudioEventEmitter;
struct GachaBoxConfig;

class UIGachaPanel : public UIPanel {
public:
    enum class Stage { Closed, Loading, Appear, Loop, Reveal };

    UIGachaPanel();
    std::string GetPanelName() const override { return "UIGachaPanel"; }
    void ShowUI() override;
    void HideUI() override;

    void OnBtnOverlayClicked();
    void OnBtnSkipAllClicked();
    void OnModelStateAnimationFinished(GachaBoxState state);

    Stage CurrentStage() const { return _stage; }
    const std::string& GachaInstanceId() const { return _gachaInstanceID; }
    int ClaimsSent() const { return _claimsSent; }
    ContentRarity BoxRarity() const { return _boxRarity; }
    /// The rest of the showing: completes when the box is ready (or the showing failed).
    Task<> ShowingTask() const;

    static constexpr const char* CustomGachaBoxRarity = "CustomGachaBoxRarity";

    // Authored.
    Ref<SceneObject> _btnOverlay;
    Ref<SceneObject> _btnSkipAll;
    Ref<UIGachaBoxModel> _gachaBoxModel;
    Ref<CanvasGroup> _tapTextContainer;
    Ref<SceneObject> _tapPowerUpTextObj;
    /// By the rarity's name.
    std::map<std::string, Ref<SceneObject>> _gachaRarityStickers;
    Ref<ClipAnimation> _sequenceAnimation;
    std::string _sequenceStartAnimation = "Start";
    std::string _sequenceRevealAnimation = "Reveal";
    Ref<StudioEventEmitter> _tapAudio, _loopAudio, _appearAudio, _revealAudio;
    HapticsConfigGroup _boxTapHapticConfig;
    HapticsConfigGroup _boxOpenHapticConfig;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Task<> ShowRoutine(int generation);
    Task<> CloseOnceTold(int generation);
    void StartAppearSequence();
    void StartRevealSequence();
    static void Play(const Ref<StudioEventEmitter>& emitter);

    std::string _gachaInstanceID;
    std::shared_ptr<const GachaBoxConfig> _gachaConfig;
    bool _isCustomGachaBox = false;
    bool _canTap = false;
    bool _claimed = false;
    int _claimsSent = 0;
    int _showGeneration = 0;
    ContentRarity _boxRarity = ContentRarity::Common;
    Stage _stage = Stage::Closed;
    std::shared_ptr<TaskCompletionSource<bool>> _ready;
    /// Completes once the keeper of the player's data has told what the claimed box held.
    std::shared_ptr<TaskCompletionSource<bool>> _contentsTold;
    bool _closing = false;
    Disposable _modelFinished;
    std::vector<Disposable> _wiring;
    ORVO_TYPE(UIGachaPanel, UIPanel);
};

}  // namespace orvo
