// The canvas over a footballer: his name, and the damage popup of his perfectly timed shots. The host
// records such a shot as two networked values (when, and its share of a full-strength shot's damage); every
// peer shows the popup once for each new record.
#pragma once
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/net/network_behaviour.h"
#include "engine/scene/behaviour.h"
#include "match/core/shared/player_canvas.h"

namespace orvo {

class MPBasePlayer;
class SceneObject;

/// One element of the popup, shown for a shot quality strictly above its threshold.
struct FxToDamageMapping {
    float ShotQualityThreshold = 0;
    Ref<SceneObject> UIElement;

    ORVO_STRUCT(FxToDamageMapping)
};

/// Shows, for a while, the element of the highest threshold below a shot's quality (the last in array order
/// whose threshold is below it).
class UIDamagePopup : public Behaviour {
public:
    /// Hides every element and shows the chosen one for `m_DisplayForSec`; returns at once. Each call hides,
    /// after its own wait, exactly the element it showed.
    void Show(float shotQuality);
    /// The element `shotQuality` chooses, or -1 when no threshold lies below it.
    int ChosenMapping(float shotQuality) const;

    float m_DisplayForSec = 1;
    std::vector<FxToDamageMapping> m_FxToShotQuality;

protected:
    void Awake() override;

private:
    Task<> ShowFor(int chosen);
    void HideAll();

    ORVO_TYPE(UIDamagePopup, Behaviour);
};

class UIPlayerCanvas : public NetworkBehaviour, public IUIPlayerCanvas {
public:
    static constexpr const char* _characterTableId = "Characters";

    /// By default the footballer on the same object.
    void Init(const MPBasePlayer* player) { _player = player; }
    void SetNameVisibility(bool isVisible, bool showStats);
    /// Sets and shows the name text.
    void SetPlayerNameLocalizedString(std::string name);
    /// On the host: a perfectly timed shot of its own outfield footballer is recorded for every peer.
    void OnShotTaken(const ShotData& shot) override;

    bool IsNameVisible() const { return _nameVisible; }
    bool ShowsStats() const { return _showStats; }
    const std::string& NameText() const { return _name; }
    /// The last recorded shot: when (simulation seconds) and its share of a full-strength shot (0..1).
    float ShotTakenTimestamp() const { return _shotTakenTimestamp.Get(); }
    float ShotTakenQuality() const { return _shotTakenQuality.Get(); }

    Ref<UIDamagePopup> _damagePopup;

protected:
    /// Every rendered frame: a record newer than the last one shown shows the popup.
    void Render() override;

private:
    mutable const MPBasePlayer* _player = nullptr;
    bool _nameVisible = false;
    bool _showStats = false;
    std::string _name;
    Networked<float> _shotTakenTimestamp;
    Networked<float> _shotTakenQuality;
    float _lastShotTakenTimestamp = 0;

    ORVO_TYPE(UIPlayerCanvas, NetworkBehaviour);
};

}  // namespace orvo
