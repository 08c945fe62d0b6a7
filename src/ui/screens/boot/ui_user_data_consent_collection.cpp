/*
 * Asks the player for advertising consent and hands the answer back as a task. Show stores a
 * completion source in _answer, fills the labels and returns its task; a button press then reaches
 * Answered, which empties _answer, reads the toggles, hides the popup and completes the task. A
 * filled _answer means a question is open, and taking it out is what lets a single press count.
 * SetLocalization has to come before Show, because the labels are filled there and nowhere else.
 */
#include "ui/screens/boot/ui_user_data_consent_collection.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/toggle.h"
#include "ui/framework/widgets/click_wiring.h"

namespace orvo {

ORVO_REGISTER(UIUserDataConsentCollection) {
    type.Method("RejectAll", &UIUserDataConsentCollection::RejectAll);  // pressed by name by the automated runs
    type.Field("advertisingUseToggle", &UIUserDataConsentCollection::_advertisingUseToggle)
        .Field("adPersonalizationToggle", &UIUserDataConsentCollection::_adPersonalizationToggle)
        .Field("adStorageToggle", &UIUserDataConsentCollection::_adStorageToggle)
        .Field("rejectButton", &UIUserDataConsentCollection::_rejectButton)
        .Field("acceptButton", &UIUserDataConsentCollection::_acceptButton)
        .Field("consentHeader", &UIUserDataConsentCollection::_consentHeader)
        .Field("consentBody", &UIUserDataConsentCollection::_consentBody)
        .Field("consentAdvertUse", &UIUserDataConsentCollection::_consentAdvertUse)
        .Field("consentAdvertPersonal", &UIUserDataConsentCollection::_consentAdvertPersonal)
        .Field("consentAdvertStorage", &UIUserDataConsentCollection::_consentAdvertStorage)
        .Field("rejectText", &UIUserDataConsentCollection::_rejectText)
        .Field("acceptText", &UIUserDataConsentCollection::_acceptText);
}

namespace {

void SetLabel(const Ref<Label>& label, const std::string& text) {
    if (label)
        label->SetText(text);
}

// A toggle that was not assigned reads as off, so a missing reference can never be taken for
// consent.
bool IsOn(const Ref<Toggle>& toggle) {
    return toggle && toggle->IsOn();
}

}  // namespace

DataCollectionPopupResults UIUserDataConsentCollection::Answer(bool accepted, bool advertisingUse,
                                                               bool adPersonalization, bool adStorage) {
    // On a rejection the three consent fields keep the defaults of DataCollectionPopupResults,
    // whatever the toggles show. For example, Answer(true, true, false, true) grants advertising
    // use and storage but not personalisation, while both outcomes set IsUserSubjectToGDPR.
    DataCollectionPopupResults results;
    results.IsUserSubjectToGDPR = true;
    if (accepted) {
        results.ConsentForDataAdvertisingUsage = advertisingUse;
        results.ConsentForDataAdPersonalization = adPersonalization;
        results.ConsentForAdStorage = adStorage;
    }
    return results;
}

void UIUserDataConsentCollection::Awake() {
    // The handlers capture a raw this, so their subscriptions go into _clicks, which OnDestroy
    // clears. A button that was not assigned is left unwired, and RejectAll and Accept allow for
    // that.
    if (_rejectButton)
        _clicks.Add(UIClickWiring::Wire(*_rejectButton, [this] { Answered(false); }));
    if (_acceptButton)
        _clicks.Add(UIClickWiring::Wire(*_acceptButton, [this] { Answered(true); }));
}

void UIUserDataConsentCollection::OnDestroy() {
    // Clicks go first so that no handler can run on a dying object. A question still open is then
    // cancelled, otherwise whoever awaits Show would wait forever.
    _clicks.Clear();
    if (auto answer = std::exchange(_answer, nullptr))
        answer->TrySetCanceled();
}

void UIUserDataConsentCollection::SetLocalization(BootTexts texts) {
    _localization = std::move(texts);
}

std::string UIUserDataConsentCollection::Text(const std::string& key) const {
    // Without a localization the key itself is shown, so the popup still works and the
    // untranslated text is easy to spot.
    return _localization ? _localization(key) : key;
}

Task<DataCollectionPopupResults> UIUserDataConsentCollection::Show() {
    // The local pointer keeps this call's source, so the task returned at the end belongs to this
    // question even if _answer is emptied or replaced while the popup is being set up.
    auto answer = std::make_shared<TaskCompletionSource<DataCollectionPopupResults>>();
    if (_answer)
        _answer->TrySetCanceled();  // an earlier question nobody answered gives way to this one
    _answer = answer;
    GetSceneObject().SetActive(true);
    SetLabel(_consentHeader, Text("DataConsent/DataConsent_Header"));
    SetLabel(_consentBody, Text("DataConsent/DataConsent_Body"));
    SetLabel(_consentAdvertUse, Text("DataConsent/DataConsent_AdvertisingPurpose_Desc"));
    SetLabel(_consentAdvertPersonal, Text("DataConsent/DataConsent_AdPersonalization_Desc"));
    SetLabel(_consentAdvertStorage, Text("DataConsent/DataConsent_AdStorage"));
    SetLabel(_rejectText, Text("DataConsent/DataConsent_RejectAll"));
    SetLabel(_acceptText, Text("DataConsent/DataConsent_Accept"));
    if (_acceptButton)
        UiEventSystem::SelectObject(_acceptButton.Get());
    return answer->GetTask();
}

void UIUserDataConsentCollection::RejectAll() {
    // The normal way is through the button, whose wired handler calls Answered. If the button is
    // missing or Click returns false, the answer is given directly so the question does not stay
    // open.
    if (!_rejectButton || !UIClickWiring::Click(*_rejectButton))
        Answered(false);
}

void UIUserDataConsentCollection::Accept() {
    if (!_acceptButton || !UIClickWiring::Click(*_acceptButton))
        Answered(true);
}

void UIUserDataConsentCollection::Answered(bool accepted) {
    // Taking the source out before anything else makes a repeated or nested press find null and
    // stop at the check below.
    std::shared_ptr<TaskCompletionSource<DataCollectionPopupResults>> answer =
        std::exchange(_answer, nullptr);
    if (!answer)
        return;  // a second tap after the answer
    // What the toggles show at the moment of the answer is what the player agreed to.
    const DataCollectionPopupResults results =
        Answer(accepted, IsOn(_advertisingUseToggle), IsOn(_adPersonalizationToggle), IsOn(_adStorageToggle));
    // The popup is hidden before the result is set: code resumed by the result may call Show
    // again, and hiding afterwards would close that new question.
    GetSceneObject().SetActive(false);
    answer->TrySetResult(results);
}

}  // namespace orvo
