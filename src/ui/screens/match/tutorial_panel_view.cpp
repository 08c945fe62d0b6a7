/*
 * Mirrors the state of the running tutorial's panel onto scene widgets and passes the player's
 * input back to it. Each LateUpdate fetches the panel anew and either copies it through Show or,
 * when no tutorial runs, hides the widgets. Input travels the other way: the bubble and score
 * buttons and "Submit" all end in Continue, which acts on the panel and leaves the widgets to
 * follow at the next LateUpdate. The view itself remembers just the last highlighted element, its
 * listener id and the ground marker it creates.
 */
#include "ui/screens/match/tutorial_panel_view.h"

#include "engine/input/actions/input_action.h"
#include "engine/input/player_input.h"
#include "engine/loc/localization_system.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/material_description.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/widgets/button.h"
#include "match/control/gameplay/gameplay_input_manager.h"
#include "match/control/gameplay/gameplay_player_input.h"
#include "match/control/shared/client_match_systems.h"
#include "match/presentation/markers/on_pitch_helpers.h"
#include "match/tutorial/tutorial_manager.h"
#include "match/tutorial_wiring/tutorial_match_runtime.h"
#include "foundation/audio/studio_event_emitter.h"
#include "ui/screens/match/ftue_ground_marker.h"
#include "ui/framework/input/bound_controls.h"
#include "ui/framework/input/device_texts.h"
#include "ui/framework/input/ui_input_manager.h"

