// The popup that asks a player, once, whether the game may use their data for advertising: three toggles
// (advertising use, personalised adverts, advert storage), a reject-all and an accept button. Accepting
// records what the toggles show; rejecting records no consent at all.
#pragma once
#include <memory>
#include <string>

#include "engine/core/disposable.h"
#include "engine/core/task.h"
#include "engine/scene/behaviour.h"
#include "metagame/model/data/meta_records.h"
#include "ui/screens/boot/boot_texts.h"

namespace orvo {

class Label;
class Toggle;

class UIUserDataConsentCollection : public Behaviour {
public:
    void SetLocalization(BootTexts texts);
    /// Shows the popup; completes with the answer of the first button pressed (later presses are ignored).
    Task<DataCollectionPopupResults> Show();
    /// Presses the reject button as a tap would.
    void RejectAll();
    /// Presses the accept button as a tap would.
    void Accept();

    /// What each button answers, given the toggles (the reject button ignores them).
    static DataCollectionPopupResults Answer(bool accepted, bool advertisingUse, bool adPersonalization,
                                             bool adStorage);

    // Authored.
    Ref<Toggle> _advertisingUseToggle;
    Ref<Toggle> _adPersonalizationToggle;
    Ref<Toggle> _adStorageToggle;
    Ref<SceneObject> _rejectButton;
    Ref<SceneObject> _acceptButton;
    Ref<Label> _consentHeader;
    Ref<Label> _consentBody;
    Ref<Label> _consentAdvertUse;
    Ref<Label> _consentAdvertPersonal;
    Ref<Label> _consentAdvertStorage;
    Ref<Label> _rejectText;
    Ref<Label> _acceptText;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Answered(bool accepted);
    std::string Text(const std::string& key) const;

    BootTexts _localization;
    std::shared_ptr<TaskCompletionSource<DataCollectionPopupResults>> _answer;
    CompositeDisposable _clicks;

    ORVO_TYPE(UIUserDataConsentCollection, Behaviour);
};

}  // namespace orvo
