/*
 * Builds a row of buttons from a prefab and swaps the row for a speech bubble when one is pressed.
 * Initialize fills two lists, the buttons and their click wiring, and DeInitialize empties both.
 * ShowUI brings the row back and hides the bubble.
 */
#include "ui/screens/season/post_match_emote.h"

#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "ui/framework/widgets/click_wiring.h"

namespace orvo {

ORVO_REGISTER(UIPostMatchEmote) {
    type.Field("emoteContainer", &UIPostMatchEmote::_emoteContainer)
        .Field("objEmoteSpeechBubble", &UIPostMatchEmote::_objEmoteSpeechBubble)
        .Field("textEmote", &UIPostMatchEmote::_textEmote)
        .Field("emoteLinePrefab", &UIPostMatchEmote::_emoteLinePrefab);
}

void UIPostMatchEmote::Initialize(IDataModel*) {
    // Clearing first makes a repeated call replace the buttons instead of adding three more.
    DeInitialize();
    if (!_emoteLinePrefab || !_emoteContainer)
        return;
    SceneManager& scenes =
        GetSceneObject().Manager() != nullptr ? *GetSceneObject().Manager() : SceneManager::Main();
    for (int index = 0; index < kEmoteCount; ++index) {
        Ref<SceneObject> button = scenes.Instantiate(*_emoteLinePrefab, _emoteContainer.Get());
        button->SetActive(true);
        // The index is captured by value because the loop variable is gone by the time of a click.
        _wiring.push_back(UIClickWiring::Wire(*button, [this, index] { OnSelectEmote(index); }));
        _emoteLineButtons.push_back(std::move(button));
    }
}

void UIPostMatchEmote::DeInitialize() {
    // Clicks are unhooked before the buttons go, since each handler holds a raw pointer to this
    // strip.
    for (Disposable& wiring : _wiring)
        wiring.Dispose();
    _wiring.clear();
    SceneManager* scenes = GetSceneObject().Manager();
    for (const Ref<SceneObject>& button : _emoteLineButtons) {
        if (!button)
            continue;
        // Hidden as well as destroyed, so a button disappears even when there is no manager to
        // destroy it.
        button->SetActive(false);
        if (scenes != nullptr)
            scenes->Destroy(*button);
    }
    _emoteLineButtons.clear();
}

void UIPostMatchEmote::ShowUI() {
    GetSceneObject().SetActive(true);
    SetEmoteContainerVisible(true);
    SetEmoteBubbleVisible(false);
}

void UIPostMatchEmote::HideUI() { GetSceneObject().SetActive(false); }

void UIPostMatchEmote::SetEmoteContainerVisible(bool visible) {
    if (_emoteContainer)
        _emoteContainer->SetActive(visible);
}

void UIPostMatchEmote::SetEmoteBubbleVisible(bool visible) {
    if (_objEmoteSpeechBubble)
        _objEmoteSpeechBubble->SetActive(visible);
}

void UIPostMatchEmote::OnSelectEmote(int) {
    SetEmoteContainerVisible(false);
    SetEmoteBubbleVisible(true);
    if (_textEmote)
        _textEmote->SetText(kEmoteText);
    // A listener may destroy this strip; nothing here runs after the event.
    _onEmoteSelected.Invoke();
}

void UIPostMatchEmote::OnDestroy() {
    DeInitialize();
    Behaviour::OnDestroy();
}

}  // namespace orvo