namespace orvo {

ORVO_REGISTER(UIGameplayFTUEPanelView) {
    type.Field("titleFrame", &UIGameplayFTUEPanelView::titleFrame)
        .Field("title", &UIGameplayFTUEPanelView::title)
        .Field("bubble", &UIGameplayFTUEPanelView::bubble)
        .Field("bubbleText", &UIGameplayFTUEPanelView::bubbleText)
        .Field("bubbleButton", &UIGameplayFTUEPanelView::bubbleButton)
        .Field("presenterName", &UIGameplayFTUEPanelView::presenterName)
        .Field("presenterPortrait", &UIGameplayFTUEPanelView::presenterPortrait)
        .Field("tracker", &UIGameplayFTUEPanelView::tracker)
        .Field("trackerText", &UIGameplayFTUEPanelView::trackerText)
        .Field("trackerCount", &UIGameplayFTUEPanelView::trackerCount)
        .Field("trackerDone", &UIGameplayFTUEPanelView::trackerDone)
        .Field("skip", &UIGameplayFTUEPanelView::skip)
        .Field("skipButton", &UIGameplayFTUEPanelView::skipButton)
        .Field("timer", &UIGameplayFTUEPanelView::timer)
        .Field("overlay", &UIGameplayFTUEPanelView::overlay)
        .Field("overlayGroup", &UIGameplayFTUEPanelView::overlayGroup)
        .Field("score", &UIGameplayFTUEPanelView::score)
        .Field("stars", &UIGameplayFTUEPanelView::stars)
        .Field("percentage", &UIGameplayFTUEPanelView::percentage)
        .Field("tapToContinue", &UIGameplayFTUEPanelView::tapToContinue)
        .Field("scoreButton", &UIGameplayFTUEPanelView::scoreButton)
        .Field("error", &UIGameplayFTUEPanelView::error)
        .Field("errorText", &UIGameplayFTUEPanelView::errorText)
        .Field("highlighter", &UIGameplayFTUEPanelView::highlighter);
}

namespace {

// Runs for many objects every frame, so it calls the object only on a change. An empty reference
// is skipped, which lets a widget be left unassigned.
void SetActive(const Ref<SceneObject>& object, bool active) {
    if (SceneObject* found = object.Get(); found != nullptr && found->IsActiveSelf() != active)
        found->SetActive(active);
}

// The same change check as SetActive, so a label is not set again each frame with the words it
// already holds.
void SetText(const Ref<Label>& label, const std::string& text) {
    if (Label* found = label.Get(); found != nullptr && found->Text() != text)
        found->SetText(text);
}

// An empty key gives empty text without a lookup, so a panel with no title clears the label.
std::string Localized(const ftue::LocalizedTextRef& text) {
    return !text.Key.empty() ? LocalizationSystem::Main().GetLocalizedString(text.Table, text.Key) : std::string();
}

/// The actions the match plays with, with the player's own bindings; the front end's when no match runs.
const InputActionAsset* MatchActions() {
    // Any link of this chain may be missing: no client, an input manager of another type (the cast
    // then gives null), no player input, or no actions on it. Each case falls through to the front
    // end's actions.
    ILocalClient* client = ClientMatchSystems::LocalClient;
    auto* input = client != nullptr ? dynamic_cast<GameplayInputManager*>(client->GameplayInput()) : nullptr;
    GameplayPlayerInput* gameplay = input != nullptr ? input->PlayerInputComponent() : nullptr;
    if (PlayerInput* source = gameplay != nullptr ? gameplay->Source() : nullptr; source != nullptr && source->Actions())
        return source->Actions().get();
    Ref<UIInputManager> ui = UIInputManager::Instance();
    return ui ? ui->Actions() : nullptr;
}

/// An instruction in the wording of the device in use, naming the controls the player bound: keys for a
/// keyboard, buttons for a gamepad.
std::string LocalizedForDevice(const ftue::LocalizedTextRef& text) {
    if (text.Key.empty())
        return {};
    // Read once, so the chosen text entry and the control names put into it are for the same
    // device. Show asks again every frame while the bubble is up, so a change of device rewords an
    // open bubble.
    const TextDevice device = CurrentTextDevice();
    return LocalizationSystem::Main().GetLocalizedString(text.Table, DeviceTextEntry(text.Table, text.Key, device), {},
                                                         BoundControlWords(MatchActions(), device));
}

}  // namespace

// The panel belongs to the runtime's manager. Callers fetch it at each use and don't store it,
// since the tutorial may end between two frames.
ftue::UIGameplayFTUEPanel* UIGameplayFTUEPanelView::RunningPanel() {
    ftue::TutorialMatchRuntime* runtime = ftue::TutorialMatchRuntime::Current();
    return runtime != nullptr ? &runtime->Manager().UIPanel() : nullptr;
}

// Acts on at most one thing per call, in this order. With a bubble and a waiting star score both
// up, one press touches only the bubble.
bool UIGameplayFTUEPanelView::Continue() {
    ftue::UIGameplayFTUEPanel* panel = RunningPanel();
    if (panel == nullptr)
        return false;
    if (panel->InstructionPresenter.BubbleShown()) {
        panel->InstructionPresenter.Dismiss();
        return true;
    }
    if (panel->ScoreWidget.WaitingForClose()) {
        panel->ScoreWidget.OnBtnBgClicked();
        return true;
    }
    if (panel->Skip.Shown) {
        panel->Skip.Click();
        return true;
    }
    return false;
}

// Takes a plain int and casts it back to the enum. An unknown value gives "" and not null, because
// the result is turned into a std::string for SetText, which must not be built from null.
const char* UIGameplayFTUEPanelView::PresenterName(int presenter) {
    switch (static_cast<ftue::FTUEInstructionPresenterType>(presenter)) {
        case ftue::FTUEInstructionPresenterType::Wevra:
            return "WEVRA";
        case ftue::FTUEInstructionPresenterType::Junip:
            return "JUNIP";
        case ftue::FTUEInstructionPresenterType::Brask:
            return "BRASK";
        case ftue::FTUEInstructionPresenterType::Pemi:
            return "PEMI";
        default:
            return "";
    }
}

void UIGameplayFTUEPanelView::Start() {
    // Both buttons share Continue, so a tap on the score while a bubble is up dismisses the bubble
    // first.
    for (const Ref<Button>& button : {bubbleButton, scoreButton})
        if (Button* found = button.Get())
            found->onClick.Subscribe([] { Continue(); }).AddTo(*this);
    // Goes straight to the skip and not through Continue, which would dismiss an open bubble
    // instead.
    if (Button* found = skipButton.Get())
        found->onClick.Subscribe([] {
            if (ftue::UIGameplayFTUEPanel* panel = RunningPanel())
                panel->Skip.Click();
        }).AddTo(*this);
    if (Ref<UIInputManager> input = UIInputManager::Instance()) {
        // The id is kept so OnDestroy can remove this listener. It stays -1 when there is no input
        // manager or no such action.
        if (InputAction* submit = input->GetUIInputAction("Submit"))
            _submitListener = submit->AddListener([](const InputCallbackContext& context) {
                // Other phases of the action are ignored, so that one press does not continue more
                // than once.
                if (context.performed())
                    Continue();
            });
    }
    // Nothing shows until the first LateUpdate has read the panel.
    HideAll();
}

void UIGameplayFTUEPanelView::OnDestroy() {
    // The manager and the action are looked up again, as either may be gone by now; then there is
    // nothing to remove from.
    if (_submitListener >= 0) {
        if (Ref<UIInputManager> input = UIInputManager::Instance())
            if (InputAction* submit = input->GetUIInputAction("Submit"))
                submit->RemoveListener(_submitListener);
        _submitListener = -1;
    }
    // ShowGroundMarker creates the marker in the active scene and not under this object, so it has
    // to be destroyed explicitly.
    if (SceneObject* marker = _groundMarker.Get())
        orvo::Destroy(*marker);
    Behaviour::OnDestroy();
}

// Runs every frame outside a tutorial, relying on the change checks in SetActive, SetText and
// ShowHighlight to make the repeats cheap. The timer is only a label here, so it is emptied and
// not deactivated.
void UIGameplayFTUEPanelView::HideAll() {
    for (const Ref<SceneObject>& object :
         {titleFrame, bubble, tracker, skip, overlay, score, error})
        SetActive(object, false);
    SetText(timer, "");
    ShowHighlight(UIInputHighlightElement::None);
    if (SceneObject* marker = _groundMarker.Get())
        marker->SetActive(false);
}

void UIGameplayFTUEPanelView::LateUpdate() {
    ftue::UIGameplayFTUEPanel* panel = RunningPanel();
    if (panel == nullptr) {
        HideAll();
        return;
    }
    Show(*panel);
}

void UIGameplayFTUEPanelView::Show(ftue::UIGameplayFTUEPanel& panel) {
    SetActive(titleFrame, panel.Visible && !panel.Title.empty());
    // The panel's title is a key in the "FTUE" table, not the words to show.
    SetText(title, Localized({"FTUE", panel.Title}));
    SetText(timer, panel.TimerText);

    const ftue::FTUEInstructionPresenter& presenter = panel.InstructionPresenter;
    SetActive(bubble, presenter.BubbleShown());
    // Wording is looked up only for a visible bubble; a hidden one keeps its last words until it
    // shows again.
    if (presenter.BubbleShown()) {
        SetText(bubbleText, LocalizedForDevice(presenter.CurrentText()));
        SetText(presenterName, PresenterName(static_cast<int>(presenter.Presenter())));
    }

    const ftue::UIFTUETaskTrackerDisplay& display = panel.FTUETaskTrackerDisplay;
    // Only the first objective is displayed. Its texts are used as they are, with no lookup here.
    const ftue::UIFTUETaskTrackerObjective& objective = display.Objective(0);
    SetActive(tracker, display.Shown() && objective.Shown);
    SetText(trackerText, objective.Text);
    SetText(trackerCount, objective.ProgressShown ? objective.ProgressText : std::string());
    SetActive(trackerDone, objective.CompleteMarkShown);

    SetActive(skip, panel.Skip.Shown);

    const ftue::UIFTUELoadingOverlay& loading = panel.FTUELoadingOverlay;
    SetActive(overlay, loading.Visible());
    // Written every frame, so a changing alpha in the panel appears as a fade.
    if (CanvasGroup* group = overlayGroup.Get())
        group->alpha = loading.Alpha();

    const ftue::FTUEScoreWidget& stars = panel.ScoreWidget;
    SetActive(score, stars.MainPanelShown);
    // The local `stars` hides the member of that name, hence `this->`. The loop ends at the
    // shorter list: with 3 star objects and 5 flags, indices 0 to 2 are set.
    for (std::size_t i = 0; i < this->stars.size() && i < stars.StarsShown.size(); ++i)
        SetActive(this->stars[i], stars.StarsShown[i]);
    SetText(percentage, stars.PercentageShown ? stars.PercentageText : std::string());
    SetActive(tapToContinue, stars.TapToContinueShown);

    SetActive(error, !panel.ErrorText.empty());
    SetText(errorText, panel.ErrorText);

    // The highlight belongs to the bubble and goes when it does, even if the panel still names an
    // element.
    ShowHighlight(presenter.BubbleShown() ? panel.Highlighted : UIInputHighlightElement::None);
    ShowGroundMarker();
}

void UIGameplayFTUEPanelView::ShowHighlight(UIInputHighlightElement element) {
    // Show and HideAll call this every frame; only a change of element reaches the lookup and the
    // ring.
    if (element == _highlighted)
        return;
    _highlighted = element;
    UIHighlighter* ring = highlighter.Get();
    if (ring == nullptr)
        return;
    UIHighlightMarker* marker = nullptr;
    ILocalClient* client = ClientMatchSystems::LocalClient;
    IGameplayInputManager* input = client != nullptr ? client->GameplayInput() : nullptr;
    // No element, no input manager and a failed lookup all end the same way, with a null marker
    // handed to the ring.
    if (element == UIInputHighlightElement::None || input == nullptr || !input->TryGetUIHighlightMarker(element, marker))
        marker = nullptr;
    ring->SetActiveMarker(marker);
}

void UIGameplayFTUEPanelView::ShowGroundMarker() {
    ftue::TutorialMatchRuntime* runtime = ftue::TutorialMatchRuntime::Current();
    ftue::FTUEGameplayStateMovement* movement = runtime != nullptr ? &runtime->Manager()._states.Movement : nullptr;
    // The movement step must be the current one and its index must name a target. With 3 targets,
    // index 2 shows the marker, while -1 and 3 hide it.
    const bool shown = movement != nullptr && runtime->Manager().CurrentState() == movement &&
                       movement->ActiveMarker >= 0 &&
                       static_cast<std::size_t>(movement->ActiveMarker) < movement->_targetPositionMarkers.size();
    SceneObject* marker = _groundMarker.Get();
    if (!shown) {
        // Hidden and kept, so the next spot reuses the same object.
        if (marker != nullptr)
            marker->SetActive(false);
        return;
    }
    // Built when first needed. Without an active scene nothing is stored, so the next frame tries
    // again.
    if (marker == nullptr) {
        Scene* scene = SceneManager::Main().ActiveScene();
        if (scene == nullptr)
            return;
        marker = scene->CreateObject("FTUEChallengeGroundMarker").Get();
        // Static, so the mesh is built once and shared by later markers.
        static const std::shared_ptr<Mesh> disc = Meshes::Cylinder(1.0f, 0.02f, 32);
        MaterialDescription material;
        material.shader = "Orvo/Unlit";
        material.color = Color(1.0f, 0.824f, 0.247f, 0.75f);  // the theme's yellow
        material.blend = BlendMode::Alpha;
        material.cull = CullMode::Off;
        auto& renderer = marker->AddComponent<MeshRenderer>();
        renderer.SetMesh(disc);
        renderer.SetSharedMaterial(material.Build());
        auto& sound = marker->AddComponent<StudioEventEmitter>();
        sound.SetEvent(kGroundMarkerEnteredSound);
        // The marker component plays its sound through the emitter on its own object.
        marker->AddComponent<FTUEChallengeGroundMarker>()._markerEnteredSfx = Ref<StudioEventEmitter>(&sound);
        _groundMarker = Ref<SceneObject>(marker);
    }
    // The step tells the marker when the spot is reached: it sounds and puts itself away.
    movement->GroundMarker = marker->GetComponent<FTUEChallengeGroundMarker>();
    marker->SetActive(true);
    const glm::vec3 at = movement->_targetPositionMarkers[static_cast<std::size_t>(movement->ActiveMarker)].Position;
    // Only x and z come from the target; the height is fixed just above zero. A target at (4, 2,
    // 7) puts the disc at (4, 0.015, 7).
    marker->GetTransform().SetPosition(glm::vec3(at.x, 0.015f, at.z));
}

}  // namespace orvo
