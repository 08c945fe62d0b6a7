// The canvas over a footballer: his name, and the damage popup of his perfectly timed shots. The name label
// shows the character's name in the current language, in the primary colour of his side (the user's own
// colour for the local person's team, the opponent's otherwise), held over his head on the screen. The host
// records a perfectly timed shot as two networked values (when, and its share of a full-strength shot's
// damage); every peer shows the popup once for each new record.
#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/net/network_behaviour.h"
#include "engine/render/color.h"
#include "engine/scene/behaviour.h"
#include "match/core/shared/player_canvas.h"

namespace orvo {

class Label;
class LocalizedLabel;
class MPBasePlayer;
class RectTransform;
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
    /// Shows or hides the name label (`showStats` changes nothing).
    void SetNameVisibility(bool isVisible, bool showStats);
    /// The label shows the entry `key` of `table` from now on, at once and again whenever the language
    /// changes; an entry the texts lack shows no label.
    void SetPlayerNameLocalizedString(std::string table, std::string key);
    /// The entry of a character's name in the characters' table.
    static std::string CharacterNameKey(const std::string& characterId);
    /// On the host: a perfectly timed shot of its own outfield footballer is recorded for every peer.
    void OnShotTaken(const ShotData& shot) override;

    bool IsNameVisible() const { return _nameVisible; }
    bool ShowsStats() const { return _showStats; }
    /// The name's entry, whether the texts hold it (without, no label shows), and the text the label shows.
    const std::string& NameKey() const { return _nameKey; }
    bool IsNameKnown() const { return _nameKnown; }
    std::string NameText() const;
    /// The side's primary colour the label took.
    Color NameColor() const;
    /// The last recorded shot: when (simulation seconds) and its share of a full-strength shot (0..1).
    float ShotTakenTimestamp() const { return _shotTakenTimestamp.Get(); }
    float ShotTakenQuality() const { return _shotTakenQuality.Get(); }

    Ref<UIDamagePopup> _damagePopup;
    Ref<Label> _playerNameText;
    Ref<LocalizedLabel> _playerNameLocalizedStringEvent;
    /// The label's frame, placed over the footballer each rendered frame; hidden with the name.
    Ref<RectTransform> _nameFrame;
    float _nameHeight = 2.2f;           // metres above his feet
    glm::vec2 _nameOffset{0, 6};        // canvas units, on the screen

protected:
    /// The label takes its side's colour.
    void Spawned() override;
    /// Every rendered frame: the label over the footballer, and a record newer than the last one shown
    /// shows the popup.
    void Render() override;

private:
    mutable const MPBasePlayer* _player = nullptr;
    void ColourName();
    void PlaceName();

    bool _nameVisible = false;
    bool _showStats = false;
    std::string _nameTable = _characterTableId;
    std::string _nameKey;
    bool _nameKnown = false;  // the texts hold the entry
    int _colouredFor = -1;  // 1 the user's colour, 0 the opponent's, -1 not yet
    Networked<float> _shotTakenTimestamp;
    Networked<float> _shotTakenQuality;
    float _lastShotTakenTimestamp = 0;

    ORVO_TYPE(UIPlayerCanvas, NetworkBehaviour);
};

}  // namespace orvo
