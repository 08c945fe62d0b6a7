/*
 * Offers match code a set of debug overrides, edited through menu rows and kept in preferences.
 * The AI and effects pages also register themselves with DebugSwitches at the end of Init and
 * withdraw in DeInit or on destruction, so match code can ask them through an interface without
 * knowing the menu. Their accessors answer with the preferences' defaults before Init has run. The
 * shake and heat map pages store nothing: they hold their state in members and act directly on the
 * camera or the heat map.
 */
#include "debug/pages/debug_match_pages.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "debug/debug_menu.h"
#include "engine/scene/scene_manager.h"
#include "match/ai/heatmap/heatmap_layer.h"
#include "match/ai/heatmap/i_heatmap.h"
#include "match/presentation/camera/classic_camera_controller.h"

namespace orvo {

namespace {

constexpr float kToggleShare = DebugMenu::kDefaultToggleLabelPerc;
constexpr float kShare = DebugMenu::kDefaultLabelPerc;

/// A toggle row that stores its value in `pref`.
int AddStoredToggle(DebugMenu& menu, int panel, const void* page, Pref& pref, const std::string& text) {
    // The callback keeps a reference to the preference, so the preference must outlive the row.
    // Callers pass the value inside one of the page's optional members, which means the page must
    // not be destroyed or that member reset while the row can still be toggled.
    return menu.AddToggle(panel, pref.GetBool(), [&pref](int, bool on) { pref.SetBool(on); }, page, text,
                          kToggleShare);
}

}  // namespace

// AIMP

const std::vector<std::string>& DebugAIMP::DebugAIModeNames() {
    // The order must follow DebugAIMode's values, because a dropdown index is stored and later
    // cast straight to the enum. A new mode needs its name at the matching place.
    static const std::vector<std::string> names{"On", "DisableHome", "DisableAway", "DisableAll"};
    return names;
}

void DebugAIMP::Init(DebugMenu& menu) {
    BaseDebugPanel::Init(menu);
    CreateButtonAndPanel(kPanelName);
    _aIDebugMode = Pref::CreateInt("AIDebugMode", static_cast<int>(DebugAIMode::On));
    // A stored value outside the names, such as -1 or 4, is put back to On before it can serve as
    // a dropdown index or be cast to a mode.
    if (_aIDebugMode->GetInt() < 0 || _aIDebugMode->GetInt() >= static_cast<int>(DebugAIModeNames().size()))
        _aIDebugMode->SetInt(static_cast<int>(DebugAIMode::On));
    _enableOpponentAI = Pref::CreateBool("EnableOpponentAI", true);
    _enableAITackling = Pref::CreateBool("AITackle", true);
    _enableAIShoot = Pref::CreateBool("AIShoot", true);
    _aIScoringMode = Pref::CreateBool("AIScoring", false);
    _enableAIScoringDebug = Pref::CreateBool("EnableAIScoringDebug", false);

    menu.AddDropdown(
        _panelID, _aIDebugMode->GetInt(), DebugAIModeNames(), [this](int, int index) { _aIDebugMode->SetInt(index); },
        this, "AI Activation", kShare);
    AddStoredToggle(menu, _panelID, this, *_enableOpponentAI, "Enable Opponent AI");
    AddStoredToggle(menu, _panelID, this, *_enableAITackling, "Enable AI Tackling");
    AddStoredToggle(menu, _panelID, this, *_enableAIShoot, "Enable AI Shooting");
    AddStoredToggle(menu, _panelID, this, *_aIScoringMode, "Use AI Scoring mode");
    // Written out rather than using AddStoredToggle because this switch also raises an event. The
    // preference is set first, so a subscriber calling ShowAIScoringDebug sees the new value.
    menu.AddToggle(
        _panelID, _enableAIScoringDebug->GetBool(),
        [this](int, bool on) {
            _enableAIScoringDebug->SetBool(on);
            EnableAIScoringDebugChangedEvent.Invoke(on);
        },
        this, "Enable AI Scoring Debug", kToggleShare);
    SetupNavigation();
    // Registering comes last, when all the preferences the interface reads have been created.
    DebugSwitches::SetMatch(this);
}

DebugAIMP::~DebugAIMP() {
    // DebugSwitches holds a plain pointer to this page, so it must be cleared before the page is
    // gone. The comparison keeps a page that registered later in place.
    if (DebugSwitches::Match() == this)
        DebugSwitches::SetMatch(nullptr);
}

void DebugAIMP::DeInit() {
    // Does the same as the destructor, so that an uninitialised page stops answering for the match
    // even if the object lives on.
    if (DebugSwitches::Match() == this)
        DebugSwitches::SetMatch(nullptr);
    BaseDebugPanel::DeInit();
}

// Side 0 is home and any other value counts as away. With DisableHome, side 0 gets false, while
// side 1 still depends on the opponent switch; with DisableAway, side 1 gets false whatever that
// switch says.
bool DebugAIMP::ComputerPlaysSide(int side) const {
    const DebugAIMode mode = GetAIDebugMode();
    if (mode == DebugAIMode::DisableAll)
        return false;
    if (side == 0)
        return mode != DebugAIMode::DisableHome;
    return mode != DebugAIMode::DisableAway && GetOpponentAIEnabled();
}

bool DebugAIMP::GetOpponentAIEnabled() const {
    // A missing preference counts as on here and in the two accessors below, matching the true
    // defaults in Init. The scoring accessors count it as off, matching their false defaults.
    return !_enableOpponentAI || _enableOpponentAI->GetBool();
}
bool DebugAIMP::CanAITackle() const {
    return !_enableAITackling || _enableAITackling->GetBool();
}
bool DebugAIMP::CanAIShoot() const {
    return !_enableAIShoot || _enableAIShoot->GetBool();
}
DebugAIMP::DebugAIMode DebugAIMP::GetAIDebugMode() const {
    return _aIDebugMode ? static_cast<DebugAIMode>(_aIDebugMode->GetInt()) : DebugAIMode::On;
}
bool DebugAIMP::GetAIScoringMode() const {
    return _aIScoringMode && _aIScoringMode->GetBool();
}
bool DebugAIMP::ShowAIScoringDebug() const {
    return _enableAIScoringDebug && _enableAIScoringDebug->GetBool();
}

// BaselayerVFXMP

const std::vector<FXKey>& DebugBaselayerVFXMP::GoalExplosionKeys() {
    // The dropdown's rows and the random choice both come from this list, so a key added here
    // appears in both. It must not become empty, since the random choice takes its size less one.
    static const std::vector<FXKey> keys{FXKey::GoalExplosion_Dust, FXKey::GoalExplosion_Electric};
    return keys;
}

DebugBaselayerVFXMP::DebugBaselayerVFXMP(std::vector<std::string> goalCelebrationIDs)
    : _goalCelebrationIDs(std::move(goalCelebrationIDs)) {}

DebugBaselayerVFXMP::~DebugBaselayerVFXMP() {
    if (DebugSwitches::Effects() == this)
        DebugSwitches::SetEffects(nullptr);
}

void DebugBaselayerVFXMP::DeInit() {
    // Cleared only if this page is still the registered one, as a later page may have taken its
    // place.
    if (DebugSwitches::Effects() == this)
        DebugSwitches::SetEffects(nullptr);
    BaseDebugPanel::DeInit();
}

void DebugBaselayerVFXMP::Init(DebugMenu& menu) {
    BaseDebugPanel::Init(menu);
    CreateButtonAndPanel(kPanelName);
    _enableDebugGoalExplosion = Pref::CreateBool("Use Debug Goal Explosion", false);
    _enableDebugGoalCelebration = Pref::CreateBool("Use Debug Goal Celebration", false);
    // The key's numeric value is stored, not its row in the dropdown, so reordering the list does
    // not change which explosion is chosen. Changing the enum's values would.
    _selectedGoalExplosionOverride =
        Pref::CreateInt("Goal Explosion Override", static_cast<int>(FXKey::GoalExplosion_Dust));
    // The default is the first celebration; the empty check is needed because front() on an empty
    // list is undefined.
    _selectedGoalCelebrationOverride = Pref::CreateString(
        "Goal Celebration Override", _goalCelebrationIDs.empty() ? std::string() : _goalCelebrationIDs.front());
    _useRandomGoalExplosion = Pref::CreateBool("Use Random Goal Explosion", false);
    _useRandomGoalCelebration = Pref::CreateBool("Use Random Goal Celebration", false);
    _enableWallPassVisuals = Pref::CreateBool("Enable Wall Pass Visuals", true);
    _forceSkillDodgeVFX = Pref::CreateBool("Force Skill Dodge VFX", false);

    AddStoredToggle(menu, _panelID, this, *_enableDebugGoalExplosion, "Enable Debug Goal Explosion");
    AddStoredToggle(menu, _panelID, this, *_enableDebugGoalCelebration, "Enable Debug Goal Celebration");
    std::vector<std::string> explosionNames;
    int storedExplosion = 0;
    // Turns the stored key back into a dropdown row while collecting the names. A key that is not
    // in the list leaves the row at 0.
    for (std::size_t i = 0; i < GoalExplosionKeys().size(); ++i) {
        explosionNames.push_back(FXKeyName(GoalExplosionKeys()[i]));
        if (static_cast<int>(GoalExplosionKeys()[i]) == _selectedGoalExplosionOverride->GetInt())
            storedExplosion = static_cast<int>(i);
    }
    menu.AddDropdown(
        _panelID, storedExplosion, explosionNames,
        [this](int, int index) {
            // The index is checked before it is used on the list, so a negative or too large one
            // changes nothing.
            if (index >= 0 && static_cast<std::size_t>(index) < GoalExplosionKeys().size())
                _selectedGoalExplosionOverride->SetInt(static_cast<int>(GoalExplosionKeys()[index]));
        },
        this, "Set Goal Explosion", kShare);
    menu.AddDropdown(
        _panelID, 0, _goalCelebrationIDs,
        [this](int, int index) {
            // With no celebrations no index passes this check, so nothing is stored. What is
            // stored is the id itself, which keeps its meaning if the list is reordered.
            if (index >= 0 && static_cast<std::size_t>(index) < _goalCelebrationIDs.size())
                _selectedGoalCelebrationOverride->SetString(_goalCelebrationIDs[static_cast<std::size_t>(index)]);
        },
        this, "Set Goal Celebration", kShare);
    AddStoredToggle(menu, _panelID, this, *_useRandomGoalExplosion, "Use Random Goal Explosion");
    AddStoredToggle(menu, _panelID, this, *_useRandomGoalCelebration, "Use Random Goal Celebration");
    AddStoredToggle(menu, _panelID, this, *_enableWallPassVisuals, "Enable Wall Pass Visuals");
    AddStoredToggle(menu, _panelID, this, *_forceSkillDodgeVFX, "Force Skill Dodge VFX");
    SetupNavigation();
    // Registered only now, with every preference in place for the effect code to read.
    DebugSwitches::SetEffects(this);
}

bool DebugBaselayerVFXMP::EnableDebugGoalExplosion() const {
    return _enableDebugGoalExplosion && _enableDebugGoalExplosion->GetBool();
}
bool DebugBaselayerVFXMP::EnableDebugGoalCelebration() const {
    return _enableDebugGoalCelebration && _enableDebugGoalCelebration->GetBool();
}
bool DebugBaselayerVFXMP::EnableWallPassVisuals() const {
    // Wall pass visuals are normally shown, so a missing preference means on; the forced dodge
    // effect below is the opposite.
    return !_enableWallPassVisuals || _enableWallPassVisuals->GetBool();
}
bool DebugBaselayerVFXMP::ForceSkillDodgeVFX() const {
    return _forceSkillDodgeVFX && _forceSkillDodgeVFX->GetBool();
}

FXKey DebugBaselayerVFXMP::GoalExplosionOverrideKey() const {
    const std::vector<FXKey>& keys = GoalExplosionKeys();
    // The draw is made anew on each call, so two calls for the same goal may differ; a caller that
    // needs one answer should keep it. Both ends of the distribution are included, hence the size
    // less one: two keys give index 0 or 1. The generator is mutable because drawing changes it
    // inside a const method.
    if (_useRandomGoalExplosion && _useRandomGoalExplosion->GetBool())
        return keys[std::uniform_int_distribution<std::size_t>(0, keys.size() - 1)(_random)];
    return _selectedGoalExplosionOverride ? static_cast<FXKey>(_selectedGoalExplosionOverride->GetInt())
                                          : FXKey::GoalExplosion_Dust;
}

std::optional<std::string> DebugBaselayerVFXMP::GoalExplosionOverride() const {
    // An empty optional means there is no override, which differs from naming an explosion. The
    // random and stored choices are consulted only once this switch is on.
    if (!EnableDebugGoalExplosion())
        return std::nullopt;
    return std::string(FXKeyName(GoalExplosionOverrideKey()));
}

std::optional<std::string> DebugBaselayerVFXMP::GoalCelebrationOverride() const {
    // The list is checked here as well, so that the empty string GoalCelebrationOverrideID gives
    // for no celebrations is not handed out as an override.
    if (!EnableDebugGoalCelebration() || _goalCelebrationIDs.empty())
        return std::nullopt;
    return GoalCelebrationOverrideID();
}

std::string DebugBaselayerVFXMP::GoalCelebrationOverrideID() const {
    // Must come before the random draw: with an empty list, the unsigned size less one would wrap
    // round to a huge upper bound.
    if (_goalCelebrationIDs.empty())
        return {};
    if (_useRandomGoalCelebration && _useRandomGoalCelebration->GetBool())
        return _goalCelebrationIDs[std::uniform_int_distribution<std::size_t>(0, _goalCelebrationIDs.size() - 1)(
            _random)];
    return _selectedGoalCelebrationOverride ? _selectedGoalCelebrationOverride->GetString()
                                            : _goalCelebrationIDs.front();
}

// Camera Shake

std::string DebugCameraShake::FormatValue(float value) {
    // Two decimals are for display only: 0.5 shows as "0.50", and a typed 0.256 is kept in full
    // although formatting it gives "0.26".
    return fmt::format("{:.2f}", value);
}

void DebugCameraShake::Init(DebugMenu& menu) {
    BaseDebugPanel::Init(menu);
    CreateButtonAndPanel(kPanelName);
    // The returned ids are kept so that ReadField can restore the right field after text it
    // refuses.
    _amplitudeInputPanelId = menu.AddInputField(
        _panelID, FormatValue(_testData.Amplitude),
        [this](const std::string& text) { OnDebugAmplitudeChanged(text); }, this, "Shake amplitude",
        kToggleShare);
    _durationInputPanelId = menu.AddInputField(
        _panelID, FormatValue(_testData.Duration), [this](const std::string& text) { OnDebugDurationChanged(text); },
        this, "Shake duration", kToggleShare);
    _frequencyInputPanelId = menu.AddInputField(
        _panelID, FormatValue(_testData.Frequency),
        [this](const std::string& text) { OnDebugFrequencyChanged(text); }, this, "Shake frequency", kToggleShare);
    menu.AddButton(_panelID, "Test", true, [this](int id) { OnDebugTestButtonPressed(id); }, this);
    SetupNavigation();
}

void DebugCameraShake::ReadField(int fieldId, const std::string& text, float& value) {
    // Parsing goes into a local, so the current value survives a failed attempt and can be written
    // back to the field.
    float parsed = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(begin, end, parsed);
    // All of the text must be used up: "1.5" is taken, while "1.5x" and "1,5" stop early and are
    // refused, as is empty text. from_chars also accepts "inf" and "nan", which the finite check
    // turns away. Negative numbers pass.
    if (error == std::errc() && stop == end && std::isfinite(parsed)) {
        value = parsed;
        return;
    }
    if (_debugMenu)
        _debugMenu->UpdateInputFieldValue(fieldId, FormatValue(value));
}

void DebugCameraShake::OnDebugAmplitudeChanged(const std::string& text) {
    ReadField(_amplitudeInputPanelId, text, _testData.Amplitude);
}

void DebugCameraShake::OnDebugDurationChanged(const std::string& text) {
    ReadField(_durationInputPanelId, text, _testData.Duration);
}

void DebugCameraShake::OnDebugFrequencyChanged(const std::string& text) {
    ReadField(_frequencyInputPanelId, text, _testData.Frequency);
}

void DebugCameraShake::OnDebugTestButtonPressed(int) {
    // The camera is looked up on each press rather than kept, so the page holds no pointer to a
    // camera that may leave with its match.
    if (auto* camera = SceneManager::Main().FindObjectOfType<ClassicCameraController>())
        camera->ShakeCamera(_testData);
}

// HeatmapMP

void DebugHeatmapMP::Init(DebugMenu& menu) {
    BaseDebugPanel::Init(menu);
    CreateButtonAndPanel(kPanelName);
    // Init may run again, so the old toggle ids are dropped before new ones are collected.
    _toggleID.clear();
    if (_heatmap) {
        for (HeatmapLayer layer : _heatmap->HeatmapLayerArray()) {
            // Layers are bits in one mask: with _layer at 5, a layer of value 4 starts on and one
            // of value 2 starts off. Since _layer is a member, choices carry over to a later Init
            // of the same page.
            bool on = (static_cast<std::uint32_t>(_layer) & static_cast<std::uint32_t>(layer)) != 0;
            // The row's new state is not passed on; OnLayerToggled flips the layer instead, so it
            // relies on being called once per change.
            _toggleID.push_back(menu.AddToggle(
                _panelID, on, [this, layer](int, bool) { OnLayerToggled(layer); }, this,
                std::string(ai::HeatmapLayerName(layer)), kToggleShare));
        }
    }
    SetupNavigation();
}

void DebugHeatmapMP::OnLayerToggled(HeatmapLayer layer) {
    if (_forceSetLayer || !_heatmap)
        return;
    // Exclusive or flips just this layer's bit: 5 with 4 gives 1, and the same again gives 5. The
    // heat map is told to toggle the same layer, so the two stay in step only if both are changed
    // together.
    _layer = ai::operator^(_layer, layer);
    _heatmap->ToggleDebugLayer(layer);
}

// Pages without entries

void DebugNamedPage::Init(DebugMenu& menu) {
    BaseDebugPanel::Init(menu);
    // The name given to the constructor serves where other pages pass their kPanelName. There are
    // no rows, so no navigation is set up.
    CreateButtonAndPanel(_name);
}

}  // namespace orvo
